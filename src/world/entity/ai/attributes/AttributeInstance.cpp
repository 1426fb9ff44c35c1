/*
 * Keeps one attribute's numbers up to date as modifiers, buffs and direct sets change them.
 * Modifiers rebuild the current range and value from the defaults in _recalculate, while buffs add
 * to the current numbers through _applyBuff, at once from addBuff or later from tick. The delegate
 * can supply a buff's value and refuse the resulting change of the current value. Changes to a
 * synchronised attribute reach the owner through _markDirty, which passes on a handle and not the
 * instance.
 */
#include "world/entity/ai/attributes/AttributeInstance.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/entity/ai/attributes/AttributeDefinition.h"
#include "world/entity/ai/attributes/AttributeInstanceDelegate.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/level/SavedRange.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

// Guards the array indexing in _recalculate, where an operand is used directly as a position.
bool _isOperand(int32_t operand) {
    return operand >= kOperandMin && operand <= kOperandValue;
}

// Above the maximum gives the maximum, else below the minimum the minimum.
float _clamped(float value, float min, float max) {
    if (value > max) {
        return max;
    }
    return value < min ? min : value;
}

} // namespace

// The current numbers copy the default members, so those have to stay declared before them in the
// class.
AttributeInstance::AttributeInstance(MobAttributeTable& owner, const AttributeDefinition& definition)
    : owner(&owner), definition(&definition), defaultMinValue(definition.getMinValue()),
      defaultMaxValue(definition.getMaxValue()), defaultValue(definition.getDefaultValue()),
      currentMinValue(defaultMinValue), currentMaxValue(defaultMaxValue), currentValue(defaultValue) {}

AttributeInstance::~AttributeInstance() = default;
// Memberwise: a copy reports to the same owner, but has its own modifier and buff lists.
AttributeInstance::AttributeInstance(const AttributeInstance&) = default;
AttributeInstance& AttributeInstance::operator=(const AttributeInstance&) = default;

// Names the attribute by key and table, so a handle holds no pointer to the instance itself.
AttributeInstanceHandle AttributeInstance::getHandle() const {
    return {definition != nullptr ? definition->getName() : std::string(), owner};
}

