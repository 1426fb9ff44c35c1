// The item registry: one object for every item of id 256 and above, in
// ascending id order, each kept in its static pointer. Ends by filling the
// creative catalogue.
#include "world/item/Item.h"

#include "world/effect/MobEffect.h"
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
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

namespace {

// The icon, category and description id of a new item, stored in its static
// pointer.
template <class T>
T& reg(Item*& slot, T* item, const char* icon, int frame, int category, const char* name) {
    // Everything is written through the concrete type T, and T& goes back to the caller, so a
    // registration line can chain further setters such as setEatEffect, whatever class declares
    // them. The item is fully constructed before this runs, so a value set here or in the chain
    // replaces what its constructor chose.
    item->setIcon(icon, frame);
    item->setCreativeCategory(category);
    item->setDescriptionId(name);
    slot = item;
    return *item;
}

// Dereferences the table entry with no null test, so the tile must already be registered. This
// makes the tile registry a precondition of initItems.
const Tile& tile(int id) {
    return *Tile::tiles[static_cast<size_t>(id)];
}

// Reads the id back from the registered tile instead of just casting the number, so a crop or soil
// needs a live tile object too.
TileID tileId(int id) {
    return static_cast<TileID>(tile(id).id);
}

// Item constructors are given their number counted from 256: n(256) is 0 and n(459) is 203. The
// literals below can thus stay full item ids.
constexpr int n(int id) {
    return id - 256;
}

} // namespace

