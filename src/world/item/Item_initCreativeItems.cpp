// The creative catalogue: the stacks a creative player can take, in the
// order the creative inventory shows them within each tab.
#include "world/item/Item.h"

#include "world/item/FishType.h"
#include "world/item/ItemInstance.h"
#include "world/item/alchemy/Potion.h"
#include "world/level/tile/Tile.h"

#include <array>
#include <initializer_list>

namespace {

// Each id must already have a registered tile, since the table entry is dereferenced unchecked;
// the same holds for the two tile helpers below.
void addTiles(std::initializer_list<int> ids, int aux = 0) {
    for (int id : ids) {
        Item::addCreativeItem(*Tile::tiles[static_cast<size_t>(id)], aux);
    }
}

// Adds variants in exactly the order given, for tiles whose catalogue order is not ascending or
// skips values.
void addTileRun(int id, std::initializer_list<int> auxValues) {
    for (int aux : auxValues) {
        Item::addCreativeItem(*Tile::tiles[static_cast<size_t>(id)], aux);
    }
}

// Both ends are included: first 0 and last 3 add four stacks.
void addTileRange(int id, int first, int last) {
    for (int aux = first; aux <= last; ++aux) {
        Item::addCreativeItem(*Tile::tiles[static_cast<size_t>(id)], aux);
    }
}

// The pointers are read when the list is built and dereferenced here, so the items must exist
// before the catalogue is made.
void addItems(std::initializer_list<const Item*> items) {
    for (const Item* item : items) {
        Item::addCreativeItem(*item, 0);
    }
}

void addItemRange(const Item& item, int first, int last) {
    for (int aux = first; aux <= last; ++aux) {
        Item::addCreativeItem(item, aux);
    }
}

// Wool, carpet and dye, read three times.
constexpr std::array<int32_t, 16> kColorOrder = {0, 8, 7, 15, 12, 14, 1, 4, 5, 13, 9, 3, 11, 10, 2, 6};

// The entity save ids the spawn eggs offer.
constexpr std::array<int, 22> kSpawnEggs = {15, 10, 11, 12, 13, 14, 22, 16, 19, 33, 38,
                                            39, 34, 37, 35, 32, 36, 17, 40, 42, 41, 43};

} // namespace

void Item::addCreativeItem(const Tile& tile, int aux) {
    // Builds the stack in place from the tile's id, so its item pointer is whatever the item table
    // holds for that id at this moment.
    creativeItems.emplace_back(tile, 1, aux);
}

void Item::addCreativeItem(const Item& item, int aux) {
    creativeItems.emplace_back(item, 1, aux);
}