void AttributeInstance::tick() {
    if (isNull()) {
        return;
    }
    const float start = currentValue;
    // By index: a delegate's answer may reach back into this list.
    for (size_t i = 0; i < temporalBuffs.size();) {
        TemporalAttributeBuff& buff = temporalBuffs[i];
        // Raised before the question, so a new buff goes from -1 to 0 and can act on its first
        // tick. With duration 3 it may act at 0, 1 and 2, and is erased on the fourth tick, when
        // lifeTime is 3.
        ++buff.lifeTime;
        if (buff.shouldBuff()) {
            // A copy, because the delegate may queue another buff during the call, and a growing
            // vector would leave the reference dangling.
            const TemporalAttributeBuff acting = buff;
            _applyBuff(acting);
            ++i;
        } else if (buff.isComplete()) {
            // The index stays put here, since the next buff has moved into this slot.
            temporalBuffs.erase(temporalBuffs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (delegate != nullptr) {
        // Held for the call: the delegate may replace itself.
        const std::shared_ptr<AttributeInstanceDelegate> held = delegate;
        held->tick();
    }
    // Compared with the value at the start, so many buffs in one tick ask for at most one mark
    // here, and changes that cancel out ask for none.
    if (currentValue != start) {
        _markDirty();
    }
}

void AttributeInstance::setRange(float min, float value, float max) {
    if (isNull()) {
        return;
    }
    defaultMinValue = currentMinValue = min;
    defaultMaxValue = currentMaxValue = max;
    defaultValue = value;
    // Only the current value is clamped; the new default is stored as given.
    currentValue = _clamped(currentValue, min, max);
    _markDirty();
}

void AttributeInstance::setDefaultValue(float value) {
    // An equal default leaves the current value alone too: with default 20 and current 5, setting
    // 20 keeps the 5, while setting 30 makes both 30.
    if (isNull() || value == defaultValue) {
        return;
    }
    defaultValue = currentValue = value;
    _markDirty();
}

void AttributeInstance::setMaxValue(float value) {
    if (isNull()) {
        return;
    }
    defaultMaxValue = currentMaxValue = value;
    currentValue = _clamped(currentValue, currentMinValue, value);
    _markDirty();
}

void AttributeInstance::setDelegate(std::shared_ptr<AttributeInstanceDelegate> value) {
    if (!isNull()) {
        delegate = std::move(value);
    }
}

void AttributeInstance::resetToDefaultValue() {
    if (!isNull() && currentValue != defaultValue) {
        currentValue = defaultValue;
        _markDirty();
    }
}

void AttributeInstance::resetToMinValue() {
    if (!isNull() && currentValue != currentMinValue) {
        currentValue = currentMinValue;
        _markDirty();
    }
}

void AttributeInstance::resetToMaxValue() {
    if (!isNull() && currentValue != currentMaxValue) {
        currentValue = currentMaxValue;
        _markDirty();
    }
}

void AttributeInstance::setCurrentValue(float value) {
    if (!isNull() && currentValue != value) {
        currentValue = value;
        _markDirty();
    }
}

// The list holds a copy, so a later change to the caller's modifier has no effect here.
void AttributeInstance::addModifier(const AttributeModifier& modifier) {
    if (isNull() || hasModifier(modifier)) {
        return;
    }
    modifiers.push_back(modifier);
    _recalculate();
    _markDirty();
}

void AttributeInstance::addModifier(const std::shared_ptr<const AttributeModifier>& modifier) {
    if (modifier != nullptr) {
        addModifier(*modifier);
    }
}

void AttributeInstance::removeModifier(const AttributeModifier& modifier) {
    if (isNull()) {
        return;
    }
    // Copied first, because the argument may refer to an element of this very list, which the
    // erasure moves or destroys.
    const UUID id = modifier.id;
    std::erase_if(modifiers, [&](const AttributeModifier& held) { return held.id == id; });
    const float old = currentValue;
    _recalculate();
    if (currentValue != old && delegate != nullptr) {
        const std::shared_ptr<AttributeInstanceDelegate> held = delegate;
        // The answer is ignored: unlike a buff's change, the result of a removal cannot be refused
        // by the delegate.
        held->change(old, currentValue, kBuffSilent);
    }
    _markDirty();
}

void AttributeInstance::removeModifier(const std::shared_ptr<const AttributeModifier>& modifier) {
    if (modifier != nullptr) {
        removeModifier(*modifier);
    }
}

bool AttributeInstance::hasModifier(const AttributeModifier& modifier) const {
    return std::any_of(modifiers.begin(), modifiers.end(),
                       [&](const AttributeModifier& held) { return held.isSame(modifier); });
}

bool AttributeInstance::hasModifier(const std::shared_ptr<const AttributeModifier>& modifier) const {
    return modifier != nullptr && hasModifier(*modifier);
}

std::vector<AttributeModifier> AttributeInstance::getModifiers() const {
    std::vector<AttributeModifier> all;
    // Relies on the operations being consecutive numbers. A modifier with an operation outside
    // them is left out, and so is not saved either.
    for (int32_t operation = kOperationAddition; operation <= kOperationMultiplyTotal; ++operation) {
        for (const AttributeModifier& modifier : modifiers) {
            if (modifier.operation == operation) {
                all.push_back(modifier);
            }
        }
    }
    return all;
}

std::vector<AttributeModifier> AttributeInstance::getModifiersByOperation(int32_t operation) const {
    std::vector<AttributeModifier> group;
    for (const AttributeModifier& modifier : modifiers) {
        if (modifier.operation == operation) {
            group.push_back(modifier);
        }
    }
    return group;
}

void AttributeInstance::addBuff(const AttributeBuff& buff) {
    if (isNull()) {
        return;
    }
    if (!buff.isInstantaneous()) {
        // The cast requires that every buff that is not instantaneous is a TemporalAttributeBuff.
        // The queue stores that type by value, so whatever a further subclass adds or overrides is
        // cut off.
        temporalBuffs.push_back(static_cast<const TemporalAttributeBuff&>(buff));
        return;
    }
    // The delegate may refuse the change or the clamp may swallow it; then the value is as before
    // and nothing is marked.
    const float old = currentValue;
    _applyBuff(buff);
    if (currentValue != old) {
        _markDirty();
    }
}

// Only stops future ticks; what the buff has already added stays.
void AttributeInstance::removeBuff(const AttributeBuff& buff) {
    if (buff.isInstantaneous()) {
        return;
    }
    const auto found =
        std::find_if(temporalBuffs.begin(), temporalBuffs.end(), [&](const TemporalAttributeBuff& held) {
            return held.type == buff.type && held.id == buff.id && held.operand == buff.operand;
        });
    if (found != temporalBuffs.end()) {
        temporalBuffs.erase(found);
    }
}

std::unique_ptr<CompoundTag> AttributeInstance::save() const {
    auto tag = std::make_unique<CompoundTag>();
    tag->putString("Name", definition != nullptr ? definition->getName() : std::string());
    // The default without modifiers, since those are saved separately and would otherwise be
    // counted twice after loading.
    tag->putFloat("Base", defaultValue);
    tag->putFloat("Current", currentValue);
    // Decided by the whole list, so the key is written with an empty list when no held modifier is
    // serializable.
    if (!modifiers.empty()) {
        auto list = std::make_unique<ListTag>();
        for (const AttributeModifier& modifier : getModifiers()) {
            if (modifier.serializable) {
                list->add(modifier.save());
            }
        }
        tag->put("Modifiers", std::move(list));
    }
    if (!temporalBuffs.empty()) {
        auto list = std::make_unique<ListTag>();
        for (const TemporalAttributeBuff& buff : temporalBuffs) {
            if (buff.isSerializable()) {
                list->add(buff.save());
            }
        }
        tag->put("TemporalBuffs", std::move(list));
    }
    return tag;
}

void AttributeInstance::load(const CompoundTag& tag) {
    if (isNull()) {
        return;
    }
    // Finite: a NaN or an infinity would reach the movement, the damage and
    // the heart rows. Modifiers may carry a value past the definition's
    // range, so the range itself is not enforced here.
    constexpr float hi = std::numeric_limits<float>::max();
    constexpr float lo = -hi;
    const float base = SavedRange::clamp(tag.getFloat("Base"), lo, hi, definition->getDefaultValue(), "Base");
    if (base != defaultValue) {
        defaultValue = currentValue = base;
        _markDirty();
    }
    // Without the key, the value left by the base step above stays; with it, the base is what the
    // clamp gets as its fallback.
    if (tag.contains("Current")) {
        currentValue = SavedRange::clamp(tag.getFloat("Current"), lo, hi, base, "Current");
    }
    if (tag.contains("Modifiers", Tag::List)) {
        const ListTag& list = tag.getList("Modifiers");
        for (int32_t i = 0; i < list.size(); ++i) {
            const Tag* element = list.get(i);
            if (element->getId() != Tag::Compound) {
                continue;
            }
            const std::shared_ptr<AttributeModifier> modifier =
                AttributeModifier::load(static_cast<const CompoundTag&>(*element));
            if (hasModifier(*modifier)) {
                // The saved modifier replaces the held one; without the removal, addModifier would
                // see a duplicate and ignore the saved amount.
                removeModifier(*modifier);
            }
            addModifier(*modifier);
        }
    }
    if (tag.contains("TemporalBuffs", Tag::List)) {
        const ListTag& list = tag.getList("TemporalBuffs");
        for (int32_t i = 0; i < list.size(); ++i) {
            const Tag* element = list.get(i);
            if (element->getId() == Tag::Compound) {
                // Loaded buffs are temporal, so they are queued behind those already held and act
                // from the next tick.
                addBuff(TemporalAttributeBuff::load(static_cast<const CompoundTag&>(*element)));
            }
        }
    }
}

void AttributeInstance::_markDirty() {
    // The null instance has neither owner nor definition, and attributes that are not synchronised
    // are never reported.
    if (owner != nullptr && definition != nullptr && definition->isSynchronised()) {
        owner->markDirty(getHandle());
    }
}

// Three passes, so the result does not depend on the order in which different operations were
// added. A default value of 10 with an addition of 2 gives a base of 12; two MultiplyBase
// modifiers of 0.5 each add 6, making 24; a MultiplyTotal of 0.5 then makes 36. With a maximum of
// 20 the current value ends at 20.
void AttributeInstance::_recalculate() {
    // The order minimum, maximum, value has to match the operand numbers used as indices below.
    std::array<float, 3> base = {defaultMinValue, defaultMaxValue, defaultValue};
    // A modifier of another operand (only a save can hold one) acts on
    // nothing.
    for (const AttributeModifier& modifier : modifiers) {
        if (modifier.operation == kOperationAddition && _isOperand(modifier.operand)) {
            base[static_cast<size_t>(modifier.operand)] += modifier.amount;
        }
    }
    std::array<float, 3> result = base;
    for (const AttributeModifier& modifier : modifiers) {
        if (modifier.operation == kOperationMultiplyBase && _isOperand(modifier.operand)) {
            const auto at = static_cast<size_t>(modifier.operand);
            // Reads base and writes result, so MultiplyBase modifiers add up and do not compound.
            // In the next pass each factor multiplies what the previous one left.
            result[at] += modifier.amount * base[at];
        }
    }
    for (const AttributeModifier& modifier : modifiers) {
        if (modifier.operation == kOperationMultiplyTotal && _isOperand(modifier.operand)) {
            result[static_cast<size_t>(modifier.operand)] *= 1.0f + modifier.amount;
        }
    }
    currentMinValue = result[0];
    currentMaxValue = result[1];
    // Compared with the range just calculated, so modifiers of the minimum or maximum can move the
    // current value as well.
    if (result[2] > result[1]) {
        currentValue = result[1];
    } else if (result[2] <= result[0]) {
        currentValue = result[0];
    } else {
        currentValue = result[2];
    }
}

float AttributeInstance::_applyBuffValue(const AttributeBuff& buff) {
    // A delegate takes over the calculation entirely; the buff's own value is used only without
    // one.
    const float value = delegate != nullptr ? delegate->getBuffValue(buff) : buff.getValue();
    switch (buff.operand) {
    case kOperandMin: currentMinValue += value; break;
    case kOperandMax: currentMaxValue += value; break;
    case kOperandValue: currentValue += value; break;
    default: break;
    }
    // Clamped for every operand: a buff that lowers the maximum from 20 to 15 also brings a
    // current value of 18 down to 15.
    return _clamped(currentValue, currentMinValue, currentMaxValue);
}

void AttributeInstance::_applyBuff(const AttributeBuff& buff) {
    const float old = currentValue;
    currentValue = _applyBuffValue(buff);
    if (delegate != nullptr) {
        // Held for the call, as in tick, so that a delegate replacing itself is not destroyed
        // while it runs.
        const std::shared_ptr<AttributeInstanceDelegate> held = delegate;
        // The delegate is asked after the new value is in place, and also when the clamp left it
        // equal to the old one.
        if (!held->change(old, currentValue, buff.type)) {
            currentValue = old;
        }
    }
}
