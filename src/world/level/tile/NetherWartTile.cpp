/*
 * Grows a plant by raising its data on random ticks, shows four stages with three textures and
 * drops its own item when broken. canSurvive passes the tile below to canStandOn, so the ground
 * rule lives in one place. The general resource methods answer with nothing, because
 * spawnResources makes the whole drop itself.
 */
#include "world/level/tile/NetherWartTile.h"

#include "util/Random.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

namespace {

constexpr int kNetherWartItemId = 372;
constexpr TileID kSoulSand = 88;

} // namespace

NetherWartTile::NetherWartTile(const std::string& textureName)
    : BushTile(115, textureName, *Material::plant) {
    for (int i = 0; i < 3; ++i) {
        stageTextures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet(textureName, i);
    }
    shouldTick[this->id] = 1;
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.25f, 1.0f);
}

const TextureUVSet& NetherWartTile::getTexture(int8_t, int data) const {
    if (data <= 0) {
        return stageTextures[0];
    }
    // Stages 1 and 2 share the middle texture; stage 3 and anything above it use the last.
    return data < 3 ? stageTextures[1] : stageTextures[2];
}

void NetherWartTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    const int data = region.getData(x, y, z);
    // The cap is tested first, so a grown plant draws no random number and its data never passes 3
    // here.
    if (data < 3 && random._genRandInt32() % 10u == 0) {
        region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data + 1)), kUpdateListeners);
    }
    // Runs on every tick, whether or not the plant has just grown or is already full.
    dropIfUnsupported(region, x, y, z);
}

bool NetherWartTile::canSurvive(TileSource& region, int x, int y, int z) const {
    return canStandOn(region.getTile(x, y - 1, z));
}

bool NetherWartTile::canStandOn(TileID below) const {
    return below == kSoulSand;
}

int NetherWartTile::getResource(Random&, int, int) const {
    return -1;
}

int NetherWartTile::getResourceCount(Random&, int, int) const {
    return 0;
}

void NetherWartTile::spawnResources(TileSource& region, int x, int y, int z, int data, float, int) const {
    if (region.level->isClientSide()) {
        return;
    }
    int count = 1;
    if (data >= 3) {
        // The remainder 0 to 2 plus 2 gives 2 to 4 items; data below 3 keeps the single one.
        count = 2 + static_cast<int>(region.level->random._genRandInt32() % 3u);
    }
    const Item* wart = Item::items[kNetherWartItemId];
    // With no item registered under that id the loop never starts, so nothing drops and nothing is
    // dereferenced.
    for (int i = 0; i < count && wart != nullptr; ++i) {
        popResource(region, x, y, z, ItemInstance(*wart, 1, 0));
    }
}
