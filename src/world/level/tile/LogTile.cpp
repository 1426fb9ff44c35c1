/*
 * Chooses a log's textures and drop value by its wood type and has nearby leaves checked when it
 * is removed.
 */
#include "world/level/tile/LogTile.h"

#include "world/level/tile/LeafTile.h"

LogTile::LogTile(int id) : RotatedPillarTile(id, *Material::wood) {}

const TextureUVSet& LogTile::getAxisTexture(int faceKind, int data) const {
    static const TextureUVSet kNone;
    const std::vector<TextureUVSet>& list = faceKind < 2 ? endTextures : sideTextures;
    if (list.empty()) {
        return kNone;
    }
    // The mask strips the higher data bits, so data 6 selects type 2.
    const size_t type = static_cast<size_t>(data & 3);
    return type < list.size() ? list[type] : list[0];
}

int LogTile::getSpawnResourcesAuxValue(int data) const {
    return data & 3;
}

void LogTile::onRemove(TileSource& region, int x, int y, int z) const {
    LeafTile::markNearbyLeavesForCheck(region, TilePos(x, y, z));
}
