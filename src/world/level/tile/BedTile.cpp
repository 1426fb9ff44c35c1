#include "world/level/tile/BedTile.h"

#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"

namespace {

// The face of the bed's own frame that a world face shows, by direction.
constexpr int8_t kRelativeFace[4][6] = {
    {0, 1, 3, 2, 5, 4},
    {0, 1, 5, 4, 2, 3},
    {0, 1, 2, 3, 4, 5},
    {0, 1, 4, 5, 3, 2},
};

} // namespace

BedTile::BedTile() : DirectionalTile(26, *Material::bed) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.5625f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("bed", i);
    }
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 0;
    renderShape = 14;
}

void BedTile::markOccupied(TileSource& region, int x, int y, int z, bool occupied) {
    const FullTile there = region.getTileAndData(x, y, z);
    const int data = occupied ? there.data | 4 : there.data & ~4;
    region.setTileAndData(x, y, z, FullTile(there.id, static_cast<uint8_t>(data)), kUpdateListeners);
}

bool BedTile::findWakeUpSpot(TileSource& region, int x, int y, int z, TilePos& out) {
    const TilePos back = headOffset(region.getData(x, y, z));
    for (int step = 0; step <= 1; ++step) {
        const int cx = x - back.x * step;
        const int cz = z - back.z * step;
        for (int i = cx - 1; i <= cx + 1; ++i) {
            for (int j = cz - 1; j <= cz + 1; ++j) {
                const TileID floor = region.getTile(i, y - 1, j);
                const Tile* tile = tiles[floor];
                if (floor != 0 && tile != nullptr && !tile->material->liquid &&
                    tile->material->blocksMotion && solid[floor] != 0 && region.getTile(i, y, j) == 0 &&
                    region.getTile(i, y + 1, j) == 0) {
                    out = TilePos(i, y, j);
                    return true;
                }
            }
        }
    }
    return false;
}

const TextureUVSet& BedTile::getTexture(int8_t face, int data) const {
    if (face == 0) {
        const Tile* planks = tiles[5];
        return planks != nullptr ? planks->getTexture(face) : texture;
    }
    const int relative = face >= 0 && face < 6 ? kRelativeFace[data & 3][face] : face;
    if (isHead(data)) {
        return textures[relative == 2 ? 4 : (relative == 4 || relative == 5 ? 5 : 3)];
    }
    return textures[relative == 3 ? 1 : (relative == 4 || relative == 5 ? 2 : 0)];
}

std::vector<TextureUVSet> BedTile::getTextureList() const {
    return {textures[1], textures[2], textures[5], textures[4]};
}

void BedTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    const int data = region.getData(x, y, z);
    const TilePos pos(x, y, z);
    if (isHead(data)) {
        const TilePos foot = pos - headOffset(data);
        if (region.getTile(foot) != id) {
            region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
        }
        return;
    }
    const TilePos head = pos + headOffset(data);
    if (region.getTile(head) != id) {
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
        if (!region.level->isClientSide()) {
            popResource(region, x, y, z, ItemInstance(kBedItem, 1, 0));
        }
    }
}

bool BedTile::getSecondPart(TileSource& region, const TilePos& pos, TilePos& out) const {
    const int data = region.getData(pos);
    out = isHead(data) ? pos - headOffset(data) : pos + headOffset(data);
    return true;
}

int BedTile::getResource(Random&, int data, int) const {
    return isHead(data) ? 0 : kBedItem;
}

void BedTile::spawnResources(TileSource& region, int x, int y, int z, int data, float, int) const {
    if (!isHead(data)) {
        popResource(region, x, y, z, ItemInstance(kBedItem, 1, 0));
    }
}

bool BedTile::use(Player& player, int x, int y, int z) const {
    if (player.region == nullptr || player.region->level->isClientSide()) {
        return true;
    }
    TileSource& region = *player.region;
    TilePos head(x, y, z);
    int data = region.getData(head);
    if (!isHead(data)) {
        head = head + headOffset(data);
        if (region.getTile(head) != id) {
            return true;
        }
        data = region.getData(head);
    }
    if (!region.dimension->allowsSleeping() || region.getBiome(head).id == BiomeId::kHell) {
        _explode(region, head, data);
        return true;
    }
    if ((data & 4) != 0) {
        for (const std::unique_ptr<Player>& other : region.level->players) {
            if (other->isSleeping() && other->bedPosition == head) {
                other->displayClientMessage("%tile.bed.occupied");
                return true;
            }
        }
        markOccupied(region, head.x, head.y, head.z, false);
    }
    switch (player.startSleepInBed(head.x, head.y, head.z)) {
    case SleepStatus::Ok: markOccupied(region, head.x, head.y, head.z, true); break;
    case SleepStatus::NoSleep: player.displayClientMessage("%tile.bed.noSleep"); break;
    case SleepStatus::NotSafe: player.displayClientMessage("%tile.bed.notSafe"); break;
    default: break;
    }
    return true;
}

void BedTile::_explode(TileSource& region, const TilePos& head, int data) const {
    region.setTileAndData(head.x, head.y, head.z, FullTile::AIR, kUpdateAll);
    const TilePos beyond = head + headOffset(data);
    if (region.getTile(beyond) == id) {
        region.setTileAndData(beyond.x, beyond.y, beyond.z, FullTile::AIR, kUpdateAll);
    }
    const Vec3 centre = beyond.center();
    region.level->explode(region, nullptr, centre.x, centre.y, centre.z, 5.0f, true);
}
