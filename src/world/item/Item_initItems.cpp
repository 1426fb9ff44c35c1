// The item registry (ids 256 and above).
//
// Stand-in until the full registry is built: it registers the items that the
// crafting and smelting tables, the anvil and the enchanting table name, with
// their classes where those exist and need no food values (food items are
// plain items here), their icons, categories and description ids. An id the
// table holds already keeps its item. No creative catalogue yet.
#include "world/item/Item.h"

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
#include "world/item/FishingRodItem.h"
#include "world/item/FlintAndSteelItem.h"
#include "world/item/HangingEntityItem.h"
#include "world/item/HoeItem.h"
#include "world/item/SeedItem.h"
#include "world/item/ShearsItem.h"
#include "world/item/SignItem.h"
#include "world/item/TilePlanterItem.h"
#include "world/item/WeaponItem.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <array>
#include <utility>

namespace {

bool taken(int id) {
    return Item::items[static_cast<size_t>(id)] != nullptr;
}

// Registers under `id` (n = id - 256); the table owns it. Null where the
// table holds an item already.
template <class T, class... Args>
Item* make(int id, Args&&... args) {
    return taken(id) ? nullptr : new T(id - 256, std::forward<Args>(args)...);
}

// The classes whose constructor fixes the id, `id`.
template <class T>
Item* makeFixed(int id) {
    return taken(id) ? nullptr : new T();
}

// The icon, category and description id, and the stack size and maximum
// damage when given (0: the class's own).
void setUp(Item* item, const char* icon, int frame, int category, const char* name, int stack = 0,
           int damage = 0) {
    if (item == nullptr) {
        return;
    }
    item->setIcon(icon, frame);
    item->setCreativeCategory(category);
    item->setDescriptionId(name);
    if (stack != 0) {
        item->setMaxStackSize(stack);
    }
    if (damage != 0) {
        item->setMaxDamage(damage);
    }
}

const Tile& tile(int id) {
    return *Tile::tiles[static_cast<size_t>(id)];
}

} // namespace

