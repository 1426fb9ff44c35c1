/*
 * Gives tall grass and fern their textures, tint, drops and growth into a double plant. The data
 * value picks the texture in the world and in the hand, while the tint is borrowed from the
 * registered grass tile. Breaking goes through playerDestroy, which handles shears itself and
 * leaves other cases to Tile, whose drop code then calls getResource.
 */
#include "world/level/tile/TallGrass.h"

#include "Core/Resources/I18n.h"
#include "util/Random.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/DoublePlantTile.h"

TallGrass::TallGrass(const std::string& textureName)
    : BushTile(31, textureName, *Material::replaceablePlant),
      grassTexture(_getTextureUVCoordinateSet("tallgrass", 0)),
      fernTexture(_getTextureUVCoordinateSet("tallgrass", 2)),
      carriedGrassTexture(_getTextureUVCoordinateSet("tallgrass", 3)),
      carriedFernTexture(_getTextureUVCoordinateSet("tallgrass", 4)),
      secondFernTexture(_getTextureUVCoordinateSet("tallgrass", 2)),
      secondCarriedFernTexture(_getTextureUVCoordinateSet("tallgrass", 4)) {
    setVisualShape(0.099999994f, 0.0f, 0.099999994f, 0.9f, 0.8f, 0.9f);
    canBeBuiltOver = true;
    renderLayer = 4;
    renderShape = 65;
}

bool TallGrass::onFertilized(TileSource& region, int x, int y, int z) const {
    const int data = region.getData(x, y, z);
    const TileID above = region.getTile(x, y + 1, z);
    // A tile with a nonzero id but the air material also counts as empty.
    if (above == 0 || &region.getMaterial(x, y + 1, z) == Material::air) {
        // The cast yields null for an empty slot or a tile of another class, and the growth is
        // then skipped.
        if (const auto* plant = dynamic_cast<const DoublePlantTile*>(tiles[DoublePlantTile::kId])) {
            // Odd data gives 2 and even data gives 3: for 1, ~1 & 1 is 0; for 2, ~2 & 1 is 1.
            plant->placeAt(region, TilePos(x, y, z), (~data & 1) | 2, 11);
        }
    }
    return region.level->random._genRandInt32() % 10u == 0;
}

const TextureUVSet& TallGrass::getTexture(int8_t, int data) const {
    switch (data) {
    case 1: return grassTexture;
    case 2: return fernTexture;
    case 3: return secondFernTexture;
    default: return texture;
    }
}

const TextureUVSet& TallGrass::getCarriedTexture(int8_t, int data) const {
    switch (data) {
    case 1: return carriedGrassTexture;
    case 2: return carriedFernTexture;
    case 3: return secondCarriedFernTexture;
    default: return texture;
    }
}

void TallGrass::onGraphicsModeChanged(bool isFancy, bool second) {
    fancy = isFancy;
    // Layer and shape follow `second` alone; isFancy is merely stored.
    renderLayer = second ? 0 : 4;
    renderShape = second ? 65 : 1;
}

int TallGrass::getResource(Random& random, int, int) const {
    // The low three bits are all zero in 1 of 8 draws; -1 makes Tile::spawnResources drop nothing.
    return (random._genRandInt32() & 7u) == 0 ? 295 : -1;
}

int TallGrass::getColor(TileSource& region, int x, int y, int z) const {
    // Until the grass tile is registered the result is -1, the same as Tile::getColor gives.
    return grass != nullptr ? grass->getColor(region, x, y, z) : -1;
}

int TallGrass::getColor(int data) const {
    return grass != nullptr ? grass->getColor(data) : -1;
}

void TallGrass::playerDestroy(Player& player, int x, int y, int z, int data) const {
    // Returning here bypasses Tile::playerDestroy, so shears give neither seeds nor the exhaustion
    // charged there. The data is kept as aux, so a fern drops as a fern.
    if (player.region != nullptr && !player.region->level->isClientSide() && _isHolding(player, kShearsId)) {
        popResource(*player.region, x, y, z, ItemInstance(id, 1, data));
        return;
    }
    Tile::playerDestroy(player, x, y, z, data);
}

bool TallGrass::canSurvive(TileSource& region, int x, int y, int z) const {
    return canStandOn(region.getTile(x, y - 1, z));
}

std::string TallGrass::getName(const ItemInstance* stack) const {
    // A missing stack gets the fern name, as does any aux other than 1.
    const bool grassy = stack != nullptr && stack->aux == 1;
    return I18n::get(descriptionId + (grassy ? ".grass.name" : ".fern.name"));
}
