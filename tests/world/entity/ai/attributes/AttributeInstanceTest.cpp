/*
 * Covers attributes from their static definitions up to the table that a mob holds. A table
 * registers definitions and owns one instance for each; modifiers make an instance recalculate
 * from its defaults, while buffs change the current value directly, at once or over ticks. A
 * delegate can refuse a buff's change, and changes to synchronised attributes are listed in the
 * table as dirty. The last test takes the receiving side, where `applyUpdate` overwrites an
 * instance with the host's numbers.
 */
#include "world/entity/ai/attributes/AttributeInstance.h"

#include "world/entity/ai/attributes/AttributeDefinition.h"
#include "world/entity/ai/attributes/AttributeInstanceDelegate.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/attributes/SharedModifiers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Writes down every change and answers with `keep`.
class RecordingDelegate : public AttributeInstanceDelegate {
public:
    using AttributeInstanceDelegate::AttributeInstanceDelegate;
    // Records before answering, so a refused change is in the list too. Returning false makes the
    // instance put its old value back.
    bool change(float oldValue, float newValue, int32_t type) override {
        changes.push_back({oldValue, newValue, type});
        return keep;
    }
    void tick() override { ++ticks; }
    struct Change {
        float from;
        float to;
        int32_t type;
    };
    std::vector<Change> changes;
    bool keep = true;
    int32_t ticks = 0;
};

// Builds a serializable modifier. The uuid is its identity: the tests remove a modifier by a
// second object with the same uuid and another amount.
AttributeModifier modifier(const char* uuid, float amount, int32_t operation,
                           int32_t operand = kOperandValue) {
    return {UUID::fromString(uuid), "test", amount, operation, operand, true};
}

constexpr const char* kA = "00000000-0000-0000-0000-00000000000a";
constexpr const char* kB = "00000000-0000-0000-0000-00000000000b";
constexpr const char* kC = "00000000-0000-0000-0000-00000000000c";

} // namespace

TEST(AttributeDefinitionTest, TheTableOfDefinitionsAndTheIndexByName) {
    struct Case {
        const AttributeDefinition* definition;
        const char* name;
        const char* displayName;
        float defaultValue, min, max;
        bool synchronised;
    };
    const Case cases[] = {
        {&SharedAttributes::health, "generic.health", "Max Health", 20, 0, FLT_MAX, true},
        {&SharedAttributes::followRange, "generic.followRange", "Follow Range", 32, 0, 2048, false},
        {&SharedAttributes::knockbackResistance, "generic.knockbackResistance", "Knockback Resistance", 0, 0,
         1, false},
        {&SharedAttributes::movementSpeed, "generic.movementSpeed", "Movement Speed", 0.7f, 0, FLT_MAX, true},
        {&SharedAttributes::attackDamage, "generic.attackDamage", "", 2, 0, FLT_MAX, false},
        {&SharedAttributes::absorption, "generic.absorption", "Absorption", 0, 0, FLT_MAX, true},
        {&SharedAttributes::spawnReinforcements, "zombie.spawnReinforcements", "Spawn Reinforcements Chance",
         0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.definition->getName(), c.name);
        EXPECT_EQ(c.definition->getDisplayName(), c.displayName);
        EXPECT_EQ(c.definition->getDefaultValue(), c.defaultValue);
        EXPECT_EQ(c.definition->getMinValue(), c.min);
        EXPECT_EQ(c.definition->getMaxValue(), c.max);
        EXPECT_EQ(c.definition->isSynchronised(), c.synchronised);
        // Compares addresses: the index must give back the very definition object, since tables
        // are asked by that object as well as by name.
        EXPECT_EQ(AttributeDefinition::getByName(c.name), c.definition);
    }
    EXPECT_EQ(AttributeDefinition::getByName("generic.nothing"), nullptr);

    // Bounds are sorted; a definition leaves the index when it goes.
    {
        const AttributeDefinition sorted("test.sorted", 1, 9, 3);
        // The bounds were passed as 9 and 3 and come back in order.
        EXPECT_EQ(sorted.getMinValue(), 3);
        EXPECT_EQ(sorted.getMaxValue(), 9);
        EXPECT_EQ(AttributeDefinition::getByName("test.sorted"), &sorted);
    }
    // The index refers to the definition itself, so an entry left behind after the scope would
    // point to a destroyed object.
    EXPECT_EQ(AttributeDefinition::getByName("test.sorted"), nullptr);
}