void Item::initItems() {
    struct Tool {
        int shovel, pickaxe, hatchet, sword, hoe;
        const Tier* tier;
        int frame;
        const char* suffix;
    };
    const std::array<Tool, 5> tools = {{
        {269, 270, 271, 268, 290, &Tier::WOOD, 0, "Wood"},
        {273, 274, 275, 272, 291, &Tier::STONE, 1, "Stone"},
        {256, 257, 258, 267, 292, &Tier::IRON, 2, "Iron"},
        {277, 278, 279, 276, 293, &Tier::DIAMOND, 4, "Diamond"},
        {284, 285, 286, 283, 294, &Tier::GOLD, 3, "Gold"},
    }};
    for (const Tool& t : tools) {
        const std::string suffix = t.suffix;
        setUp(make<ShovelItem>(t.shovel, *t.tier), "shovel", t.frame, 3, ("shovel" + suffix).c_str());
        setUp(make<PickaxeItem>(t.pickaxe, *t.tier), "pickaxe", t.frame, 3, ("pickaxe" + suffix).c_str());
        setUp(make<HatchetItem>(t.hatchet, *t.tier), "axe", t.frame, 3, ("hatchet" + suffix).c_str());
        setUp(make<WeaponItem>(t.sword, *t.tier), "sword", t.frame, 3, ("sword" + suffix).c_str());
        setUp(make<HoeItem>(t.hoe, *t.tier), "hoe", t.frame, 3, ("hoe" + suffix).c_str());
    }
    setUp(make<FlintAndSteelItem>(259), "flint_and_steel", 0, 3, "flintAndSteel", 1);
    setUp(make<BowItem>(261), "bow_standby", 0, 3, "bow");
    setUp(makeFixed<CoalItem>(263), "coal", 0, 4, "coal");

    struct Plain {
        int id;
        const char* icon;
        int category;
        const char* name;
    };
    // Plain items, and the food items as plain items.
    const Plain plain[] = {
        {262, "arrow", 4, "arrow"},
        {264, "diamond", 4, "diamond"},
        {265, "iron_ingot", 4, "ingotIron"},
        {266, "gold_ingot", 4, "ingotGold"},
        {280, "stick", 4, "stick"},
        {281, "bowl", 4, "bowl"},
        {282, "mushroom_stew", 4, "mushroomStew"},
        {287, "string", 4, "string"},
        {288, "feather", 4, "feather"},
        {289, "gunpowder", 4, "sulphur"},
        {296, "wheat", 4, "wheat"},
        {297, "bread", 4, "bread"},
        {318, "flint", 3, "flint"},
        {319, "porkchop_raw", 4, "porkchopRaw"},
        {320, "porkchop_cooked", 4, "porkchopCooked"},
        {331, "redstone_dust", 3, "redstone"},
        {332, "snowball", 3, "snowball"},
        {334, "leather", 4, "leather"},
        {336, "brick", 4, "brick"},
        {337, "clay_ball", 4, "clay"},
        {339, "paper", 4, "paper"},
        {340, "book_normal", 4, "book"},
        {341, "slimeball", 4, "slimeball"},
        {344, "egg", 4, "egg"},
        {348, "glowstone_dust", 4, "yellowDust"},
        {349, "fish_raw", 4, "fishRaw"},
        {350, "fish_cooked", 4, "fishCooked"},
        {352, "bone", 4, "bone"},
        {353, "sugar", 4, "sugar"},
        {357, "cookie", 4, "cookie"},
        {360, "melon", 2, "melon"},
        {363, "beef_raw", 4, "beefRaw"},
        {364, "beef_cooked", 4, "beefCooked"},
        {365, "chicken_raw", 4, "chickenRaw"},
        {366, "chicken_cooked", 4, "chickenCooked"},
        {369, "blaze_rod", 4, "blazeRod"},
        {371, "gold_nugget", 4, "goldNugget"},
        {375, "spider_eye", 4, "spiderEye"},
        {376, "spider_eye_fermented", 4, "fermentedSpiderEye"},
        {377, "blaze_powder", 4, "blazePowder"},
        {378, "magma_cream", 4, "magmaCream"},
        {382, "melon_speckled", 4, "speckledMelon"},
        {388, "emerald", 4, "emerald"},
        {391, "carrot", 4, "carrots"},
        {392, "potato", 4, "potato"},
        {393, "potato_baked", 4, "potatoBaked"},
        {396, "carrot_golden", 4, "carrotGolden"},
        {400, "pumpkin_pie", 4, "pumpkinPie"},
        {403, "book_enchanted", 4, "enchantedBook"},
        {405, "netherbrick", 4, "netherbrick"},
        {406, "quartz", 4, "netherquartz"},
        {457, "beetroot", 4, "beetroot"},
        {459, "beetroot_soup", 4, "beetrootSoup"},
    };
    for (const Plain& p : plain) {
        Item* item = make<Item>(p.id);
        setUp(item, p.icon, 0, p.category, p.name);
        if (item != nullptr && (p.id == 280 || p.id == 352 || p.id == 353)) {
            item->setHandEquipped();
        }
    }

    // Armour: cloth, iron, diamond, gold; helmet, chestplate, leggings, boots.
    struct Armor {
        int firstId;
        const ArmorItem::ArmorMaterial* material;
        int renderIndex;
        int frame;
        const char* suffix;
    };
    const std::array<Armor, 4> armor = {{
        {298, &ArmorItem::cloth, 0, 0, "Cloth"},
        {306, &ArmorItem::iron, 2, 2, "Iron"},
        {310, &ArmorItem::diamond, 3, 4, "Diamond"},
        {314, &ArmorItem::gold, 4, 3, "Gold"},
    }};
    constexpr std::array<const char*, 4> pieces = {"helmet", "chestplate", "leggings", "boots"};
    for (const Armor& a : armor) {
        for (int slot = 0; slot < 4; ++slot) {
            const std::string name = std::string(pieces[static_cast<size_t>(slot)]) + a.suffix;
            setUp(make<ArmorItem>(a.firstId + slot, *a.material, a.renderIndex, slot),
                  pieces[static_cast<size_t>(slot)], a.frame, 3, name.c_str());
        }
    }

    setUp(make<HangingEntityItem>(321, 83), "painting", 0, 2, "painting");
    setUp(make<SignItem>(323), "sign", 0, 2, "sign", 16);
    setUp(make<DoorItem>(324, *Material::wood), "door_wood", 0, 2, "doorOak", 64, 64);
    setUp(make<BucketItem>(325), "bucket", 0, 3, "bucket");
    setUp(make<MinecartItem>(328), "minecart_normal", 0, 3, "minecart", 1);
    setUp(make<BoatItem>(333), "boat", 0, 3, "boat");
    setUp(make<TilePlanterItem>(338, tile(83)), "reeds", 0, 4, "reeds");
    setUp(makeFixed<CompassItem>(345), "compass_item", 0, 3, "compass");
    setUp(makeFixed<FishingRodItem>(346), "fishing_rod", 0, 3, "fishingRod");
    setUp(makeFixed<ClockItem>(347), "clock_item", 0, 3, "clock");
    setUp(make<DyePowderItem>(351), "dye_powder", 0, 4, "dyePowder");
    setUp(make<TilePlanterItem>(354, tile(92)), "cake", 0, 2, "cake", 1);
    setUp(make<BedItem>(355), "bed", 0, 2, "bed", 1);
    setUp(make<ShearsItem>(359), "shears", 0, 3, "shears", 1, 238);
    setUp(make<SeedItem>(361, 104, 60), "seeds_pumpkin", 0, 4, "seeds_pumpkin");
    setUp(make<SeedItem>(362, 105, 60), "seeds_melon", 0, 4, "seeds_melon");
    setUp(makeFixed<BottleItem>(374), "potion_bottle_empty", 0, 4, "glassBottle");
    setUp(make<TilePlanterItem>(379, tile(117)), "brewing_stand", 0, 2, "brewingStand");
    setUp(make<TilePlanterItem>(390, tile(140)), "flower_pot", 0, 2, "flowerPot");
}
