/*
 * Checks that an attribute table survives being saved to a tag list and loaded again, and how load
 * treats entries that are missing or of another type. The first test changes health and speed,
 * saves, reads the raw tags and loads them into a second table set up the same way. The second
 * builds its list by hand and shows what is ignored and which defaults take over. Attributes must
 * be registered before load, as a name the table lacks is skipped.
 */
#include "world/entity/ai/attributes/MobAttributeTable.h"

#include "nbt/CompoundTag.h"
#include "nbt/FloatTag.h"
#include "nbt/ListTag.h"
#include "nbt/StringTag.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/attributes/SharedModifiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A table of health (0 .. 20) and movement speed, as a mob has them.
void setUp(MobAttributeTable& table) {
    table.registerAttribute(SharedAttributes::health);
    table.registerAttribute(SharedAttributes::movementSpeed);
    table.getInstance(SharedAttributes::health).setRange(0, 20, 20);
}

// The cast is unchecked, so entry i must exist and be a compound; callers assert the list's size
// first.
const CompoundTag& element(const ListTag& list, int32_t i) {
    return static_cast<const CompoundTag&>(*list.get(i));
}

// Load finds the attribute by this "Name" key, so a tag built here is enough to be matched.
std::unique_ptr<CompoundTag> named(const char* name) {
    auto tag = std::make_unique<CompoundTag>();
    tag->putString("Name", name);
    return tag;
}

} // namespace

TEST(MobAttributeTableSaveTest, EveryInstanceWithItsSerializableModifiersAndBuffs) {
    MobAttributeTable table;
    setUp(table);
    AttributeInstance& health = table.getInstance(SharedAttributes::health);
    health.addBuff(InstantaneousAttributeBuff(-4.5f, kBuffSilent));
    // 6 spread over 3 ticks is 2 a tick. The two buffs differ in the serializable flag, so both
    // act on health but one is saved.
    health.addBuff(TemporalAttributeBuff(6.0f, 3, kBuffHeal, true, "saved"));
    health.addBuff(TemporalAttributeBuff(6.0f, 3, kBuffHeal, false, "not saved"));
    // Health goes 20 - 4.5 = 15.5, then this one tick adds 2 from either buff to give 19.5.
    health.tick();
    AttributeInstance& speed = table.getInstance(SharedAttributes::movementSpeed);
    speed.addModifier(SharedModifiers::movementSpeed);
    speed.addModifier(SharedModifiers::babySpeedBoost);

    const std::unique_ptr<ListTag> saved = table.save();
    ASSERT_EQ(saved->size(), 2);
    const CompoundTag& savedHealth = element(*saved, 0);
    EXPECT_EQ(savedHealth.getString("Name"), "generic.health");
    EXPECT_EQ(savedHealth.getFloat("Base"), 20);
    EXPECT_EQ(savedHealth.getFloat("Current"), 19.5f) << "15.5 and two buffs of 2";
    // An attribute without modifiers gets no key at all, not an empty list.
    EXPECT_FALSE(savedHealth.contains("Modifiers"));
    const ListTag& buffs = savedHealth.getList("TemporalBuffs");
    ASSERT_EQ(buffs.size(), 1);
    EXPECT_EQ(element(buffs, 0).getFloat("Amount"), 6.0f) << "the base amount";
    EXPECT_EQ(element(buffs, 0).getInt("Duration"), 3);
    EXPECT_EQ(element(buffs, 0).getInt("LifeTime"), 0);
    EXPECT_EQ(element(buffs, 0).getInt("Type"), kBuffHeal);

    const CompoundTag& savedSpeed = element(*saved, 1);
    const ListTag& modifiers = savedSpeed.getList("Modifiers");
    ASSERT_EQ(modifiers.size(), 1) << "the speed effect's modifier is not saved";
    const CompoundTag& baby = element(modifiers, 0);
    EXPECT_EQ(baby.getString("Name"), "Baby speed boost");
    EXPECT_EQ(baby.getFloat("Amount"), 0.5f);
    EXPECT_EQ(baby.getInt("Operation"), 1);
    EXPECT_EQ(baby.getInt("Operand"), 2);
    // Compared unsigned because the top bit is set in both halves, which makes the stored 64-bit
    // integers negative.
    EXPECT_EQ(static_cast<uint64_t>(baby.getInt64("UUIDMost")), 0xB9766B5995664402ull);
    EXPECT_EQ(static_cast<uint64_t>(baby.getInt64("UUIDLeast")), 0xBC1F2EE2A276D836ull);

    // Back into a fresh table: the same numbers, the baby boost replacing
    // one the set-up added rather than doubling it, the buff queued.
    MobAttributeTable loaded;
    setUp(loaded);
    // Already present when load runs, so the saved boost must take its place: one modifier in the
    // list and 0.7 * (1 + 0.5) = 1.05.
    loaded.getInstance(SharedAttributes::movementSpeed).addModifier(SharedModifiers::babySpeedBoost);
    loaded.load(*saved);
    const AttributeInstance& loadedHealth = loaded.getInstance(SharedAttributes::health);
    // The current value is restored as saved; the loaded buff has not added another 2 to it yet.
    EXPECT_EQ(loadedHealth.getCurrentValue(), 19.5f);
    ASSERT_EQ(loadedHealth.getTemporalBuffs().size(), 1u);
    EXPECT_EQ(loadedHealth.getTemporalBuffs()[0].lifeTime, 0);
    EXPECT_EQ(loadedHealth.getTemporalBuffs()[0].id, TemporalAttributeBuff::hashName("")) << "unnamed";
    const AttributeInstance& loadedSpeed = loaded.getInstance(SharedAttributes::movementSpeed);
    EXPECT_EQ(loadedSpeed.getModifiers().size(), 1u);
    EXPECT_FLOAT_EQ(loadedSpeed.getCurrentValue(), 0.7f * 1.5f);
}