// Tiles and materials must be set up first, because the lines below dereference them. The item
// icons are needed as well: the constructors of PotionItem and MonsterPlacerItem look up their
// pictures through ItemIcons.
void Item::initItems() {
    // Once per process (again after teardownItems).
    if (beetrootSoup != nullptr) {
        // beetrootSoup is the last pointer assigned below, so a non-null value means that the
        // registrations before it went through. Keep it last, or test whichever item takes its
        // place.
        return;
    }
    // In the tool icons the frame follows the tier: wood 0, stone 1, iron 2, gold 3, diamond 4.
    // The ids do not follow that order, so each line below names its tier and its frame separately
    // and the two must agree.
    const Tier& wood = Tier::WOOD;
    const Tier& stone = Tier::STONE;
    const Tier& iron = Tier::IRON;
    const Tier& gem = Tier::DIAMOND;
    const Tier& gold = Tier::GOLD;

    reg(shovelIron, new ShovelItem(n(256), iron), "shovel", 2, 3, "shovelIron");
    reg(pickaxeIron, new PickaxeItem(n(257), iron), "pickaxe", 2, 3, "pickaxeIron");
    reg(hatchetIron, new HatchetItem(n(258), iron), "axe", 2, 3, "hatchetIron");
    // One damage value covers a whole stack, so an item that wears is held to a single piece per
    // stack.
    reg(flintAndSteel, new FlintAndSteelItem(n(259)), "flint_and_steel", 0, 3, "flintAndSteel")
        .setMaxStackSize(1)
        .setMaxDamage(64);
    reg(apple, new FoodItem(n(260), 4, false, 0.6f), "apple", 0, 4, "apple");
    reg(bow, new BowItem(n(261)), "bow_standby", 0, 3, "bow");
    reg(arrow, new Item(n(262)), "arrow", 0, 4, "arrow");
    // No id is passed here, so the class supplies its own; in the ascending order this is 263. The
    // compass, fishing rod, clock, glass bottle and experience bottle are registered in the same
    // way.
    reg(coal, new CoalItem(), "coal", 0, 4, "coal");
    reg(diamond, new Item(n(264)), "diamond", 0, 4, "diamond");
    reg(ingotIron, new Item(n(265)), "iron_ingot", 0, 4, "ingotIron");
    reg(ingotGold, new Item(n(266)), "gold_ingot", 0, 4, "ingotGold");
    reg(swordIron, new WeaponItem(n(267), iron), "sword", 2, 3, "swordIron");
    reg(swordWood, new WeaponItem(n(268), wood), "sword", 0, 3, "swordWood");
    reg(shovelWood, new ShovelItem(n(269), wood), "shovel", 0, 3, "shovelWood");
    reg(pickaxeWood, new PickaxeItem(n(270), wood), "pickaxe", 0, 3, "pickaxeWood");
    reg(hatchetWood, new HatchetItem(n(271), wood), "axe", 0, 3, "hatchetWood");
    reg(swordStone, new WeaponItem(n(272), stone), "sword", 1, 3, "swordStone");
    reg(shovelStone, new ShovelItem(n(273), stone), "shovel", 1, 3, "shovelStone");
    reg(pickaxeStone, new PickaxeItem(n(274), stone), "pickaxe", 1, 3, "pickaxeStone");
    reg(hatchetStone, new HatchetItem(n(275), stone), "axe", 1, 3, "hatchetStone");
    reg(swordDiamond, new WeaponItem(n(276), gem), "sword", 4, 3, "swordDiamond");
    reg(shovelDiamond, new ShovelItem(n(277), gem), "shovel", 4, 3, "shovelDiamond");
    reg(pickaxeDiamond, new PickaxeItem(n(278), gem), "pickaxe", 4, 3, "pickaxeDiamond");
    reg(hatchetDiamond, new HatchetItem(n(279), gem), "axe", 4, 3, "hatchetDiamond");
    reg(stick, new Item(n(280)), "stick", 0, 4, "stick").setHandEquipped();
    reg(bowl, new Item(n(281)), "bowl", 0, 4, "bowl");
    reg(mushroomStew, new BowlFoodItem(n(282), 6), "mushroom_stew", 0, 4, "mushroomStew");
    reg(swordGold, new WeaponItem(n(283), gold), "sword", 3, 3, "swordGold");
    reg(shovelGold, new ShovelItem(n(284), gold), "shovel", 3, 3, "shovelGold");
    reg(pickaxeGold, new PickaxeItem(n(285), gold), "pickaxe", 3, 3, "pickaxeGold");
    reg(hatchetGold, new HatchetItem(n(286), gold), "axe", 3, 3, "hatchetGold");
    reg(string, new Item(n(287)), "string", 0, 4, "string");
    reg(feather, new Item(n(288)), "feather", 0, 4, "feather");
    // The icon name and the description id are separate keys: this item draws the gunpowder entry
    // but keeps sulphur as its description id. Changing one does not change the other.
    reg(sulphur, new Item(n(289)), "gunpowder", 0, 4, "sulphur");
    reg(hoeWood, new HoeItem(n(290), wood), "hoe", 0, 3, "hoeWood");
    reg(hoeStone, new HoeItem(n(291), stone), "hoe", 1, 3, "hoeStone");
    reg(hoeIron, new HoeItem(n(292), iron), "hoe", 2, 3, "hoeIron");
    reg(hoeDiamond, new HoeItem(n(293), gem), "hoe", 4, 3, "hoeDiamond");
    reg(hoeGold, new HoeItem(n(294), gold), "hoe", 3, 3, "hoeGold");
    // The first tile is the crop and the second its soil, the order in which SeedItem hands them
    // to FoodItems::plant: item 295 plants tile 59 on tile 60.
    reg(seeds, new SeedItem(n(295), tileId(59), tileId(60)), "seeds_wheat", 0, 4, "seeds");
    reg(wheat, new Item(n(296)), "wheat", 0, 4, "wheat");
    reg(bread, new FoodItem(n(297), 5, false, 0.6f), "bread", 0, 4, "bread");

    // Cloth, chain, iron, diamond, gold; helmet, chestplate, leggings, boots.
    // Diamond has render index 3 and icon frame 4, gold the other way round.
    struct Armor {
        // The render index is not stored here, since it is the position of the row in the table.
        // The frame needs a field of its own because it differs from that position for diamond and
        // gold.
        const ArmorItem::ArmorMaterial* material;
        int frame;
        const char* suffix;
        // Addresses of the static item pointers, so that the loop can assign through them what the
        // other lines assign by name.
        std::array<Item**, 4> pieces;
    };
    // The row order is part of the data: it fixes both the render index and the item ids. Moving a
    // row would give its four pieces other ids, and a new row would run into 318, the flint.
    const std::array<Armor, 5> armor = {{
        {&ArmorItem::cloth, 0, "Cloth", {&helmetCloth, &chestplateCloth, &leggingsCloth, &bootsCloth}},
        {&ArmorItem::chain, 1, "Chain", {&helmetChain, &chestplateChain, &leggingsChain, &bootsChain}},
        {&ArmorItem::iron, 2, "Iron", {&helmetIron, &chestplateIron, &leggingsIron, &bootsIron}},
        {&ArmorItem::diamond,
         4,
         "Diamond",
         {&helmetDiamond, &chestplateDiamond, &leggingsDiamond, &bootsDiamond}},
        {&ArmorItem::gold, 3, "Gold", {&helmetGold, &chestplateGold, &leggingsGold, &bootsGold}},
    }};
    // Each word serves twice, as the icon name and as the start of the description id, and its
    // position is the slot number given to ArmorItem. It has to match the order of the pointers in
    // each row.
    constexpr std::array<const char*, 4> pieces = {"helmet", "chestplate", "leggings", "boots"};
    for (size_t renderIndex = 0; renderIndex < armor.size(); ++renderIndex) {
        const Armor& a = armor[renderIndex];
        for (size_t slot = 0; slot < pieces.size(); ++slot) {
            // Four consecutive ids per material, starting at 298. Diamond leggings have render
            // index 3 and slot 2, which gives 298 + 14 = 312; the last piece, gold boots, gets 298
            // + 19 = 317.
            const int id = 298 + static_cast<int>(renderIndex * 4 + slot);
            // Joins the piece and the material, for instance helmet and Cloth into helmetCloth.
            // The string lives only for this pass of the loop, so the pointer from c_str() must
            // not be kept beyond it.
            const std::string name = std::string(pieces[slot]) + a.suffix;
            // The render index goes to the constructor and the frame to the icon: a gold helmet is
            // built with render index 4 but drawn with frame 3.
            reg(*a.pieces[slot],
                new ArmorItem(n(id), *a.material, static_cast<int>(renderIndex), static_cast<int>(slot)),
                pieces[slot], a.frame, 3, name.c_str());
        }
    }

    reg(flint, new Item(n(318)), "flint", 0, 3, "flint");
    reg(porkchopRaw, new FoodItem(n(319), 3, true, 0.6f), "porkchop_raw", 0, 4, "porkchopRaw");
    reg(porkchopCooked, new FoodItem(n(320), 8, true, 0.6f), "porkchop_cooked", 0, 4, "porkchopCooked");
    reg(painting, new HangingEntityItem(n(321), 83), "painting", 0, 2, "painting");
    reg(appleGold, new GoldenAppleItem(n(322), 4, false, 1.2f), "apple_golden", 0, 4, "appleGold")
        .setEatEffect(MobEffect::kRegeneration, 5, 1, 1.0f);
    reg(sign, new SignItem(n(323)), "sign", 0, 2, "sign").setMaxStackSize(16);
    // The two doors are the same class, told apart by the material they receive. It is passed by
    // reference, so Material::wood and Material::metal must exist by now.
    reg(doorOak, new DoorItem(n(324), *Material::wood), "door_wood", 0, 2, "doorOak")
        .setMaxStackSize(64)
        .setMaxDamage(64);
    // The ids have gaps, here 326 and 327, so an item's place in this list says nothing about its
    // id. Each line has to state its own.
    reg(bucket, new BucketItem(n(325)), "bucket", 0, 3, "bucket");
    reg(minecart, new MinecartItem(n(328)), "minecart_normal", 0, 3, "minecart").setMaxStackSize(1);
    reg(saddle, new SaddleItem(n(329)), "saddle", 0, 3, "saddle").setMaxStackSize(1);
    reg(doorIron, new DoorItem(n(330), *Material::metal), "door_iron", 0, 2, "doorIron")
        .setMaxStackSize(64)
        .setMaxDamage(64);
    reg(redstone, new Item(n(331)), "redstone_dust", 0, 3, "redstone");
    reg(snowball, new SnowballItem(n(332)), "snowball", 0, 3, "snowball").setMaxStackSize(16);
    reg(boat, new BoatItem(n(333)), "boat", 0, 3, "boat");
    reg(leather, new Item(n(334)), "leather", 0, 4, "leather");
    reg(brick, new Item(n(336)), "brick", 0, 4, "brick");
    reg(clay, new Item(n(337)), "clay_ball", 0, 4, "clay");
    // The item id and the id of the tile it is built with are unrelated numbers: item 338 gets
    // tile 83. The planter takes the tile object itself, not its id.
    reg(reeds, new TilePlanterItem(n(338), tile(83)), "reeds", 0, 4, "reeds");
    reg(paper, new Item(n(339)), "paper", 0, 4, "paper");
    reg(book, new Item(n(340)), "book_normal", 0, 4, "book");
    reg(slimeball, new Item(n(341)), "slimeball", 0, 4, "slimeball");
    reg(egg, new EggItem(n(344)), "egg", 0, 4, "egg").setMaxStackSize(16);
    reg(compass, new CompassItem(), "compass_item", 0, 3, "compass");
    reg(fishingRod, new FishingRodItem(), "fishing_rod", 0, 3, "fishingRod");
    reg(clock, new ClockItem(), "clock_item", 0, 3, "clock");
    reg(yellowDust, new Item(n(348)), "glowstone_dust", 0, 4, "yellowDust");
    reg(fishRaw, new FishItem(n(349), 2, true, 0.1f), "fish_raw", 0, 4, "fishRaw");
    reg(fishCooked, new FishItem(n(350), 5, false, 0.6f), "fish_cooked", 0, 4, "fishCooked");
    reg(dyePowder, new DyePowderItem(n(351)), "dye_powder", 0, 4, "dyePowder");
    reg(bone, new Item(n(352)), "bone", 0, 4, "bone").setHandEquipped();
    reg(sugar, new Item(n(353)), "sugar", 0, 4, "sugar").setHandEquipped();
    reg(cake, new TilePlanterItem(n(354), tile(92)), "cake", 0, 2, "cake").setMaxStackSize(1);
    reg(bed, new BedItem(n(355)), "bed", 0, 2, "bed").setMaxStackSize(1);
    reg(cookie, new FoodItem(n(357), 2, false, 0.6f), "cookie", 0, 4, "cookie");
    // ShearsItem sets neither limit in its constructor, so both come from this line. Its mineBlock
    // then applies one point of wear for each tile on its list.
    reg(shears, new ShearsItem(n(359)), "shears", 0, 3, "shears").setMaxStackSize(1).setMaxDamage(238);
    reg(melon, new FoodItem(n(360), 2, false, 0.6f), "melon", 0, 2, "melon");
    // Description ids follow no single pattern: seeds_pumpkin here, netherStalkSeeds for
    // netherWart and netherquartz for netherQuartz. Copy them as they are, as they cannot be
    // worked out from the pointer names.
    reg(seedsPumpkin, new SeedItem(n(361), tileId(104), tileId(60)), "seeds_pumpkin", 0, 4, "seeds_pumpkin");
    reg(seedsMelon, new SeedItem(n(362), tileId(105), tileId(60)), "seeds_melon", 0, 4, "seeds_melon");
    reg(beefRaw, new FoodItem(n(363), 3, true, 0.3f), "beef_raw", 0, 4, "beefRaw");
    reg(beefCooked, new FoodItem(n(364), 8, true, 0.8f), "beef_cooked", 0, 4, "beefCooked");
    reg(chickenRaw, new FoodItem(n(365), 2, true, 0.3f), "chicken_raw", 0, 4, "chickenRaw")
        .setEatEffect(MobEffect::kHunger, 30, 0, 0.3f);
    reg(chickenCooked, new FoodItem(n(366), 6, true, 0.6f), "chicken_cooked", 0, 4, "chickenCooked");
    reg(rottenFlesh, new FoodItem(n(367), 4, false, 0.1f), "rotten_flesh", 0, 4, "rottenFlesh")
        .setEatEffect(MobEffect::kHunger, 30, 0, 0.8f);
    reg(blazeRod, new Item(n(369)), "blaze_rod", 0, 4, "blazeRod");
    reg(ghastTear, new Item(n(370)), "ghast_tear", 0, 4, "ghastTear");
    reg(goldNugget, new Item(n(371)), "gold_nugget", 0, 4, "goldNugget");
    // The one seed here with a soil other than tile 60: tile 115 is planted on tile 88.
    reg(netherWart, new SeedItem(n(372), tileId(115), tileId(88)), "nether_wart", 0, 4, "netherStalkSeeds");
    // The icon set here does not reach the result of PotionItem::getIcon, which picks from the
    // pictures filled in by the constructor. The same holds for the spawn egg below.
    reg(potion, new PotionItem(n(373)), "potion_overlay", 0, 4, "potion");
    // PotionItem hands back an empty bottle by the number 374 and not through this pointer, so the
    // id of this item must stay equal to PotionItem::kGlassBottleId.
    reg(glassBottle, new BottleItem(), "potion_bottle_empty", 0, 4, "glassBottle");
    reg(spiderEye, new FoodItem(n(375), 2, false, 0.8f), "spider_eye", 0, 4, "spiderEye")
        .setEatEffect(MobEffect::kPoison, 5, 0, 1.0f);
    reg(fermentedSpiderEye, new Item(n(376)), "spider_eye_fermented", 0, 4, "fermentedSpiderEye");
    reg(blazePowder, new Item(n(377)), "blaze_powder", 0, 4, "blazePowder");
    reg(magmaCream, new Item(n(378)), "magma_cream", 0, 4, "magmaCream");
    reg(brewingStand, new TilePlanterItem(n(379), tile(117)), "brewing_stand", 0, 2, "brewingStand");
    reg(speckledMelon, new Item(n(382)), "melon_speckled", 0, 4, "speckledMelon");
    // A single item stands for the eggs of all mobs; the aux value of the stack tells them apart.
    reg(monsterPlacer, new MonsterPlacerItem(n(383)), "spawn_egg", 0, 3, "monsterPlacer");
    reg(expBottle, new ExperiencePotionItem(), "experience_bottle", 0, 4, "expBottle");
    reg(emerald, new Item(n(388)), "emerald", 0, 4, "emerald");
    reg(flowerPot, new TilePlanterItem(n(390), tile(140)), "flower_pot", 0, 2, "flowerPot");
    // For an item that is both food and seed, the crop and soil stand between the two food
    // numbers, unlike the argument order of FoodItem.
    reg(carrots, new SeedFoodItem(n(391), 3, tileId(141), tileId(60), 0.6f), "carrot", 0, 4, "carrots");
    reg(potato, new SeedFoodItem(n(392), 1, tileId(142), tileId(60), 0.3f), "potato", 0, 4, "potato");
    reg(potatoBaked, new FoodItem(n(393), 5, false, 0.6f), "potato_baked", 0, 4, "potatoBaked");
    reg(potatoPoisonous, new FoodItem(n(394), 2, false, 0.3f), "potato_poisonous", 0, 4, "potatoPoisonous")
        .setEatEffect(MobEffect::kPoison, 5, 0, 0.6f);
    reg(carrotGolden, new FoodItem(n(396), 6, false, 1.2f), "carrot_golden", 0, 4, "carrotGolden");
    reg(skull, new SkullItem(n(397)), "skull_skeleton", 0, 2, "skull");
    reg(pumpkinPie, new FoodItem(n(400), 8, false, 0.3f), "pumpkin_pie", 0, 4, "pumpkinPie");
    reg(enchantedBook, new EnchantedBookItem(n(403)), "book_enchanted", 0, 4, "enchantedBook");
    reg(netherbrick, new Item(n(405)), "netherbrick", 0, 4, "netherbrick");
    reg(netherQuartz, new Item(n(406)), "quartz", 0, 4, "netherquartz");
    reg(rabbitFoot, new Item(n(414)), "rabbit_foot", 0, 4, "rabbitFoot");
    // Shares the description id potion with item 373, so that id alone does not identify one item.
    reg(splashPotion, new SplashPotionItem(n(438)), "potion_bottle_splash", 0, 4, "potion");
    reg(beetroot, new FoodItem(n(457), 1, false, 0.6f), "beetroot", 0, 4, "beetroot");
    reg(seedsBeetroot, new SeedItem(n(458), tileId(244), tileId(60)), "seeds_beetroot", 0, 4,
        "seeds_beetroot");
    reg(beetrootSoup, new BowlFoodItem(n(459), 8), "beetroot_soup", 0, 4, "beetrootSoup");

    // Comes after the last registration, so that the catalogue can use any pointer assigned above.
    // The early return at the top also keeps it from being filled a second time.
    initCreativeItems();
}
