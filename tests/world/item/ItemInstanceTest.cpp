/*
 * Exercises item stacks from end to end: counts, comparison, wear, fuel use, user data, and the
 * saved and network forms. A stack holds an id, a count, an aux and optional user data, a compound
 * tag that carries the custom name, repair cost and enchantments. The helpers write enchantments
 * directly into that tag and pass stacks through a bit stream, so most format tests write a stack,
 * read it back and compare. Ids resolve against registered items and tiles, which the fixture sets
 * up first, and 600 serves as an id that resolves to nothing.
 */
#include "world/item/ItemInstance.h"

#include "RakNet/BitStream.h"
#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "support/ItemUseWorld.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "support/TileTestEnvironment.h"
#include "world/item/ArmorItem.h"
#include "world/item/Item.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/item/enchanting/ItemEnchantSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ItemInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        // Ids such as 1, 4 and 35 belong to tiles, so the tiles must be registered before any
        // stack is made from them.
        TileTestEnvironment::registerTiles();
        sword->setMaxStackSize(1).setMaxDamage(1561);
        ironSword->setMaxStackSize(1).setMaxDamage(250);
    }

    ScopedItem<Item> sword{276};
    ScopedItem<Item> ironSword{267};
    ScopedItem<Item> plain{400};
    ScopedItem<Item> book{Item::kBookId};
};

// Writes the enchantment list in its stored form, skipping applyEnchants and its check of the
// item's slots. It replaces all user data, so it has to be called before a name or repair cost is
// set.
void enchant(ItemInstance& stack, int id, int level) {
    auto entry = std::make_unique<CompoundTag>();
    entry->putShort("id", static_cast<int16_t>(id));
    entry->putShort("lvl", static_cast<int16_t>(level));
    auto list = std::make_unique<ListTag>();
    list->add(std::move(entry));
    auto data = std::make_unique<CompoundTag>();
    data->setName("tag");
    data->put("ench", std::move(list));
    stack.setUserData(std::move(data));
}

std::vector<uint8_t> bytesOf(const RakNet::BitStream& stream) {
    return {stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()};
}

std::vector<uint8_t> networkForm(const ItemInstance& stack, bool reduced = false) {
    RakNet::BitStream stream;
    stack.writeNetwork(stream, reduced);
    return bytesOf(stream);
}

ItemInstance readBack(const ItemInstance& stack, bool reduced = false) {
    RakNet::BitStream stream;
    stack.writeNetwork(stream, reduced);
    ItemInstance read = ItemInstance::readNetwork(stream);
    // Unread bits would mean that writer and reader disagree on the length, and whatever followed
    // in a message would be misread.
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u) << "the whole record is read";
    return read;
}

} // namespace

TEST_F(ItemInstanceTest, EmptyStacksAndCounts) {
    const ItemInstance empty;
    EXPECT_TRUE(empty.isNull());
    EXPECT_TRUE(empty.valid);
    EXPECT_EQ(empty.getId(), 0);

    ItemInstance three(*plain, 3);
    // The result is what remains after the subtraction, 3 - 5 = -2, and a stack that falls to zero
    // or below becomes null.
    EXPECT_EQ(three.remove(5), -2);
    EXPECT_TRUE(three.isNull());
    EXPECT_TRUE(three.valid) << "setNull keeps the resolution flag";
    ItemInstance again(*plain, 3);
    again.add(-3);
    EXPECT_TRUE(again.isNull());
    again = ItemInstance(*plain, 3);
    again.add(2);
    EXPECT_EQ(again.count, 5);

    // Copying looks the id up again, and when that fails the copy does not keep the 1 and 0 given
    // here but gets count 255 and aux -1.
    const ItemInstance unknown(600, 1, 0);
    const ItemInstance copy = unknown;
    EXPECT_FALSE(copy.valid) << "a copy resolves the id again";
    EXPECT_EQ(copy.count, 255);
    EXPECT_EQ(copy.aux, -1);
    // A null source stays null with clone, while fromPointer turns it into an empty stack.
    EXPECT_EQ(ItemInstance::clone(nullptr), nullptr);
    EXPECT_TRUE(ItemInstance::fromPointer(nullptr).isNull());
}