// Appends stack after stack, so the order of the calls is the order of the catalogue, and moving a
// line moves its entries. Tiles, items, fish types and potions must all be set up first, because
// their tables and pointers are read directly.
void Item::initCreativeItems() {
    // Makes a second call rebuild the catalogue instead of doubling it.
    creativeItems.clear();
    addTiles({66, 27, 4});
    addTileRange(98, 0, 3);
    addTiles({48});
    addTileRange(5, 0, 5);
    addTiles({45});
    addTileRange(1, 0, 6);
    addTiles({3, 243, 2, 110, 82, 172});
    addTileRange(159, 0, 15);
    addTileRange(24, 0, 2);
    addTileRange(12, 0, 1);
    addTiles({13});
    addTileRange(139, 0, 1);
    addTileRange(17, 0, 3);
    addTileRange(162, 0, 1);
    addTiles({112, 87, 88, 7, 67, 53, 134, 135, 136, 163, 164, 108, 128, 109, 114, 156});
    // The stone slabs stand in two runs, the water lily and the wood slabs
    // between them.
    addTileRun(44, {0, 3});
    addTiles({111});
    addTileRange(158, 0, 5);
    // With the run above this offers variants 0, 1, 3, 4, 5 and 6 of the slab; 2 is left out.
    addTileRun(44, {4, 1, 5, 6});
    addTileRun(155, {0, 2, 1});
    addTiles({16,  15, 14, 56, 21, 73, 129, 41,  42, 57, 22, 173, 133,
              152, 49, 79, 80, 78, 20, 89,  106, 65, 19, 50, 102});
    addCreativeItem(*bucket, 0);
    addCreativeItem(*bucket, 1);
    // A bucket's aux names its content by tile id. The lava bucket has to come out as
    // ItemInstance::kLavaBucketAux, or useAsFuel would not hand back an empty bucket.
    addCreativeItem(*bucket, Tile::flowingWater->id);
    addCreativeItem(*bucket, Tile::flowingLava->id);
    addItems({doorOak});
    addTiles({96});
    addTileRange(85, 0, 5);
    addTiles({113, 107, 183, 184, 185, 187, 186, 101});
    addItems({bed});
    addTiles({47});
    addItems({painting});
    addTiles({58, 245, 54, 61});
    addItems({brewingStand});
    addTiles({46, 121, 120});
    addTileRun(145, {0, 4, 8});
    addTiles({37});
    addTileRange(38, 0, 8);
    addTileRange(175, 0, 5);
    addTiles({39, 40});
    addTileRun(99, {14});
    addTileRun(100, {14});
    // Tile 99 comes in two parts around tile 100: variant 14 of both first, then 0 and 15 of this
    // one.
    addTileRun(99, {0, 15});
    addTiles({81, 103, 86, 91, 30, 170});
    addItems({reeds, wheat});
    addTileRun(31, {1, 2});
    addTiles({32});
    addTileRange(6, 0, 5);
    addTileRange(18, 0, 3);
    addTileRange(161, 0, 1);
    addItems({seeds, seedsPumpkin, seedsMelon, carrots, potato, seedsBeetroot, cake, egg, magmaCream,
              blazeRod, apple});
    addItemRange(*appleGold, 0, 1);
    addItems({carrotGolden, speckledMelon, rabbitFoot, ghastTear, slimeball, blazePowder, netherWart, sulphur,
              redstone, yellowDust, spiderEye, fermentedSpiderEye, potatoPoisonous});
    addItemRange(*skull, 0, 4);
    addItems({bow, fishingRod, flintAndSteel, shears, sign, clock, compass, minecart});
    addItemRange(*boat, 0, 5);
    addItems({flowerPot, bone, beefRaw, bowl});
    // The fish type's id is the aux of the raw and the cooked item alike. All raw fish come first,
    // then the cooked form of those types that have one.
    for (const FishType& type : FishType::types) {
        addCreativeItem(*fishRaw, type.id);
    }
    for (const FishType& type : FishType::types) {
        if (type.cookable) {
            addCreativeItem(*fishCooked, type.id);
        }
    }
    for (int entity : kSpawnEggs) {
        // The egg's aux carries the entity id, so the one item covers every entity in the list.
        addCreativeItem(*monsterPlacer, entity);
    }
    addItems({expBottle});
    // Sword, hoe, shovel, pickaxe, axe; the stone tools sword, shovel, hoe,
    // pickaxe, axe.
    addItems({swordIron, hoeIron, shovelIron, pickaxeIron, hatchetIron});
    addItems({swordDiamond, hoeDiamond, shovelDiamond, pickaxeDiamond, hatchetDiamond});
    addItems({swordGold, hoeGold, shovelGold, pickaxeGold, hatchetGold});
    addItems({swordStone, shovelStone, hoeStone, pickaxeStone, hatchetStone});
    addItems({swordWood, hoeWood, shovelWood, pickaxeWood, hatchetWood});
    addItems({snowball});
    addTiles({52});
    // Three separate passes keep the colours of one kind together; a single loop adding wool,
    // carpet and dye would interleave them.
    for (int32_t color : kColorOrder) {
        addTileRun(35, {color});
    }
    for (int32_t color : kColorOrder) {
        addTileRun(171, {color});
    }
    for (int32_t color : kColorOrder) {
        addCreativeItem(*dyePowder, color);
    }
    addItems({glassBottle});
    // Every potion in table order, drinkable then splash, up to the first
    // empty entry.
    for (const Item* bottle : {potion, splashPotion}) {
        // The break leaves only this inner loop, so splash potions still get their pass and stop
        // at the same entry as the drinkable ones. The aux is the potion's own id, not its
        // position in the table.
        for (const auto& entry : Potion::potions) {
            if (entry == nullptr) {
                break;
            }
            addCreativeItem(*bottle, entry->id);
        }
    }
}
