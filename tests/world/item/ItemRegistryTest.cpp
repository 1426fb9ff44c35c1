// The item registry and the creative catalogue: every id's class, icon,
// category and name, the empty ids, and the catalogue's order.
#include "world/item/Item.h"

#include "Core/Resources/TextureAtlas.h"
#include "support/ItemTestEnvironment.h"
#include "world/item/ArmorItem.h"
#include "world/item/BedItem.h"
#include "world/item/BoatItem.h"
#include "world/item/BottleItem.h"
#include "world/item/BowItem.h"
#include "world/item/BucketItem.h"
#include "world/item/ClockItem.h"
#include "world/item/CoalItem.h"
#include "world/item/DiggerItem.h"
#include "world/item/DoorItem.h"
#include "world/item/DyePowderItem.h"
#include "world/item/FishItem.h"
#include "world/item/FishingRodItem.h"
#include "world/item/FlintAndSteelItem.h"
#include "world/item/FoodItem.h"
#include "world/item/HangingEntityItem.h"
#include "world/item/HoeItem.h"
#include "world/item/ItemInstance.h"
#include "world/item/MonsterPlacerItem.h"
#include "world/item/PotionItem.h"
#include "world/item/SeedItem.h"
#include "world/item/ShearsItem.h"
#include "world/item/SignItem.h"
#include "world/item/SkullItem.h"
#include "world/item/SplashPotionItem.h"
#include "world/item/ThrownItems.h"
#include "world/item/TilePlanterItem.h"
#include "world/item/WeaponItem.h"
#include "world/item/alchemy/Potion.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// One expected registry entry. The tests walk kRows and compare each field with the live item of
// that id, so adding, removing or renumbering an item means editing this table and the count of
// 136 checked below.
struct Row {
    int id;
    // Stored without the "item." prefix, which the test adds before comparing: row 261 expects
    // "item.bow". Names need not be unique, since 373 and 438 both use "potion"; the id is the
    // key.
    const char* name;
    const char* icon;
    // Zero-based index into the UVs stored under the icon name. Tools of one kind share an icon
    // and differ only here: for "sword" wood is 0, stone 1, iron 2, gold 3 and diamond 4. Armour
    // uses the same scheme, with cloth at 0 and chain at 1.
    int frame;
    int category;
    // Holding a reference is sound because the object typeid yields lives until the program ends.
    // A type_info cannot be copied, so a plain member would not compile.
    const std::type_info& type;
};