TEST_F(ItemInstanceTest, StackingAndMatching) {
    ScopedItem<Item> tool(401);
    tool->setMaxDamage(10);

    // The cases below hold only pointers, so these stacks have to outlive the table.
    const ItemInstance plain0(*plain, 1, 0);
    const ItemInstance plain5(*plain, 1, 5);
    const ItemInstance wool1(35, 1, 1);
    const ItemInstance wool2(35, 1, 2);
    ItemInstance named(*plain, 1, 0);
    named.setCustomName("x");
    struct Case {
        const char* what;
        const ItemInstance* a;
        const ItemInstance* b;
        bool stackable;
    };
    const ItemInstance worn(*tool, 1, 1);
    const ItemInstance fresh(*tool, 1, 0);
    // The test is not symmetric, as only damage on the second stack blocks stacking: fresh with
    // worn fails, worn with fresh passes. Aux matters only for items told apart by it, such as
    // wool, id 35.
    const Case cases[] = {
        {"aux differs, not told apart by it", &plain0, &plain5, true},
        {"aux differs, told apart by it", &wool1, &wool2, false},
        {"equal aux, told apart by it", &wool1, &wool1, true},
        {"user data on one side", &plain0, &named, false},
        {"a damaged damageable b", &fresh, &worn, false},
        {"a damaged damageable a", &worn, &fresh, true},
        {"null", &plain0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ItemInstance::isStackableWith(c.a, c.b), c.stackable);
    }
    EXPECT_FALSE(ItemInstance(*sword).isStackable()) << "a stack of at most 1";

    const ItemInstance empty;
    // matches treats a null pointer like an empty stack, whereas matchesPtr treats the two as
    // different.
    EXPECT_TRUE(ItemInstance::matches(nullptr, &empty));
    EXPECT_FALSE(ItemInstance::matchesPtr(nullptr, &empty));
    EXPECT_TRUE(ItemInstance::matchesPtr(nullptr, nullptr));
    EXPECT_FALSE(ItemInstance::matches(&plain0, nullptr));
    EXPECT_TRUE(ItemInstance::matches(&plain0, &plain0));
    // Equality is stricter than stacking, since these two may stack although their aux differs.
    EXPECT_FALSE(ItemInstance::matches(&plain0, &plain5));
    EXPECT_FALSE(plain0 == ItemInstance(*plain, 2, 0)) << "counts are compared";
    EXPECT_FALSE(plain0 == named);
    ItemInstance alsoNamed(*plain, 1, 0);
    alsoNamed.setCustomName("x");
    EXPECT_TRUE(named == alsoNamed) << "user data compared deeply";
}

TEST_F(ItemInstanceTest, IdAuxKeys) {
    struct Case {
        const char* what;
        ItemInstance stack;
        int key;
    };
    // The key is id * 65536 + aux, with -1 in place of the aux where any aux should match. Wool
    // 35:14 gives 2293760 + 14 = 2293774 and cobblestone gives 262144 - 1 = 262143. A stack that
    // is not valid uses -1 for both parts, which makes -65537.
    const Case cases[] = {
        {"wool tells its colours apart", ItemInstance(35, 1, 14), 35 * 65536 + 14},
        {"stone tells its kinds apart", ItemInstance(1, 1, 3), 1 * 65536 + 3},
        {"cobblestone matches any aux", ItemInstance(4, 1, 0), 4 * 65536 - 1},
        {"a damaged sword matches any damage", ItemInstance(*ironSword, 1, 3), 267 * 65536 - 1},
        {"an item stacked by neither", ItemInstance(*plain, 1, 7), 400 * 65536 + 7},
        {"not valid", ItemInstance(600, 1, 0), -1 - 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.stack.getIdAuxKey(), c.key);
    }
}

