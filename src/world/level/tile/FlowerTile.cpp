/*
 * Backs two flower tiles with one class: the type fixed at construction picks the texture slot and
 * the block of names, and the tile data picks the kind within it. Spreading borrows the random
 * walk of GrassTile and draws from the level's random.
 */
#include "world/level/tile/FlowerTile.h"

#include "Core/Resources/I18n.h"
#include "util/Random.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/GrassTile.h"

#include <string>

namespace {

// By type * 9 + kind.
const std::array<std::string, 18> kKindNames = {
    "dandelion",  "",          "",          "",         "",
    "",           "",          "",          "",         "poppy",
    "blueOrchid", "allium",    "houstonia", "tulipRed", "tulipOrange",
    "tulipWhite", "tulipPink", "oxeyeDaisy"};

} // namespace

FlowerTile::FlowerTile(int id, int type) : BushTile(id, "stone", *Material::plant), type(type) {
    renderLayer = 0;
    renderShape = 65;
    textures[type == 0 ? 0 : 1] = _getTextureItem(type == 0 ? "flower1" : "flower2");
}

const TextureUVSet& FlowerTile::getTexture(int8_t, int data) const {
    return textures[type == 0 ? 0 : 1].getUV(data);
}

std::string FlowerTile::getName(const ItemInstance* stack) const {
    int kind = stack != nullptr ? stack->aux : 0;
    // An aux outside 0 to 8 counts as kind 0, which keeps the index below inside the 18 names.
    if (kind < 0 || kind > 8) {
        kind = 0;
    }
    // Type 1 with aux 4 gives 9 + 4 = 13, tulipRed.
    const size_t index = static_cast<size_t>((type == 0 ? 0 : 9) + kind);
    return I18n::get(descriptionId + "." + kKindNames[index] + ".name");
}

int FlowerTile::getSpawnResourcesAuxValue(int data) const {
    return data;
}

bool FlowerTile::onFertilized(TileSource& region, int x, int y, int z) const {
    Random& random = region.level->random;
    const TileID other = id == 37 ? 38 : 37;
    // i / 16 is the walk length: 16 walks each of 1, 2 and 3 steps.
    for (int i = 16; i < 64; ++i) {
        TilePos pos(x, y + 1, z);
        if (!GrassTile::findPlantSpot(region, pos, i / 16) || region.getTile(pos) != 0) {
            continue;
        }
        const TileID flower = (random._genRandInt32() & 7u) != 0 ? id : other;
        const Tile* tile = tiles[flower];
        if (tile != nullptr && tile->canSurvive(region, pos.x, pos.y, pos.z)) {
            // Data 0 plants the first kind, dandelion or poppy, whatever kind was fertilized.
            region.setTileAndData(pos.x, pos.y, pos.z, FullTile(flower, 0), kUpdateAll);
        }
    }
    return true;
}