// The registry's table.
const Row kRows[] = {
    {256, "shovelIron", "shovel", 2, 3, typeid(ShovelItem)},
    {257, "pickaxeIron", "pickaxe", 2, 3, typeid(PickaxeItem)},
    {258, "hatchetIron", "axe", 2, 3, typeid(HatchetItem)},
    {259, "flintAndSteel", "flint_and_steel", 0, 3, typeid(FlintAndSteelItem)},
    {260, "apple", "apple", 0, 4, typeid(FoodItem)},
    {261, "bow", "bow_standby", 0, 3, typeid(BowItem)},
    {262, "arrow", "arrow", 0, 4, typeid(Item)},
    {263, "coal", "coal", 0, 4, typeid(CoalItem)},
    {264, "diamond", "diamond", 0, 4, typeid(Item)},
    {265, "ingotIron", "iron_ingot", 0, 4, typeid(Item)},
    {266, "ingotGold", "gold_ingot", 0, 4, typeid(Item)},
    {267, "swordIron", "sword", 2, 3, typeid(WeaponItem)},
    {268, "swordWood", "sword", 0, 3, typeid(WeaponItem)},
    {269, "shovelWood", "shovel", 0, 3, typeid(ShovelItem)},
    {270, "pickaxeWood", "pickaxe", 0, 3, typeid(PickaxeItem)},
    {271, "hatchetWood", "axe", 0, 3, typeid(HatchetItem)},
    {272, "swordStone", "sword", 1, 3, typeid(WeaponItem)},
    {273, "shovelStone", "shovel", 1, 3, typeid(ShovelItem)},
    {274, "pickaxeStone", "pickaxe", 1, 3, typeid(PickaxeItem)},
    {275, "hatchetStone", "axe", 1, 3, typeid(HatchetItem)},
    {276, "swordDiamond", "sword", 4, 3, typeid(WeaponItem)},
    {277, "shovelDiamond", "shovel", 4, 3, typeid(ShovelItem)},
    {278, "pickaxeDiamond", "pickaxe", 4, 3, typeid(PickaxeItem)},
    {279, "hatchetDiamond", "axe", 4, 3, typeid(HatchetItem)},
    {280, "stick", "stick", 0, 4, typeid(Item)},
    {281, "bowl", "bowl", 0, 4, typeid(Item)},
    {282, "mushroomStew", "mushroom_stew", 0, 4, typeid(BowlFoodItem)},
    {283, "swordGold", "sword", 3, 3, typeid(WeaponItem)},
    {284, "shovelGold", "shovel", 3, 3, typeid(ShovelItem)},
    {285, "pickaxeGold", "pickaxe", 3, 3, typeid(PickaxeItem)},
    {286, "hatchetGold", "axe", 3, 3, typeid(HatchetItem)},
    {287, "string", "string", 0, 4, typeid(Item)},
    {288, "feather", "feather", 0, 4, typeid(Item)},
    {289, "sulphur", "gunpowder", 0, 4, typeid(Item)},
    {290, "hoeWood", "hoe", 0, 3, typeid(HoeItem)},
    {291, "hoeStone", "hoe", 1, 3, typeid(HoeItem)},
    {292, "hoeIron", "hoe", 2, 3, typeid(HoeItem)},
    {293, "hoeDiamond", "hoe", 4, 3, typeid(HoeItem)},
    {294, "hoeGold", "hoe", 3, 3, typeid(HoeItem)},
    {295, "seeds", "seeds_wheat", 0, 4, typeid(SeedItem)},
    {296, "wheat", "wheat", 0, 4, typeid(Item)},
    {297, "bread", "bread", 0, 4, typeid(FoodItem)},
    {298, "helmetCloth", "helmet", 0, 3, typeid(ArmorItem)},
    {299, "chestplateCloth", "chestplate", 0, 3, typeid(ArmorItem)},
    {300, "leggingsCloth", "leggings", 0, 3, typeid(ArmorItem)},
    {301, "bootsCloth", "boots", 0, 3, typeid(ArmorItem)},
    {302, "helmetChain", "helmet", 1, 3, typeid(ArmorItem)},
    {303, "chestplateChain", "chestplate", 1, 3, typeid(ArmorItem)},
    {304, "leggingsChain", "leggings", 1, 3, typeid(ArmorItem)},
    {305, "bootsChain", "boots", 1, 3, typeid(ArmorItem)},
    {306, "helmetIron", "helmet", 2, 3, typeid(ArmorItem)},
    {307, "chestplateIron", "chestplate", 2, 3, typeid(ArmorItem)},
    {308, "leggingsIron", "leggings", 2, 3, typeid(ArmorItem)},
    {309, "bootsIron", "boots", 2, 3, typeid(ArmorItem)},
    {310, "helmetDiamond", "helmet", 4, 3, typeid(ArmorItem)},
    {311, "chestplateDiamond", "chestplate", 4, 3, typeid(ArmorItem)},
    {312, "leggingsDiamond", "leggings", 4, 3, typeid(ArmorItem)},
    {313, "bootsDiamond", "boots", 4, 3, typeid(ArmorItem)},
    {314, "helmetGold", "helmet", 3, 3, typeid(ArmorItem)},
    {315, "chestplateGold", "chestplate", 3, 3, typeid(ArmorItem)},
    {316, "leggingsGold", "leggings", 3, 3, typeid(ArmorItem)},
    {317, "bootsGold", "boots", 3, 3, typeid(ArmorItem)},
    {318, "flint", "flint", 0, 3, typeid(Item)},
    {319, "porkchopRaw", "porkchop_raw", 0, 4, typeid(FoodItem)},
    {320, "porkchopCooked", "porkchop_cooked", 0, 4, typeid(FoodItem)},
    {321, "painting", "painting", 0, 2, typeid(HangingEntityItem)},
    {322, "appleGold", "apple_golden", 0, 4, typeid(GoldenAppleItem)},
    {323, "sign", "sign", 0, 2, typeid(SignItem)},
    {324, "doorOak", "door_wood", 0, 2, typeid(DoorItem)},
    {325, "bucket", "bucket", 0, 3, typeid(BucketItem)},
    {328, "minecart", "minecart_normal", 0, 3, typeid(MinecartItem)},
    {329, "saddle", "saddle", 0, 3, typeid(SaddleItem)},
    {330, "doorIron", "door_iron", 0, 2, typeid(DoorItem)},
    {331, "redstone", "redstone_dust", 0, 3, typeid(Item)},
    {332, "snowball", "snowball", 0, 3, typeid(SnowballItem)},
    {333, "boat", "boat", 0, 3, typeid(BoatItem)},
    {334, "leather", "leather", 0, 4, typeid(Item)},
    {336, "brick", "brick", 0, 4, typeid(Item)},
    {337, "clay", "clay_ball", 0, 4, typeid(Item)},
    {338, "reeds", "reeds", 0, 4, typeid(TilePlanterItem)},
    {339, "paper", "paper", 0, 4, typeid(Item)},
    {340, "book", "book_normal", 0, 4, typeid(Item)},
    {341, "slimeball", "slimeball", 0, 4, typeid(Item)},
    {344, "egg", "egg", 0, 4, typeid(EggItem)},
    {345, "compass", "compass_item", 0, 3, typeid(CompassItem)},
    {346, "fishingRod", "fishing_rod", 0, 3, typeid(FishingRodItem)},
    {347, "clock", "clock_item", 0, 3, typeid(ClockItem)},
    {348, "yellowDust", "glowstone_dust", 0, 4, typeid(Item)},
    {349, "fishRaw", "fish_raw", 0, 4, typeid(FishItem)},
    {350, "fishCooked", "fish_cooked", 0, 4, typeid(FishItem)},
    {351, "dyePowder", "dye_powder", 0, 4, typeid(DyePowderItem)},
    {352, "bone", "bone", 0, 4, typeid(Item)},
    {353, "sugar", "sugar", 0, 4, typeid(Item)},
    {354, "cake", "cake", 0, 2, typeid(TilePlanterItem)},
    {355, "bed", "bed", 0, 2, typeid(BedItem)},
    {357, "cookie", "cookie", 0, 4, typeid(FoodItem)},
    {359, "shears", "shears", 0, 3, typeid(ShearsItem)},
    {360, "melon", "melon", 0, 2, typeid(FoodItem)},
    {361, "seeds_pumpkin", "seeds_pumpkin", 0, 4, typeid(SeedItem)},
    {362, "seeds_melon", "seeds_melon", 0, 4, typeid(SeedItem)},
    {363, "beefRaw", "beef_raw", 0, 4, typeid(FoodItem)},
    {364, "beefCooked", "beef_cooked", 0, 4, typeid(FoodItem)},
    {365, "chickenRaw", "chicken_raw", 0, 4, typeid(FoodItem)},
    {366, "chickenCooked", "chicken_cooked", 0, 4, typeid(FoodItem)},
    {367, "rottenFlesh", "rotten_flesh", 0, 4, typeid(FoodItem)},
    {369, "blazeRod", "blaze_rod", 0, 4, typeid(Item)},
    {370, "ghastTear", "ghast_tear", 0, 4, typeid(Item)},
    {371, "goldNugget", "gold_nugget", 0, 4, typeid(Item)},
    {372, "netherStalkSeeds", "nether_wart", 0, 4, typeid(SeedItem)},
    {373, "potion", "potion_overlay", 0, 4, typeid(PotionItem)},
    {374, "glassBottle", "potion_bottle_empty", 0, 4, typeid(BottleItem)},
    {375, "spiderEye", "spider_eye", 0, 4, typeid(FoodItem)},
    {376, "fermentedSpiderEye", "spider_eye_fermented", 0, 4, typeid(Item)},
    {377, "blazePowder", "blaze_powder", 0, 4, typeid(Item)},
    {378, "magmaCream", "magma_cream", 0, 4, typeid(Item)},
    {379, "brewingStand", "brewing_stand", 0, 2, typeid(TilePlanterItem)},
    {382, "speckledMelon", "melon_speckled", 0, 4, typeid(Item)},
    {383, "monsterPlacer", "spawn_egg", 0, 3, typeid(MonsterPlacerItem)},
    {384, "expBottle", "experience_bottle", 0, 4, typeid(ExperiencePotionItem)},
    {388, "emerald", "emerald", 0, 4, typeid(Item)},
    {390, "flowerPot", "flower_pot", 0, 2, typeid(TilePlanterItem)},
    {391, "carrots", "carrot", 0, 4, typeid(SeedFoodItem)},
    {392, "potato", "potato", 0, 4, typeid(SeedFoodItem)},
    {393, "potatoBaked", "potato_baked", 0, 4, typeid(FoodItem)},
    {394, "potatoPoisonous", "potato_poisonous", 0, 4, typeid(FoodItem)},
    {396, "carrotGolden", "carrot_golden", 0, 4, typeid(FoodItem)},
    {397, "skull", "skull_skeleton", 0, 2, typeid(SkullItem)},
    {400, "pumpkinPie", "pumpkin_pie", 0, 4, typeid(FoodItem)},
    {403, "enchantedBook", "book_enchanted", 0, 4, typeid(EnchantedBookItem)},
    {405, "netherbrick", "netherbrick", 0, 4, typeid(Item)},
    {406, "netherquartz", "quartz", 0, 4, typeid(Item)},
    {414, "rabbitFoot", "rabbit_foot", 0, 4, typeid(Item)},
    {438, "potion", "potion_bottle_splash", 0, 4, typeid(SplashPotionItem)},
    {457, "beetroot", "beetroot", 0, 4, typeid(FoodItem)},
    {458, "seeds_beetroot", "seeds_beetroot", 0, 4, typeid(SeedItem)},
    {459, "beetrootSoup", "beetroot_soup", 0, 4, typeid(BowlFoodItem)},
};