TEST_F(ItemInstanceTest, BurningAsFuel) {
    ScopedItem<Item> bucket(ItemInstance::kBucketId);
    ScopedItem<Item> coal(263);

    // A single lava bucket turns into an empty one and loses its aux and name. A stack of two only
    // counts down and stays lava, and a single piece of coal is used up.
    ItemInstance lava(*bucket, 1, ItemInstance::kLavaBucketAux);
    lava.setCustomName("hot");
    lava.useAsFuel();
    EXPECT_EQ(lava.getId(), ItemInstance::kBucketId);
    EXPECT_EQ(lava.count, 1);
    EXPECT_EQ(lava.aux, 0);
    EXPECT_FALSE(lava.hasUserData()) << "an empty bucket";

    ItemInstance twoLava(*bucket, 2, ItemInstance::kLavaBucketAux);
    twoLava.useAsFuel();
    EXPECT_EQ(twoLava.count, 1);
    EXPECT_EQ(twoLava.aux, ItemInstance::kLavaBucketAux);

    ItemInstance oneCoal(*coal, 1, 0);
    oneCoal.useAsFuel();
    EXPECT_TRUE(oneCoal.isNull());
}

TEST_F(ItemInstanceTest, DurabilityLetsWearThroughWithItsChance) {
    // Armour needs a real ArmorItem here because its chance to wear differs from that of other
    // items.
    ScopedItem<ArmorItem> helmet(310, ArmorItem::diamond, 3, ArmorItem::kHead);
    ItemUseWorld world;
    TestMob user(*world.world.region);
    struct Case {
        const Item* item;
        int level;
        uint32_t percent;
    };
    // Other items wear with 100 / (level + 1) percent: 50, 33 and 25. Armour wears with 60 + 40 /
    // (level + 1), so level 2 gives 60 + 13 = 73.
    const Case cases[] = {
        {&*sword, 1, 50},  {&*sword, 2, 33},  {&*sword, 3, 25},
        {&*helmet, 1, 80}, {&*helmet, 2, 73}, {&*helmet, 3, 70},
    };
    constexpr int kCalls = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item->id << " level " << c.level);
        ItemInstance stack(*c.item, 1, 0);
        enchant(stack, ItemInstance::kDurabilityEnchant, c.level);
        // Seeds the shared generator and a private twin alike, so each roll can be predicted. This
        // holds only while one point of wear takes exactly one draw; an extra draw would put the
        // two out of step.
        EnchantHelper::random.setSeed(77);
        Random expected(77);
        int worn = 0;
        for (int i = 0; i < kCalls; ++i) {
            const int before = stack.aux;
            stack.applyWear(1, user);
            // The roll is 0 to 99 and wears when it is below the percentage, so 33 lets the rolls
            // 0 to 32 through.
            const bool wears = expected._genRandInt32() % 100u < c.percent;
            ASSERT_EQ(stack.aux - before, wears ? 1 : 0) << "call " << i;
            worn += wears ? 1 : 0;
        }
        // Guards the percentages themselves. Over 300 calls the random deviation is at most about
        // 3 points, well inside the 10 allowed.
        EXPECT_NEAR(worn * 100.0 / kCalls, c.percent, 10.0);
    }
    ItemInstance plainSword(*sword, 1, 0);
    plainSword.applyWear(3, user);
    EXPECT_EQ(plainSword.aux, 3) << "without the enchantment every point wears";
    // This item has no maximum damage, so wear leaves its aux alone.
    ItemInstance notDamageable(*plain, 1, 0);
    notDamageable.applyWear(3, user);
    EXPECT_EQ(notDamageable.aux, 0);
}