TEST(SharedModifiersTest, UuidsAmountsAndOperations) {
    struct Case {
        // Ids are written as two 64-bit halves. Operations count 0 Addition, 1 MultiplyBase, 2
        // MultiplyTotal. Operand 2 is the current value and 1 the maximum; health boost is the one
        // row that uses 1, so it widens the range instead of adding to the value.
        const std::shared_ptr<const AttributeModifier>& modifier;
        const char* name;
        UUID id;
        float amount;
        int32_t operation, operand;
        bool serializable;
    };
    const Case cases[] = {
        {SharedModifiers::movementSpeed,
         "MovementSpeed",
         {0x91AEAA56376B4498ull, 0x935B2F7F68070635ull},
         0.2f,
         2,
         2,
         false},
        {SharedModifiers::movementSlowdown,
         "MovementSlowdown",
         {0x7107DE5E7CE84030ull, 0x940E514C1F160890ull},
         -0.15f,
         2,
         2,
         false},
        {SharedModifiers::damageBoost,
         "DamageBoost",
         {0x648D70646A604F59ull, 0x8ABEC2C23A6DD7A9ull},
         2.5f,
         2,
         2,
         false},
        {SharedModifiers::weakness,
         "Weakness",
         {0x22653B89116E49DCull, 0x9B6B9971489B5BE5ull},
         2.0f,
         0,
         2,
         false},
        {SharedModifiers::healthBoost,
         "HealthBoost",
         {0x5D6F0BA2118646ACull, 0xB896C61C5CEE99CCull},
         4.0f,
         0,
         1,
         false},
        {SharedModifiers::sprintingSpeedBoost,
         "Sprinting speed boost",
         {0xD208FC0042AA4AADull, 0x9276D5446530DE43ull},
         0.3f,
         2,
         2,
         false},
        {SharedModifiers::attackingSpeedBoost,
         "Attacking speed boost",
         {0x020E0DFB87AE4653ull, 0x9556831010E291A0ull},
         0.15f,
         0,
         0,
         true},
        {SharedModifiers::babySpeedBoost,
         "Baby speed boost",
         {0xB9766B5995664402ull, 0xBC1F2EE2A276D836ull},
         0.5f,
         1,
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.modifier->name, c.name);
        EXPECT_EQ(c.modifier->id, c.id);
        EXPECT_EQ(c.modifier->amount, c.amount);
        EXPECT_EQ(c.modifier->operation, c.operation);
        EXPECT_EQ(c.modifier->operand, c.operand);
        EXPECT_EQ(c.modifier->serializable, c.serializable);
    }
}