// Shared fixture for the tests below. The items and the creative list are static members of Item,
// not fixture state, so destroying the fixture undoes nothing: a test that changes them has to
// restore them itself.
class ItemRegistryTest : public testing::Test {
protected:
    // Runs before each test body, because every test reads Item::items or Item::creativeItems
    // straight away and dereferences what it finds there.
    void SetUp() override { ItemTestEnvironment::registerItems(); }

    // The catalogue as (id, aux) pairs.
    static std::vector<std::pair<int, int>> catalogue() {
        // Builds a new vector on every call, so the result is a snapshot. After the creative list
        // changes, call this again rather than reusing an earlier result. Count and user data are
        // dropped, which lets order checks compare plain pairs.
        std::vector<std::pair<int, int>> out;
        for (const ItemInstance& stack : Item::creativeItems) {
            out.emplace_back(stack.getId(), stack.aux);
        }
        return out;
    }
};

// Works in two passes: the first checks each table row against its slot and records the id, the
// second uses the recorded ids to require that the remaining slots from 256 up are null. An item
// registered without a row therefore fails as surely as a row without an item.
TEST_F(ItemRegistryTest, EveryIdHoldsItsClassIconCategoryAndNameAndTheOthersAreEmpty) {
    std::set<int> listed;
    for (const Row& row : kRows) {
        // Adds the id to any failure reported in this iteration, since most of the checks below do
        // not print it themselves.
        SCOPED_TRACE(row.id);
        listed.insert(row.id);
        const Item* item = Item::items[static_cast<size_t>(row.id)];
        // An ASSERT rather than an EXPECT because the following lines dereference the pointer. A
        // null slot ends the whole test here, so later rows go unchecked until it is filled.
        ASSERT_NE(item, nullptr);
        // Dereferencing makes typeid report the dynamic class, and the comparison is exact. A row
        // listing Item fails if the slot holds a class derived from it, which a dynamic_cast check
        // would let through.
        EXPECT_EQ(typeid(*item), row.type) << row.name;
        // The object must agree with its slot: an item stored at index 261 whose own id says
        // otherwise fails here.
        EXPECT_EQ(item->id, row.id);
        EXPECT_EQ(item->descriptionId, std::string("item.") + row.name);
        EXPECT_EQ(item->creativeCategory, row.category);
        // The lookup returns a reference, so a missing icon cannot show up as null. Comparing the
        // returned entry's name with the requested one is what reveals that a different entry came
        // back.
        const TextureAtlasTextureItem& entry = Item::_textureAtlas->getTextureItem(row.icon);
        EXPECT_EQ(entry.name, row.icon) << "the icon falls back";
        // Frames count from 0, so the count must be strictly greater: frame 4 of "sword" needs at
        // least five UVs.
        EXPECT_GT(entry.uvCount, row.frame);
        EXPECT_EQ(item->icon, entry.getUV(row.frame)) << row.icon << " " << row.frame;
    }
    // A set drops duplicates, so this catches a repeated id in the table as well as a missing row:
    // 136 rows with one id used twice would give 135.
    EXPECT_EQ(listed.size(), 136u);
    // Checks the gaps, such as 326, 327 and 335, up to the last slot. Ids below 256 are left out,
    // as the table does not describe them.
    for (int id = 256; id < Item::kItemCount; ++id) {
        if (listed.count(id) == 0) {
            EXPECT_EQ(Item::items[static_cast<size_t>(id)], nullptr) << id;
        }
    }
    // The static pointers name the table's entries.
    EXPECT_EQ(Item::bow, Item::items[261]);
    EXPECT_EQ(Item::shovelIron, Item::items[256]);
    EXPECT_EQ(Item::potion, Item::items[373]);
    EXPECT_EQ(Item::splashPotion, Item::items[438]);
    EXPECT_EQ(Item::beetrootSoup, Item::items[459]);
    // Both potions share their name.
    EXPECT_EQ(Item::potion->descriptionId, Item::splashPotion->descriptionId);
}