TEST_F(ItemInstanceTest, WearBreaksPastTheMaximumAndNeverInCreative) {
    ItemUseWorld world;
    world.player.setPos(Vec3(2.5f, 64.0f, 3.5f));
    // Starts exactly at the maximum. The stack breaks only when its damage goes past that, at
    // 1562.
    ItemInstance stack(*sword, 1, 1561);
    EXPECT_FALSE(stack.isNull()) << "at its maximum damage it still holds";
    world.player.abilities.instabuild = true;
    stack.applyWear(5, world.player);
    EXPECT_EQ(stack.aux, 1561) << "instant building wears nothing";
    // Turned off again so that the next point of wear counts and breaks the stack.
    world.player.abilities.instabuild = false;
    stack.applyWear(1, world.player);
    EXPECT_TRUE(stack.isNull());
    // The refused wear above made no sound, so the only one is the break, played at the player's
    // position.
    ASSERT_EQ(world.sounds().size(), 1u);
    const RecordingSoundListener::Sound& sound = world.sounds()[0];
    EXPECT_EQ(sound.name, "random.break");
    EXPECT_EQ(sound.volume, 1.0f);
    EXPECT_FLOAT_EQ(sound.pitch, 0.9f);
    EXPECT_EQ(sound.x, 2.5f);
    EXPECT_EQ(sound.z, 3.5f);
}

TEST_F(ItemInstanceTest, CustomNamesAndRepairCost) {
    ItemInstance stack(*plain, 1, 0);
    stack.setCustomName("Rock");
    stack.setRepairCost(7);
    // A custom name is shown between the italic code and the reset code, while the stored name
    // stays plain.
    EXPECT_EQ(stack.getName(), "\u00a7oRock\u00a7r");
    EXPECT_EQ(stack.getHoverName(), "\u00a7oRock\u00a7r");
    EXPECT_EQ(stack.getBaseRepairCost(), 7);
    // Removes only the name. The display compound goes because nothing is left in it, and the
    // repair cost beside it is kept.
    stack.resetCustomName();
    EXPECT_FALSE(stack.hasCustomName());
    EXPECT_FALSE(stack.userData->contains("display")) << "an emptied display goes";
    EXPECT_EQ(stack.getBaseRepairCost(), 7) << "the rest of the user data stays";

    // Puts a list under the key of a number, which reads as 0 rather than failing.
    stack.userData->put("RepairCost", std::make_unique<ListTag>());
    EXPECT_EQ(stack.getBaseRepairCost(), 0) << "not an int";
}

TEST_F(ItemInstanceTest, SavedFormRoundTrips) {
    ItemInstance stack(1, 5, 3);
    stack.setCustomName("Rock");
    // The count is saved as a byte, the id and damage as shorts, and user data sits under "tag"
    // only if the stack has any.
    const std::unique_ptr<CompoundTag> saved = stack.save();
    EXPECT_EQ(saved->getShort("id"), 1);
    EXPECT_EQ(saved->getByte("Count"), 5);
    EXPECT_EQ(saved->getShort("Damage"), 3);
    ASSERT_TRUE(saved->contains("tag", Tag::Compound));
    EXPECT_EQ(saved->getCompound("tag").getCompound("display").getString("Name"), "Rock");

    ItemInstance loaded;
    loaded.load(*saved);
    EXPECT_TRUE(loaded == stack);
    EXPECT_TRUE(loaded.hasCustomName());
    EXPECT_EQ(loaded.getHoverName(), "\u00a7oRock\u00a7r");
    EXPECT_FALSE(ItemInstance(1, 5, 3).save()->contains("tag")) << "no user data, no tag";
}

TEST_F(ItemInstanceTest, LoadingTakesOnlyTheExpectedTagTypes) {
    // Count and tag are given as ints on purpose, where a byte and a compound are expected.
    CompoundTag tag;
    tag.putShort("id", 1);
    tag.putInt("Count", 5);
    tag.putShort("Damage", 2);
    tag.putInt("tag", 3);
    // Begins with other values, so anything load failed to overwrite would show up below.
    ItemInstance loaded(1, 9, 9);
    loaded.load(tag);
    EXPECT_EQ(loaded.getId(), 1);
    EXPECT_EQ(loaded.count, 0) << "an int Count reads as 0";
    EXPECT_EQ(loaded.aux, 2);
    ASSERT_TRUE(loaded.hasUserData()) << "a tag of another type gives an empty one";
    EXPECT_TRUE(loaded.userData->isEmpty());
    EXPECT_EQ(loaded.userData->getName(), "tag");
    // A count of 0 does not make fromTag give up, but an id that cannot be resolved does, as the
    // second tag shows.
    EXPECT_NE(ItemInstance::fromTag(tag), nullptr);

    CompoundTag unknown;
    unknown.putShort("id", 600);
    unknown.putByte("Count", 4);
    unknown.putShort("Damage", 6);
    // Reuses the stack that still has user data from the first tag, proving that loading also
    // clears what the new tag lacks.
    loaded.load(unknown);
    EXPECT_FALSE(loaded.valid);
    EXPECT_EQ(loaded.count, 4) << "the loaded count and aux stay";
    EXPECT_EQ(loaded.aux, 6);
    EXPECT_FALSE(loaded.hasUserData());
    EXPECT_EQ(ItemInstance::fromTag(unknown), nullptr);
    // The unresolved id is not kept, so saving writes -1 in its place.
    EXPECT_EQ(loaded.save()->getShort("id"), -1);

    CompoundTag wrongId;
    wrongId.putInt("id", 1);
    loaded.load(wrongId);
    EXPECT_EQ(loaded.getId(), 0) << "an id that is not a short reads as 0";
}

