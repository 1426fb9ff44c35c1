#pragma once

#include "world/entity/ai/attributes/AttributeBuff.h"
#include "world/entity/ai/attributes/AttributeInstanceHandle.h"
#include "world/entity/ai/attributes/AttributeModifier.h"

#include <cstdint>
#include <memory>
#include <vector>

class AttributeDefinition;
class AttributeInstanceDelegate;
class CompoundTag;
class MobAttributeTable;

// One attribute of one mob: a default range and value that modifiers start
// from, and the current range and value in effect. Modifiers recalculate the
// current numbers from the defaults whenever the list changes (so a buff's
// change of the value is lost then); buffs change the current numbers, at
// once or over ticks. A delegate may answer or refuse each change.
//
// Changes of a synchronised attribute put its handle on the owner's dirty
// list. The null instance (no owner, no definition, all numbers 0) ignores
// every change.
//
// Stored by value in its table; a copy shares the delegate. Used by the
// thread that ticks its mob.
class AttributeInstance {
public:
    // The null instance.
    AttributeInstance() = default;
    AttributeInstance(MobAttributeTable& owner, const AttributeDefinition& definition);
    virtual ~AttributeInstance();
    AttributeInstance(const AttributeInstance&);
    AttributeInstance& operator=(const AttributeInstance&);

    // Once per game tick while the mob lives: the queued buffs act or drop
    // out, then the delegate ticks.
    virtual void tick();

    const AttributeDefinition* getDefinition() const { return definition; }
    bool isNull() const { return definition == nullptr; }
    AttributeInstanceHandle getHandle() const;
    float getMinValue() const { return currentMinValue; }
    float getMaxValue() const { return currentMaxValue; }
    float getCurrentValue() const { return currentValue; }
    float getDefaultMinValue() const { return defaultMinValue; }
    float getDefaultMaxValue() const { return defaultMaxValue; }
    float getDefaultValue() const { return defaultValue; }
    const std::vector<TemporalAttributeBuff>& getTemporalBuffs() const { return temporalBuffs; }
    const std::shared_ptr<AttributeInstanceDelegate>& getDelegate() const { return delegate; }

    // Both ranges take (min, max) and the default value; the current value
    // stays, brought into the range. Marks dirty.
    void setRange(float min, float defaultValue, float max);
    // When it differs from the default: default and current value take it,
    // unclamped. Marks dirty.
    void setDefaultValue(float value);
    // Both maxima take it and the current value is brought under it. Marks
    // dirty.
    void setMaxValue(float value);
    void setDelegate(std::shared_ptr<AttributeInstanceDelegate> value);

    // The current value set straight to the default, the minimum or the
    // maximum (a mob's set-up, load and revival), marked dirty when it
    // changed; no delegate hears of it.
    void resetToDefaultValue();
    void resetToMinValue();
    void resetToMaxValue();
    // The current value set straight to `value`, as it is (a loaded
    // player's level and progress); marked dirty when it changed.
    void setCurrentValue(float value);

    // Nothing at all when one with the same UUID is present; else a copy is
    // appended, the current numbers recalculated and the instance marked.
    void addModifier(const AttributeModifier& modifier);
    void addModifier(const std::shared_ptr<const AttributeModifier>& modifier);
    // Every modifier of that UUID goes; recalculates, tells the delegate of
    // a changed value (as Silent) and marks dirty even when none was there.
    void removeModifier(const AttributeModifier& modifier);
    void removeModifier(const std::shared_ptr<const AttributeModifier>& modifier);
    bool hasModifier(const AttributeModifier& modifier) const;
    bool hasModifier(const std::shared_ptr<const AttributeModifier>& modifier) const;
    // Copies: those of Addition first, then MultiplyBase, then
    // MultiplyTotal, each in list order.
    std::vector<AttributeModifier> getModifiers() const;
    std::vector<AttributeModifier> getModifiersByOperation(int32_t operation) const;

    // An instantaneous buff acts at once; a temporal one is queued (as a
    // copy) and acts from the next tick.
    void addBuff(const AttributeBuff& buff);
    // A temporal buff takes out the first queued one of the same type, id
    // and operand; an instantaneous one removes nothing.
    void removeBuff(const AttributeBuff& buff);
    // Drops every queued temporal buff.
    void clearTemporalBuffs() { temporalBuffs.clear(); }

    // "Name", "Base", "Current", and the serializable "Modifiers" and
    // "TemporalBuffs" when there are any modifiers or buffs.
    std::unique_ptr<CompoundTag> save() const;
    void load(const CompoundTag& tag);

    // Filled by the owner's set-up: the attributes whose delegates this
    // one's delegate notifies.
    std::vector<AttributeInstanceHandle> listeners;

private:
    void _markDirty();
    void _recalculate();
    // Adds the buff's value to its operand and answers the current value
    // brought into the current range.
    float _applyBuffValue(const AttributeBuff& buff);
    void _applyBuff(const AttributeBuff& buff);

    MobAttributeTable* owner = nullptr; // not owned
    const AttributeDefinition* definition = nullptr;
    std::vector<AttributeModifier> modifiers;
    std::vector<TemporalAttributeBuff> temporalBuffs;
    std::shared_ptr<AttributeInstanceDelegate> delegate;
    float defaultMinValue = 0.0f;
    float defaultMaxValue = 0.0f;
    float defaultValue = 0.0f;
    float currentMinValue = 0.0f;
    float currentMaxValue = 0.0f;
    float currentValue = 0.0f;
};