// Pins individual values that the table has no column for: stack sizes, durability, armour data,
// food effects and planting targets. A deliberate balance change to one of these items has to be
// made here too.
TEST_F(ItemRegistryTest, RowSettings) {
    // These ids are doorOak and doorIron. Stack size and maximum damage are both 64, so swapping
    // the two values would go unnoticed by these checks.
    for (int id : {324, 330}) {
        EXPECT_EQ(Item::items[id]->maxStackSize, 64) << id;
        EXPECT_EQ(Item::items[id]->getMaxDamage(), 64) << id;
    }
    EXPECT_EQ(Item::flintAndSteel->maxStackSize, 1);
    EXPECT_EQ(Item::flintAndSteel->getMaxDamage(), 64);
    EXPECT_EQ(Item::shears->maxStackSize, 1);
    EXPECT_EQ(Item::shears->getMaxDamage(), 238);
    for (const Item* item : {Item::sign, Item::snowball, Item::egg}) {
        EXPECT_EQ(item->maxStackSize, 16) << item->id;
    }
    for (const Item* item : {Item::cake, Item::bed, Item::minecart, Item::saddle}) {
        EXPECT_EQ(item->maxStackSize, 1) << item->id;
    }
    // Of the plain items only these are held like tools.
    for (const Row& row : kRows) {
        // Going through the table picks out the items whose class is exactly Item; the derived
        // classes are skipped by the type test below.
        const Item* item = Item::items[static_cast<size_t>(row.id)];
        if (row.type == typeid(Item)) {
            // An equality between two booleans, so it checks both directions: stick (280), bone
            // (352) and sugar (353) must return true, and every other plain item, such as arrow
            // (262), must return false.
            EXPECT_EQ(item->isHandEquipped(), row.id == 280 || row.id == 352 || row.id == 353) << row.id;
        }
    }
    // Diamond armour has render index 3 and gold 4, against their frames.
    EXPECT_EQ(static_cast<const ArmorItem*>(Item::helmetDiamond)->renderIndex, 3);
    // static_cast performs no runtime check, so these reads are valid only while the pointers
    // refer to ArmorItem objects, as the table lists for the matching names. If an item's class
    // changes, its cast must change with it.
    EXPECT_EQ(static_cast<const ArmorItem*>(Item::bootsGold)->renderIndex, 4);
    EXPECT_EQ(static_cast<const ArmorItem*>(Item::leggingsChain)->slot, 2);
    // Compares addresses, so the item has to point at the shared ArmorItem::chain object itself; a
    // separate material with equal values would fail.
    EXPECT_EQ(static_cast<const ArmorItem*>(Item::leggingsChain)->material, &ArmorItem::chain);
    // Food values and eat effects.
    const auto* chicken = static_cast<const FoodItem*>(Item::chickenRaw);
    EXPECT_EQ(chicken->nutrition, 2);
    EXPECT_FLOAT_EQ(chicken->saturationModifier, 0.3f);
    EXPECT_TRUE(chicken->isMeat);
    EXPECT_EQ(chicken->effectId, 17);
    EXPECT_FLOAT_EQ(chicken->effectProbability, 0.3f);
    // The table lists this item as GoldenAppleItem, but the effect fields are read through
    // FoodItem, which works only while the former derives from the latter.
    const auto* apple = static_cast<const FoodItem*>(Item::appleGold);
    EXPECT_EQ(apple->effectId, 10);
    EXPECT_FLOAT_EQ(apple->effectDuration, 5.0f);
    EXPECT_EQ(apple->effectAmplifier, 1);
    const auto* potato = static_cast<const SeedFoodItem*>(Item::potato);
    EXPECT_EQ(potato->crop, 142);
    EXPECT_EQ(potato->soil, 60);
    // Potato is a SeedFoodItem while this one is a SeedItem, so crop and soil are read through a
    // different class in each case and both need checking.
    const auto* wart = static_cast<const SeedItem*>(Item::netherWart);
    EXPECT_EQ(wart->crop, 115);
    EXPECT_EQ(wart->soil, 88);
    EXPECT_EQ(static_cast<const BowlFoodItem*>(Item::beetrootSoup)->nutrition, 8);
}