TEST(AttributeInstanceTest, ModifiersRecalculateFromTheDefaults) {
    MobAttributeTable table;
    // Registered first: a registration may move the instances.
    table.registerAttribute(SharedAttributes::movementSpeed);
    table.registerAttribute(SharedAttributes::attackDamage);
    table.registerAttribute(SharedAttributes::health);
    AttributeInstance& speed = table.getInstance(SharedAttributes::movementSpeed);
    speed.setDefaultValue(0.1f);
    speed.addModifier(SharedModifiers::movementSpeed);
    speed.addModifier(SharedModifiers::sprintingSpeedBoost);
    // MultiplyTotal modifiers compound: 0.1 × 1.2 × 1.3 = 0.156, where adding the two factors
    // first would give 0.15. Each removal recalculates from the default 0.1 with what is left,
    // giving 0.13 and then 0.12.
    EXPECT_FLOAT_EQ(speed.getCurrentValue(), 0.156f);
    speed.removeModifier(SharedModifiers::movementSpeed);
    EXPECT_FLOAT_EQ(speed.getCurrentValue(), 0.13f);
    speed.addModifier(SharedModifiers::movementSpeed);
    speed.removeModifier(SharedModifiers::sprintingSpeedBoost);
    EXPECT_FLOAT_EQ(speed.getCurrentValue(), 0.12f);

    // MultiplyBase uses the base after every Addition; MultiplyTotal last,
    // whatever the order of adding.
    AttributeInstance& damage = table.getInstance(SharedAttributes::attackDamage);
    damage.addModifier(modifier(kA, 0.5f, kOperationMultiplyBase));
    damage.addModifier(modifier(kB, 3.0f, kOperationAddition));
    // The default 2 plus 3 makes a base of 5, and MultiplyBase adds 5 × 0.5, giving 7.5. Applied
    // in the order of adding it would be 2 × 1.5 + 3 = 6. MultiplyTotal then doubles the result to
    // 15.
    EXPECT_EQ(damage.getCurrentValue(), 7.5f);
    damage.addModifier(modifier(kC, 1.0f, kOperationMultiplyTotal));
    EXPECT_EQ(damage.getCurrentValue(), 15.0f);
    std::vector<int32_t> order;
    // The modifiers went in as operations 1, 0, 2 but are listed sorted by operation.
    for (const AttributeModifier& m : damage.getModifiers()) {
        order.push_back(m.operation);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(damage.getModifiersByOperation(kOperationMultiplyBase).size(), 1u);

    // A modifier of the maximum: health boost raises it and the value
    // starts from the default again.
    AttributeInstance& health = table.getInstance(SharedAttributes::health);
    health.setRange(0, 20, 20);
    health.addBuff(InstantaneousAttributeBuff(-7.0f, kBuffSilent));
    EXPECT_EQ(health.getCurrentValue(), 13);
    health.addModifier(SharedModifiers::healthBoost);
    // The boost of 4 lands on the maximum, 20 + 4 = 24. The value goes back to 20, neither staying
    // at 13 nor filling up to 24: an instantaneous buff leaves nothing behind that a recalculation
    // could apply again, so adding a modifier undoes earlier damage.
    EXPECT_EQ(health.getMaxValue(), 24);
    EXPECT_EQ(health.getCurrentValue(), 20) << "the buff's change is lost";

    // A saved modifier of an operand that does not exist acts on nothing.
    damage.addModifier(modifier("00000000-0000-0000-0000-0000000000ff", 100.0f, kOperationAddition, 7));
    // Counted as an ordinary Addition to the value, it would have given (2 + 3 + 100) × 1.5 × 2 =
    // 315.
    EXPECT_EQ(damage.getCurrentValue(), 15.0f);
}

TEST(AttributeInstanceTest, RangesDefaultsAndBuffs) {
    MobAttributeTable table;
    table.registerAttribute(SharedAttributes::health);
    AttributeInstance& health = table.getInstance(SharedAttributes::health);
    EXPECT_EQ(health.getCurrentValue(), 20);
    EXPECT_EQ(health.getMaxValue(), FLT_MAX);

    // setRange clamps the value it keeps; it never sets the default.
    health.setDefaultValue(25);
    health.setRange(0, 20, 20);
    EXPECT_EQ(health.getCurrentValue(), 20);
    health.addBuff(InstantaneousAttributeBuff(-8.0f, kBuffSilent));
    health.setRange(0, 20, 20);
    // 20 - 8 = 12 lies within the range, so setting the same range again leaves it alone.
    EXPECT_EQ(health.getCurrentValue(), 12);

    // Buffs stay within the range; one on the maximum drags the value.
    health.addBuff(InstantaneousAttributeBuff(-30.0f, kBuffSilent));
    // 12 - 30 = -18 is clamped to 0. The overshoot is not remembered, so the next buff of 18 gives
    // 18.
    EXPECT_EQ(health.getCurrentValue(), 0);
    health.addBuff(InstantaneousAttributeBuff(18.0f, kBuffSilent));
    InstantaneousAttributeBuff lower(-5.0f, kBuffSilent);
    // Aimed at the maximum, the buff lowers 20 to 15, and the value of 18 has to follow to stay
    // within the range.
    lower.operand = kOperandMax;
    health.addBuff(lower);
    EXPECT_EQ(health.getMaxValue(), 15);
    EXPECT_EQ(health.getCurrentValue(), 15);

    // Moves the default maximum along with the current one, so a later recalculation starts from
    // 10 and not from the old bound.
    health.setMaxValue(10);
    EXPECT_EQ(health.getMaxValue(), 10);
    EXPECT_EQ(health.getDefaultMaxValue(), 10);
    EXPECT_EQ(health.getCurrentValue(), 10);
}

TEST(AttributeInstanceTest, TheDelegateAnswersEveryChange) {
    MobAttributeTable table;
    const AttributeInstanceHandle handle = table.registerAttribute(SharedAttributes::health);
    AttributeInstance& health = table.getInstance(SharedAttributes::health);
    health.setRange(0, 20, 20);
    // The test keeps its own reference to the delegate so that it can switch `keep` and read the
    // records while the instance uses it.
    auto delegate = std::make_shared<RecordingDelegate>(handle);
    health.setDelegate(delegate);

    // A refused buff puts the value back; the attribute is not marked.
    table.clearDirtyAttributes();
    delegate->keep = false;
    health.addBuff(InstantaneousAttributeBuff(-30.0f, kBuffHarm));
    EXPECT_EQ(health.getCurrentValue(), 20);
    ASSERT_EQ(delegate->changes.size(), 1u);
    // The delegate is told the clamped result, 0, and not 20 - 30 = -10.
    EXPECT_EQ(delegate->changes[0].to, 0);
    EXPECT_EQ(delegate->changes[0].type, kBuffHarm);
    EXPECT_FALSE(table.hasDirtyAttributes());

    // A removed modifier tells of the changed value as Silent.
    delegate->keep = true;
    health.addModifier(modifier(kA, -5.0f, kOperationAddition));
    EXPECT_EQ(health.getCurrentValue(), 15);
    // The amount of 0 differs from the -5 that was added; the id alone finds the modifier.
    health.removeModifier(modifier(kA, 0.0f, kOperationAddition));
    // One entry is from the refused buff and one from the removal. Adding the modifier moved the
    // value from 20 to 15 without asking the delegate.
    ASSERT_EQ(delegate->changes.size(), 2u);
    EXPECT_EQ(delegate->changes[1].from, 15);
    EXPECT_EQ(delegate->changes[1].to, 20);
    EXPECT_EQ(delegate->changes[1].type, kBuffSilent);

    // Copies of an instance share the delegate, which ticks after the buffs.
    const AttributeInstance copy = health;
    // Copying an instance copies the pointer, so both instances report to the same delegate object
    // and its records.
    EXPECT_EQ(copy.getDelegate(), delegate);
    health.tick();
    EXPECT_EQ(delegate->ticks, 1);
}

TEST(AttributeInstanceTest, TemporalBuffsActFromTheNextTickAndDropOutWhenComplete) {
    MobAttributeTable table;
    table.registerAttribute(SharedAttributes::health);
    AttributeInstance& health = table.getInstance(SharedAttributes::health);
    health.setRange(0, 10, 20);
    // `setRange` keeps the current value, so the reset is needed to bring it down to 10. That
    // leaves room for the heals below the maximum of 20.
    health.resetToDefaultValue();

    health.addBuff(TemporalAttributeBuff(6.0f, 3, kBuffHeal, false, "Slow"));
    EXPECT_EQ(health.getCurrentValue(), 10) << "queued";
    std::vector<float> values;
    // Four ticks for a buff of three: 6 / 3 = 2 is added on each of the first three, and the
    // fourth shows that nothing more is added.
    for (int32_t i = 0; i < 4; ++i) {
        health.tick();
        values.push_back(health.getCurrentValue());
    }
    EXPECT_EQ(values, (std::vector<float>{12, 14, 16, 16}));
    EXPECT_TRUE(health.getTemporalBuffs().empty());

    // Duration 0 never acts.
    health.addBuff(TemporalAttributeBuff(6.0f, 0, kBuffHeal, false, "Never"));
    // One tick is enough to drop the buff from the queue, though it never changed the value.
    health.tick();
    EXPECT_EQ(health.getCurrentValue(), 16);
    EXPECT_TRUE(health.getTemporalBuffs().empty());

    // Removal matches type, id (the name's hash) and operand; an
    // instantaneous buff removes nothing.
    health.addBuff(TemporalAttributeBuff(1.0f, 10, kBuffHeal, false, "A"));
    health.addBuff(TemporalAttributeBuff(1.0f, 10, kBuffHeal, false, "B"));
    // The name matches but the type is Harm, not Heal, so both buffs stay.
    health.removeBuff(TemporalAttributeBuff(9.0f, 1, kBuffHarm, false, "A"));
    health.removeBuff(InstantaneousAttributeBuff(1.0f, kBuffHeal));
    EXPECT_EQ(health.getTemporalBuffs().size(), 2u);
    // Amount 9 and duration 1 differ from the queued buff's 1 and 10; neither takes part in the
    // match.
    health.removeBuff(TemporalAttributeBuff(9.0f, 1, kBuffHeal, false, "A"));
    ASSERT_EQ(health.getTemporalBuffs().size(), 1u);
    EXPECT_EQ(health.getTemporalBuffs()[0].id, TemporalAttributeBuff::hashName("B"));
}

TEST(MobAttributeTableTest, LookupsTheNullInstanceAndTheDirtyList) {
    MobAttributeTable table;
    table.registerAttribute(SharedAttributes::health);
    table.registerAttribute(SharedAttributes::followRange);
    table.registerAttribute(SharedAttributes::health);
    EXPECT_EQ(table.instances.size(), 2u) << "registered once";

    // The same lookup accepts the display name as well as the dotted name, and both lead to one
    // instance.
    EXPECT_EQ(&table.getInstanceByName("Max Health"), &table.getInstance(SharedAttributes::health));
    EXPECT_TRUE(table.hasAttribute("generic.followRange"));
    EXPECT_FALSE(table.hasAttribute(SharedAttributes::movementSpeed));
    EXPECT_FALSE(table.hasAttribute("")) << "an empty name is no display name";

    AttributeInstance& missing = table.getInstance(SharedAttributes::movementSpeed);
    // A failed lookup gives a usable reference instead of a null pointer. The object comes from a
    // static function and not from this table, so a change that stuck to it would show up in the
    // failed lookups of other tables too.
    EXPECT_EQ(&missing, &MobAttributeTable::nullInstance());
    missing.addBuff(InstantaneousAttributeBuff(5.0f, kBuffChange));
    missing.addModifier(SharedModifiers::movementSpeed);
    missing.setRange(1, 2, 3);
    EXPECT_EQ(missing.getCurrentValue(), 0) << "the null instance ignores changes";
    EXPECT_EQ(missing.getMaxValue(), 0);

    // Only synchronised attributes are listed, in order, with duplicates.
    table.clearDirtyAttributes();
    // Follow range is not synchronised, so neither a new default nor a modifier marks it.
    table.getInstance(SharedAttributes::followRange).setDefaultValue(20);
    table.getInstance(SharedAttributes::followRange).addModifier(SharedModifiers::movementSpeed);
    EXPECT_FALSE(table.hasDirtyAttributes());
    AttributeInstance& health = table.getInstance(SharedAttributes::health);
    health.addModifier(SharedModifiers::healthBoost);
    // The id is already present, so this second call adds nothing and makes no mark either.
    health.addModifier(SharedModifiers::healthBoost);
    EXPECT_EQ(health.getModifiers().size(), 1u);
    health.addBuff(InstantaneousAttributeBuff(-3.0f, kBuffSilent));
    // A buff of 0 leaves the value as it was, and only a real change is listed. That makes two
    // marks from four calls.
    health.addBuff(InstantaneousAttributeBuff(0.0f, kBuffSilent));
    const std::vector<AttributeInstanceHandle> dirty = table.getDirtyAttributes();
    ASSERT_EQ(dirty.size(), 2u) << "the modifier once, the buff once; no change, no mark";
    EXPECT_EQ(dirty[0].attributeName, "generic.health");
    // A handle carries the name and finds the instance again through its table, so the list holds
    // no direct pointers that a later registration could leave dangling.
    EXPECT_EQ(&dirty[1].resolve(), &health);
}

TEST(MobAttributeTableTest, AClientAppliesTheHostsUpdates) {
    MobAttributeTable table;
    table.registerAttribute(SharedAttributes::health);
    AttributeInstance& health = table.getInstance(SharedAttributes::health);
    // Queued so that the update has something to discard. Left in place, it would go on healing
    // the client's value away from the one the host sent.
    health.addBuff(TemporalAttributeBuff(5.0f, 5, kBuffHeal, false, "x"));

    // The order is minimum, maximum, value. `setRange` differs: its maximum comes last.
    EXPECT_TRUE(table.applyUpdate("generic.health", 0.0f, 24.0f, 7.5f));
    EXPECT_EQ(health.getMinValue(), 0);
    EXPECT_EQ(health.getMaxValue(), 24);
    EXPECT_EQ(health.getCurrentValue(), 7.5f);
    EXPECT_TRUE(health.getTemporalBuffs().empty());

    // A name the table lacks is registered from its definition.
    EXPECT_TRUE(table.applyUpdate("generic.movementSpeed", 0.0f, 10.0f, 0.25f));
    EXPECT_EQ(table.getInstance(SharedAttributes::movementSpeed).getCurrentValue(), 0.25f);
    // Fetched again because the registration just above may have moved the instances, which would
    // leave `health` dangling.
    const AttributeInstance& moved = table.getInstance(SharedAttributes::health);
    // Unknown names, the empty name and numbers that are not finite change
    // nothing.
    EXPECT_FALSE(table.applyUpdate("generic.unknown", 0, 1, 1));
    EXPECT_FALSE(table.applyUpdate("", 0, 1, 1));
    // The value 1 is valid here and only the maximum is not. All the numbers have to be checked
    // before the first is stored, or the 7.5 expected below would be lost.
    EXPECT_FALSE(table.applyUpdate("generic.health", 0, NAN, 1));
    EXPECT_FALSE(table.applyUpdate("generic.health", 0, 20, INFINITY));
    EXPECT_EQ(moved.getCurrentValue(), 7.5f);
    // Health and movement speed; the refused updates registered nothing.
    EXPECT_EQ(table.instances.size(), 2u);
}
