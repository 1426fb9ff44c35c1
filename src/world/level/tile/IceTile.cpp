/*
 * Turns ice into water, by block light on a tick or by a player breaking it. Both paths test first
 * for a dimension that evaporates water, where the tile just becomes air, and only then call
 * spawnResources and place the water.
 */
#include "world/level/tile/IceTile.h"

#include "world/entity/player/Player.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

namespace {

constexpr TileID kFlowingWater = 8;
constexpr TileID kStillWater = 9;

} // namespace

IceTile::IceTile(int id, const std::string& textureName, bool packed)
    : Tile(id, textureName, *Material::ice) {
    friction = 0.98f;
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    // Packed ice asks for no ticks, so tick does not melt it; playerDestroy makes no such split
    // and treats both kinds alike.
    shouldTick[this->id] = packed ? 0 : 1;
}

int IceTile::getResourceCount(Random&, int, int) const {
    return 0;
}

void IceTile::tick(TileSource& region, int x, int y, int z, Random&) const {
    const int light = region.getBrightness(LightLayer::Block, TilePos(x, y, z));
    // The tile's own light block lowers the limit: were it 3, light 9 would melt the ice and light
    // 8 would not.
    if (light <= 11 - static_cast<int>(lightBlock[id])) {
        return;
    }
    if (region.dimension->evaporatesWater) {
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
        return;
    }
    spawnResources(region, x, y, z, region.getData(x, y, z), 1.0f, 0);
    region.setTileAndData(x, y, z, FullTile(kStillWater, 0), kUpdateAll);
}

void IceTile::playerDestroy(Player& player, int x, int y, int z, int data) const {
    player.addExhaustion(0.025f);
    // Exhaustion is charged even when the player has no region.
    if (player.region == nullptr) {
        return;
    }
    TileSource& region = *player.region;
    if (region.dimension->evaporatesWater) {
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
        return;
    }
    spawnResources(region, x, y, z, data, 1.0f, 0);
    const Material& below = region.getMaterial(x, y - 1, z);
    // With nothing solid or liquid beneath, this method writes no tile at all.
    if (below.blocksMotion || below.liquid) {
        region.setTileAndData(x, y, z, FullTile(kFlowingWater, 0), kUpdateAll);
    }
}