// Checks the order in three parts: the total size, sampled positions among the first 348 entries,
// and then the two potion runs at the end in full. Inserting a stack early in the list shifts
// every later position, so the samples after it have to be renumbered.
TEST_F(ItemRegistryTest, TheCreativeListRunsInTheCatalogueOrder) {
    const std::vector<std::pair<int, int>> list = catalogue();
    size_t potions = 0;
    // Counts the leading run of non-null potions and stops at the first null or at the end of the
    // array. The size test comes first so that the index is never out of range. A gap in the
    // middle would shorten the count and fail the check for 36.
    while (potions < Potion::potions.size() && Potion::potions[potions] != nullptr) {
        ++potions;
    }
    EXPECT_EQ(potions, 36u);
    // Must be an ASSERT, because the loops below index the list without bounds checks. With 36
    // potions the total is 348 + 2 * 36 = 420. The next check fixes that number on its own, so a
    // change in the potion count cannot move both sides together.
    ASSERT_EQ(list.size(), 348u + 2 * potions);
    EXPECT_EQ(list.size(), 420u);
    // Each entry reads {{position, id}, {aux, unused}}, and the final 0 is never looked at. For
    // example {{270, 383}, {43, 0}} says that position 270 holds id 383 with aux 43. The highest
    // sampled position is 347, the last one before the potions.
    const std::pair<int, int> spots[][2] = {
        {{0, 66}, {0, 0}},     {{2, 4}, {0, 0}},      {{6, 98}, {3, 0}},    {{21, 1}, {6, 0}},
        {{23, 243}, {0, 0}},   {{43, 159}, {15, 0}},  {{57, 162}, {1, 0}},  {{73, 156}, {0, 0}},
        {{75, 44}, {3, 0}},    {{76, 111}, {0, 0}},   {{83, 44}, {4, 0}},   {{86, 44}, {6, 0}},
        {{88, 155}, {2, 0}},   {{114, 102}, {0, 0}},  {{115, 325}, {0, 0}}, {{116, 325}, {1, 0}},
        {{117, 325}, {8, 0}},  {{118, 325}, {10, 0}}, {{119, 324}, {0, 0}}, {{134, 101}, {0, 0}},
        {{142, 379}, {0, 0}},  {{148, 145}, {8, 0}},  {{167, 99}, {14, 0}}, {{168, 100}, {14, 0}},
        {{170, 99}, {15, 0}},  {{180, 31}, {2, 0}},   {{193, 161}, {1, 0}}, {{204, 260}, {0, 0}},
        {{206, 322}, {1, 0}},  {{219, 394}, {0, 0}},  {{224, 397}, {4, 0}}, {{232, 328}, {0, 0}},
        {{238, 333}, {5, 0}},  {{246, 349}, {3, 0}},  {{248, 350}, {1, 0}}, {{249, 383}, {15, 0}},
        {{270, 383}, {43, 0}}, {{271, 384}, {0, 0}},  {{272, 267}, {0, 0}}, {{289, 291}, {0, 0}},
        {{296, 271}, {0, 0}},  {{298, 52}, {0, 0}},   {{300, 35}, {8, 0}},  {{314, 35}, {6, 0}},
        {{316, 171}, {8, 0}},  {{346, 351}, {6, 0}},  {{347, 374}, {0, 0}},
    };
    for (const auto& spot : spots) {
        const size_t at = static_cast<size_t>(spot[0].first);
        // Rebuilds the expected (id, aux) pair from the two halves of the entry: {{2, 4}, {0, 0}}
        // becomes (4, 0) and is compared with list[2].
        EXPECT_EQ(list[at], std::make_pair(spot[0].second, spot[1].first)) << "position " << at;
    }
    // The potions form two complete runs, not alternating pairs: id 373 fills positions 348 to 383
    // and id 438 fills 384 to 419. Both follow the order of Potion::potions and carry the potion's
    // id as aux, so potion 0 appears at 348 and again at 384.
    for (size_t i = 0; i < potions; ++i) {
        EXPECT_EQ(list[348 + i], std::make_pair(373, Potion::potions[i]->id)) << i;
        EXPECT_EQ(list[348 + potions + i], std::make_pair(438, Potion::potions[i]->id)) << i;
    }
    // The pair list leaves these fields out, so they are checked on the stacks themselves: one
    // item each, no user data, and marked valid.
    for (const ItemInstance& stack : Item::creativeItems) {
        EXPECT_EQ(stack.count, 1);
        EXPECT_EQ(stack.userData, nullptr);
        EXPECT_TRUE(stack.valid) << stack.getId();
    }
}