TEST_F(ItemInstanceTest, NetworkForm) {
    // Empty and unresolved stacks are both sent as the 16-bit id -1 with no further fields.
    EXPECT_EQ(networkForm(ItemInstance()), (std::vector<uint8_t>{0xFF, 0xFF}));
    EXPECT_EQ(networkForm(ItemInstance(600, 1, 0)), (std::vector<uint8_t>{0xFF, 0xFF}));
    // The record is a two-byte id, a one-byte count, a two-byte aux and a two-byte user data
    // length, high byte first. Below, id 400 is 0x0190 and so becomes 01 90.
    EXPECT_EQ(networkForm(ItemInstance(1, 5, 0)),
              (std::vector<uint8_t>{0x00, 0x01, 0x05, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(networkForm(ItemInstance(*plain, 2, 0x0102)),
              (std::vector<uint8_t>{0x01, 0x90, 0x02, 0x01, 0x02, 0x00, 0x00}));

    ItemInstance stack(1, 5, 3);
    enchant(stack, 16, 2);
    stack.setCustomName("Rock");
    stack.setRepairCost(9);
    const ItemInstance full = readBack(stack);
    EXPECT_TRUE(full == stack);
    EXPECT_EQ(full.getBaseRepairCost(), 9);

    // The reduced form keeps the name and an empty enchantment list, which is still enough for
    // isEnchanted to be true.
    const ItemInstance reduced = readBack(stack, true);
    ASSERT_TRUE(reduced.hasUserData());
    EXPECT_EQ(reduced.getHoverName(), "\u00a7oRock\u00a7r");
    EXPECT_FALSE(reduced.userData->contains("RepairCost"));
    ASSERT_TRUE(reduced.userData->contains("ench", Tag::List));
    EXPECT_EQ(reduced.userData->getList("ench").size(), 0) << "the glint without the enchantments";
    EXPECT_TRUE(reduced.isEnchanted());

    const ItemInstance airStack = readBack(ItemInstance(0, 3, 4));
    EXPECT_TRUE(airStack.isNull()) << "id 0 goes as -1";
}

TEST_F(ItemInstanceTest, ReadingAnUnknownIdConsumesItsRecord) {
    RakNet::BitStream stream;
    stream.Write(static_cast<int16_t>(600));
    stream.Write(static_cast<uint8_t>(3));
    stream.Write(static_cast<int16_t>(7));
    // Announces four bytes of user data. The reader has to skip them even though the id is
    // unknown, or the marker 0x1234 after them would not be read correctly.
    stream.Write(static_cast<int16_t>(4));
    stream.Write("abcd", 4);
    stream.Write(static_cast<int16_t>(0x1234));
    const ItemInstance read = ItemInstance::readNetwork(stream);
    EXPECT_FALSE(read.valid);
    EXPECT_TRUE(read.isNull());
    int16_t next = 0;
    ASSERT_TRUE(stream.Read(next));
    EXPECT_EQ(next, 0x1234);

    // For id 0 the count and aux are still read but no length follows, so the marker comes
    // directly after the aux.
    RakNet::BitStream zero;
    zero.Write(static_cast<int16_t>(0));
    zero.Write(static_cast<uint8_t>(3));
    zero.Write(static_cast<int16_t>(7));
    zero.Write(static_cast<int16_t>(0x1234));
    const ItemInstance air = ItemInstance::readNetwork(zero);
    EXPECT_EQ(air.getId(), 0);
    EXPECT_EQ(air.count, 3);
    ASSERT_TRUE(zero.Read(next)) << "id 0 has no user-data field";
    EXPECT_EQ(next, 0x1234);
}

TEST_F(ItemInstanceTest, DamagedUserDataIsBounded) {
    // A length beyond the message: the stack has no user data and the rest
    // of the message is the damaged record's.
    RakNet::BitStream cut;
    cut.Write(static_cast<int16_t>(1));
    cut.Write(static_cast<uint8_t>(1));
    cut.Write(static_cast<int16_t>(0));
    cut.Write(static_cast<int16_t>(-1));
    cut.Write("\x0a\x00\x00", 3);
    const ItemInstance shortened = ItemInstance::readNetwork(cut);
    EXPECT_EQ(shortened.getId(), 1);
    EXPECT_FALSE(shortened.hasUserData());
    EXPECT_EQ(cut.GetNumberOfUnreadBits(), 0u);

    // Bytes that are not a compound.
    RakNet::BitStream junk;
    junk.Write(static_cast<int16_t>(1));
    junk.Write(static_cast<uint8_t>(1));
    junk.Write(static_cast<int16_t>(0));
    junk.Write(static_cast<int16_t>(3));
    // The length of 3 is valid but the first byte is not the type of a compound. The three bytes
    // are consumed and no user data is kept.
    junk.Write("\x01\x00\x00", 3);
    EXPECT_FALSE(ItemInstance::readNetwork(junk).hasUserData());
    EXPECT_EQ(junk.GetNumberOfUnreadBits(), 0u);

    // User data too long for the length field goes without it, and the
    // record stays readable.
    ItemInstance big(1, 1, 0);
    big.setCustomName("x");
    // Each string is short enough on its own, but together they pass 90000 bytes, more than a
    // 16-bit length can express.
    for (const char* key : {"a", "b", "c"}) {
        big.userData->putString(key, std::string(30000, 'z'));
    }
    RakNet::BitStream stream;
    big.writeNetwork(stream, false);
    // A marker behind the record: reading it back intact shows that the oversized data was left
    // out completely and not cut off midway.
    stream.Write(static_cast<int16_t>(0x1234));
    const ItemInstance read = ItemInstance::readNetwork(stream);
    EXPECT_EQ(read.getId(), 1);
    EXPECT_FALSE(read.hasUserData());
    int16_t next = 0;
    ASSERT_TRUE(stream.Read(next));
    EXPECT_EQ(next, 0x1234);
}

TEST_F(ItemInstanceTest, EnchantmentsInTheUserData) {
    ItemInstance stack(*book, 1, 0);
    // A stack without user data yields an empty set, so callers need no check beforehand.
    EXPECT_TRUE(stack.getEnchantsFromUserData().isEmpty());
    ItemEnchantSet durability(Item::kEnchantSlotAll);
    ASSERT_TRUE(durability.addEnchant({16, 3}));
    stack.applyEnchants(durability);
    ASSERT_TRUE(stack.isEnchanted());
    EXPECT_EQ(EnchantHelper::getEnchantLevel(16, stack), 3);
    // An enchantment the stack does not have is reported as level 0.
    EXPECT_EQ(EnchantHelper::getEnchantLevel(9, stack), 0);

    ItemInstance unenchantable(*plain, 1, 0);
    // Gives the stack user data first, to show that the refused enchantments leave existing data
    // in place.
    unenchantable.setCustomName("n");
    unenchantable.applyEnchants(durability);
    EXPECT_FALSE(unenchantable.isEnchanted()) << "an item without enchant slots takes none";
    EXPECT_TRUE(unenchantable.hasCustomName());
}