TEST(MobAttributeTableSaveTest, MissingKeysAndOtherTypesReadAsTheirDefaults) {
    MobAttributeTable table;
    setUp(table);
    ListTag list;
    // A name the table lacks, a non-compound and an unnamed compound are
    // ignored.
    list.add(named("zombie.spawnReinforcements"));
    list.add(std::make_unique<StringTag>("generic.health"));
    auto unnamed = std::make_unique<CompoundTag>();
    // If a nameless entry were matched after all, this 99 would show up as a default value below.
    unnamed->putFloat("Base", 99);
    list.add(std::move(unnamed));
    // Without "Base" the default and the value become 0; "Current" is then
    // taken as stored, out of range.
    auto health = named("generic.health");
    health->putFloat("Current", 25);
    list.add(std::move(health));
    // "Operand" as a float reads 0, a missing one 2.
    auto speed = named("Movement Speed");
    speed->putFloat("Base", 1.0f);
    auto modifiers = std::make_unique<ListTag>();
    auto minimum = std::make_unique<CompoundTag>();
    minimum->putFloat("Amount", 0.5f);
    minimum->putFloat("Operand", 1.0f);
    // Different ids keep the two modifiers apart; a loaded modifier replaces one with the same id,
    // as the baby boost does in the test above.
    minimum->putInt64("UUIDLeast", 1);
    modifiers->add(std::move(minimum));
    auto value = std::make_unique<CompoundTag>();
    value->putFloat("Amount", 0.25f);
    value->putInt64("UUIDLeast", 2);
    modifiers->add(std::move(value));
    speed->put("Modifiers", std::move(modifiers));
    list.add(std::move(speed));
    table.load(list);

    EXPECT_EQ(table.instances.size(), 2u);
    const AttributeInstance& loadedHealth = table.getInstance(SharedAttributes::health);
    EXPECT_EQ(loadedHealth.getDefaultValue(), 0);
    EXPECT_EQ(loadedHealth.getCurrentValue(), 25);
    const AttributeInstance& loadedSpeed = table.getInstance(SharedAttributes::movementSpeed);
    EXPECT_EQ(loadedSpeed.getDefaultValue(), 1.0f);
    ASSERT_EQ(loadedSpeed.getModifiers().size(), 2u);
    EXPECT_EQ(loadedSpeed.getModifiers()[0].operand, kOperandMin);
    EXPECT_EQ(loadedSpeed.getModifiers()[1].operand, kOperandValue);
    // The 0.5 lands on the minimum and leaves the value alone, while the 0.25 goes onto the value:
    // 1.0 + 0.25 = 1.25.
    EXPECT_EQ(loadedSpeed.getMinValue(), 0.5f);
    EXPECT_EQ(loadedSpeed.getCurrentValue(), 1.25f);
}