// Covers two separate promises: changing a stack taken from the list leaves the list alone, and
// rebuilding discards whatever was there before. The rebuild also removes the extra stack this
// test adds, leaving the static list at its normal length.
TEST_F(ItemRegistryTest, TheCreativeListIsRebuiltFromEmptyAndHandsOutCopies) {
    // Declared as a value, not a reference. With a reference, setting the count to 5 would alter
    // the catalogue entry and the next check would fail.
    ItemInstance taken = Item::creativeItems[0];
    taken.count = 5;
    EXPECT_EQ(Item::creativeItems[0].count, 1);
    // A stray entry that makes the rebuild observable. If initCreativeItems only appended, the
    // size would be 421 + 420 = 841; if it did nothing, it would be 421.
    Item::creativeItems.emplace_back(*Item::stick, 3, 0);
    Item::initCreativeItems();
    EXPECT_EQ(catalogue().size(), 420u);
    // Index 348 + 35 = 383 is the last entry of the 373 run. The final entry must be id 438 with
    // that same aux, as both runs end on the same potion.
    EXPECT_EQ(catalogue().back(), std::make_pair(438, catalogue()[348 + 35].second));
}

// Every icon an item or a catalogue stack shows, and every texture a tile
// shows on a face for the data its stacks place, is a rectangle of its
// atlas, never the fallback.
TEST_F(ItemRegistryTest, NoIconOrTileTextureFallsBack) {
    // Failures are gathered as text and compared once at the end, so a single run lists every
    // missing texture instead of stopping at the first.
    std::string missing;
    for (const Item* item : Item::items) {
        // Empty slots have nothing to ask. Items with ids below 256 are passed over here, but any
        // that appear in the catalogue are still checked through their stacks in the next loop.
        if (item == nullptr || item->id < 256) {
            continue;
        }
        // Tries aux 0 to 15 on every item, including those without variants, so getIcon has to
        // return a real rectangle for aux values an item does not use. A negative index is what
        // marks the fallback.
        for (int aux = 0; aux < 16; ++aux) {
            if (item->getIcon(aux, 0, true).index < 0) {
                missing += "item " + std::to_string(item->id) + " aux " + std::to_string(aux) + "\n";
            }
        }
    }
    // Needed besides the loop above because stacks can carry an aux beyond 15, such as 383 with
    // aux 43.
    for (const ItemInstance& stack : Item::creativeItems) {
        if (stack.item->getIcon(stack.aux, 0, true).index < 0) {
            missing += "stack " + std::to_string(stack.getId()) + ":" + std::to_string(stack.aux) + "\n";
        }
    }
    for (int id = 1; id < Tile::kTileCount; ++id) {
        const Tile* tile = Tile::tiles[static_cast<size_t>(id)];
        // The invisible bedrock and the last id show nothing.
        if (tile == nullptr || id == 95 || id == 255) {
            continue;
        }
        // The texture list is checked apart from the faces below, so a bad entry is reported even
        // if no face lookup returns it.
        for (const TextureUVSet& uv : tile->getTextureList()) {
            if (uv.index < 0) {
                missing += "tile " + std::to_string(id) + " texture list\n";
            }
        }
        // Data 0 and the variants the catalogue offers.
        std::set<int> variants = {0};
        // The set already contains 0, so a tile that is absent from the catalogue still gets one
        // check. Repeated aux values collapse. Tile 44, for instance, gains at least 3, 4 and 6
        // from its stacks.
        for (const ItemInstance& stack : Item::creativeItems) {
            if (stack.getId() == id) {
                variants.insert(stack.aux);
            }
        }
        for (int data : variants) {
            // Goes through the six faces, 0 to 5, for this data value.
            for (int8_t face = 0; face < 6; ++face) {
                if (tile->getTexture(face, data).index < 0) {
                    missing += "tile " + std::to_string(id) + " data " + std::to_string(data) + " face " +
                               std::to_string(face) + "\n";
                    // Ends the face loop after the first bad face, because the increment makes it
                    // 7 and the condition fails. Each data value therefore adds at most one line,
                    // and the outer loop carries on with the next one.
                    face = 6;
                }
            }
        }
    }
    // Comparing with an empty string, rather than testing a flag, makes the failure message print
    // the whole collected list.
    EXPECT_EQ(missing, "");
}

} // namespace
