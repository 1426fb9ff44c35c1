/*
 * Grows saplings into trees, by random tick in two stages or at once by fertilizer. tick first
 * sets the ready bit and on a later success calls growTree, which onFertilized calls directly.
 * growTree picks the feature by wood type, asks _findSquare for a 2 by 2 group where the type has
 * a large tree, clears the cells and places the tree, putting the saplings back if that fails.
 * Wood type and ready bit share one data value, so code that wants the type masks it with 7.
 */
#include "world/level/tile/Sapling.h"

#include "Core/Resources/I18n.h"
#include "util/Random.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/BirchFeature.h"
#include "world/level/levelgen/feature/FancyTreeFeature.h"
#include "world/level/levelgen/feature/MegaJungleTreeFeature.h"
#include "world/level/levelgen/feature/MegaPineTreeFeature.h"
#include "world/level/levelgen/feature/OakFeature.h"
#include "world/level/levelgen/feature/RoofTreeFeature.h"
#include "world/level/levelgen/feature/SavannaTreeFeature.h"
#include "world/level/levelgen/feature/SpruceFeature.h"
#include "world/level/levelgen/feature/TreeFeature.h"
#include "world/level/tile/TileVariantNames.h"

#include <memory>

namespace {

// The texture of each wood type.
constexpr size_t kTextureOfType[8] = {0, 2, 1, 3, 4, 5, 0, 0};

} // namespace

Sapling::Sapling(const std::string& textureName) : BushTile(6, textureName, *Material::plant) {
    for (int i = 0; i < 6; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet(textureName, i);
    }
    setVisualShape(0.1f, 0.0f, 0.1f, 0.9f, 0.8f, 0.9f);
    renderLayer = 0;
    renderShape = 65;
}

bool Sapling::onFertilized(TileSource& region, int x, int y, int z) const {
    growTree(region, x, y, z, region.level->random);
    return true;
}

const TextureUVSet& Sapling::getTexture(int8_t, int data) const {
    // The mask keeps the index inside the table and drops the ready bit. Spruce (1) and birch (2)
    // are swapped there: a ready birch has data 10, masked to 2, and shows texture 1.
    return textures[kTextureOfType[data & 7]];
}

void Sapling::tick(TileSource& region, int x, int y, int z, Random& random) const {
    // The client leaves before the support check, which therefore runs on the host only.
    if (region.level->isClientSide() || !_staysAfterSupportCheck(region, x, y, z)) {
        return;
    }
    // Light is read in the cell above the sapling. The random number is drawn only when that light
    // suffices, so dark saplings do not advance the generator.
    if (region.getRawBrightness(TilePos(x, y + 1, z), true) < kBrightnessMax - 6 ||
        random._genRandInt32() % 7u != 0) {
        return;
    }
    const int data = region.getData(x, y, z);
    if ((data & kReadyBit) == 0) {
        // The type bits are kept: birch data 2 becomes 10.
        region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data | kReadyBit)),
                              kUpdateNotOnClient);
    } else {
        growTree(region, x, y, z, random);
    }
}

std::string Sapling::getName(const ItemInstance* stack) const {
    const int aux = stack != nullptr ? stack->aux & 7 : 0;
    return I18n::get(descriptionId + "." + TileVariantNames::get(TileVariantNames::WOOD, aux) + ".name");
}

int Sapling::getSpawnResourcesAuxValue(int data) const {
    return data & 7;
}

// Each candidate offset names the square's low corner, and the four cells from there to +1 on both
// axes must match. For a sapling at (5, 5) in a square over x 4 to 5 and z 5 to 6, the result is
// (-1, 0). Ready bits may differ between the four. On false dx and dz keep the caller's values.
bool Sapling::_findSquare(TileSource& region, int x, int y, int z, int type, int& dx, int& dz) const {
    static constexpr int kCorners[4][2] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};
    const auto isType = [&](int cx, int cz) {
        const FullTile there = region.getTileAndData(TilePos(cx, y, cz));
        return there.id == id && (there.data & 7) == type;
    };
    for (const auto& [ox, oz] : kCorners) {
        const int cx = x + ox;
        const int cz = z + oz;
        if (isType(cx, cz) && isType(cx + 1, cz) && isType(cx, cz + 1) && isType(cx + 1, cz + 1)) {
            dx = ox;
            dz = oz;
            return true;
        }
    }
    return false;
}

void Sapling::growTree(TileSource& region, int x, int y, int z, Random& random) const {
    if (region.level->isClientSide()) {
        return;
    }
    // Read before the cells are cleared, since the type is needed again to restore the saplings.
    const int type = region.getData(x, y, z) & 7;
    int dx = 0;
    int dz = 0;
    bool square = false;
    std::unique_ptr<Feature> feature;
    switch (type) {
    case 0:
        if (random._genRandInt32() % 10u == 0) {
            feature = std::make_unique<FancyTreeFeature>(false);
        } else {
            feature = std::make_unique<OakFeature>(true);
        }
        break;
    case 1:
        square = _findSquare(region, x, y, z, type, dx, dz);
        if (square) {
            feature = std::make_unique<MegaPineTreeFeature>(true, true);
        } else {
            feature = std::make_unique<SpruceFeature>(true);
        }
        break;
    case 2: feature = std::make_unique<BirchFeature>(true, false); break;
    case 3:
        square = _findSquare(region, x, y, z, type, dx, dz);
        if (square) {
            feature = std::make_unique<MegaJungleTreeFeature>(true, 10, 20, 3, 3);
        } else {
            feature = std::make_unique<TreeFeature>(true, 3, 3, false);
        }
        break;
    case 4: feature = std::make_unique<SavannaTreeFeature>(true); break;
    case 5:
        square = _findSquare(region, x, y, z, type, dx, dz);
        if (!square) {
            // A lone dark oak leaves before anything is changed and keeps its ready bit, so later
            // ticks can try again.
            return;
        }
        feature = std::make_unique<RoofTreeFeature>(true);
        break;
    default: feature = std::make_unique<OakFeature>(true); break;
    }

    const int cells = square ? 2 : 1;
    const auto setCells = [&](FullTile tile) {
        for (int i = 0; i < cells; ++i) {
            for (int j = 0; j < cells; ++j) {
                region.setTileAndData(x + dx + i, y, z + dz + j, tile, kUpdateNotOnClient);
            }
        }
    };
    // The saplings go first, so the feature meets air in the cells where the trunk is to stand.
    setCells(FullTile::AIR);
    if (!feature->place(region, x + dx, y, z + dz, random)) {
        // Writing the bare type drops the ready bit, so a sapling must pass its first stage again
        // before a tick retries. One value serves all four cells because _findSquare accepted a
        // single type.
        setCells(FullTile(id, static_cast<uint8_t>(type)));
    }
}
