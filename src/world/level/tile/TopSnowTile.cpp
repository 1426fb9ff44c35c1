#include "world/level/tile/TopSnowTile.h"

#include "Core/Math/AABB.h"
#include "util/Random.h"
#include "world/entity/Entity.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/TileTickingQueue.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>

namespace {

constexpr TileID kSnowBlock = 80;
constexpr TileID kFire = 51;
constexpr int kSnowballId = 332;

int _layers(int data) {
    return (data & 7) + 1;
}

} // namespace

TopSnowTile::TopSnowTile(const std::string& textureName) : HeavyTile(kId, textureName, *Material::topSnow) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.125f, 1.0f);
    renderShape = 68;
    tileKind = kTileKindTopSnow;
    canBeBuiltOver = true;
    thickness = 0.13f;
    shouldTick[id] = 1;
    lightBlock[id] = kBrightnessMin;
    solid[id] = 0;
    isotropicFaces = 255;
}

std::unordered_set<TileID>& TopSnowTile::_recoverableTiles() {
    static std::unordered_set<TileID> tiles;
    return tiles;
}

void TopSnowTile::addRecoverableTile(TileID id) {
    _recoverableTiles().insert(id);
}

bool TopSnowTile::isRecoverableTile(const FullTile& tile) {
    return _recoverableTiles().contains(tile.id);
}

void TopSnowTile::clearRecoverableTiles() {
    _recoverableTiles().clear();
}

FullTile TopSnowTile::getRecoverableTile(TileSource& region, const TilePos& pos, int data) {
    if ((data & kCoveredBit) == 0 || pos.y < 0 || pos.y > 127) {
        return FullTile::AIR;
    }
    const LevelChunk* chunk = region.getChunk(ChunkPos(pos));
    if (chunk == nullptr) {
        return FullTile::AIR;
    }
    const uint16_t covered = chunk->getExtraData(ChunkTilePos(pos));
    if (covered == 0) {
        return FullTile::AIR;
    }
    return FullTile(static_cast<TileID>(covered & 0xFF), static_cast<uint8_t>(covered >> 8 & 15));
}

const AABB& TopSnowTile::getVisualShape(uint8_t data, AABB& buffer, bool) const {
    buffer.set(0.0f, 0.0f, 0.0f, 1.0f, static_cast<float>(_layers(data)) * 0.125f, 1.0f);
    return buffer;
}

bool TopSnowTile::getCollisionShape(AABB& out, Entity& entity, int x, int y, int z) const {
    const int layers = entity.region != nullptr ? _layers(entity.region->getData(x, y, z)) : 1;
    const float height = layers < 4 ? 0.0f : 0.5f;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    out.set(fx, fy, fz, fx + 1.0f, fy + height, fz + 1.0f);
    return true;
}

bool TopSnowTile::shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                                   const AABB& shape) const {
    if (face == 1) {
        return true;
    }
    if (&region.getMaterial(x, y, z) == material) {
        return false;
    }
    return Tile::shouldRenderFace(region, x, y, z, face, shape);
}

bool TopSnowTile::isPathfindable(Entity& entity, const TilePos& from, int x, int y, int z) const {
    if (entity.region == nullptr) {
        return false;
    }
    TileSource& region = *entity.region;
    const int layers = _layers(region.getData(x, y, z));
    if (layers == 8) {
        return false;
    }
    if (y <= from.y) {
        return true;
    }
    if (y - from.y >= 2) {
        return false;
    }
    if (layers < 4) {
        return true;
    }
    const TileID below = region.getTile(from);
    const Tile* tile = tiles[below];
    if (below == 0 || tile == nullptr) {
        return false;
    }
    AABB shape;
    tile->getCollisionShape(shape, entity, from.x, from.y, from.z);
    return static_cast<float>(layers) * 0.125f + static_cast<float>(y) - shape.max.y <= 1.0f;
}

bool TopSnowTile::mayPlace(TileSource& region, int x, int y, int z) const {
    const FullTile below = region.getTileAndData(TilePos(x, y - 1, z));
    if (below.id == id && (below.data & 7) == 7) {
        return true;
    }
    const Material& ground = region.getMaterial(x, y - 1, z);
    if ((below.id == 0 || solid[below.id] == 0) && &ground != Material::leaves && &ground != Material::ice) {
        return false;
    }
    return ground.blocksMotion;
}

bool TopSnowTile::tryToPlace(TileSource& region, const TilePos& pos, uint8_t data) const {
    const TileID there = region.getTile(pos);
    int layers = data + 1;
    if (there != 0 && there != id) {
        if (!mayPlace(region, pos.x, pos.y, pos.z)) {
            return Tile::tryToPlace(region, pos, data);
        }
        layers = (data & ~kCoveredBit) + 1;
    }
    TilePos at = pos;
    for (int i = 0; i < layers; ++i) {
        const FullTile here = region.getTileAndData(at);
        if (here.id != 0 && here.id != id && !isRecoverableTile(here) && at != pos) {
            break;
        }
        FullTile snow(id, buildData(region, at, 1, true));
        region.setTileAndData(at, snow, kUpdateAll);
        if ((snow.data & 7) == 7) {
            at = at.above();
        }
    }
    return true;
}

void TopSnowTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    const TileID above = region.getTile(x, y + 1, z);
    if (above == id || above == kSnowBlock) {
        return;
    }
    const TilePos pos(x, y, z);
    Level& level = *region.level;
    int melt = 0;
    if ((level.random._genRandInt32() & 15u) == 0) {
        const Biome& biome = region.getBiome(pos);
        if (!region.dimension->getWeather().isSnowingAt(pos) ||
            biome.getTemperature() > Weather::kSnowTemperature) {
            const int lasting = static_cast<int>(biome.getSnowAccumulation() * 8.0f);
            if (lasting <= 0 || Weather::countSnowLayers(region, pos, lasting) > lasting) {
                melt = 1;
            }
        }
    }
    const int light = region.getBrightness(LightLayer::Block, pos);
    if (light > 11) {
        melt = std::max(melt, std::min(light - 11, 8));
    }
    if (melt > 0) {
        const int data = region.getData(pos);
        if (melt >= _layers(data)) {
            FullTile left = getRecoverableTile(region, pos, data);
            region.setTileAndData(pos, left, kUpdateAll);
            return;
        }
        FullTile thinner(id, buildData(region, pos, -melt, true));
        region.setTileAndData(pos, thinner, kUpdateListeners);
    }
    if (region.getTile(x, y - 1, z) == 0 && !level.isClientSide()) {
        // The heavy tile's tick: the column falls when the tile below it is
        // free.
        HeavyTile::tick(region, x, y, z, random);
    }
}

FullTile TopSnowTile::playerWillDestroy(Player& player, int x, int y, int z, int data) const {
    return player.region != nullptr ? getRecoverableTile(*player.region, TilePos(x, y, z), data)
                                    : FullTile::AIR;
}

void TopSnowTile::neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const {
    if (nx != x || nz != z || ny >= y) {
        return;
    }
    const TilePos pos(x, y, z);
    TileTickingQueue* queue = region.getTickQueue(pos);
    if (queue != nullptr && !queue->isInstantTicking()) {
        queue->add(region, pos, id, 1);
    }
}

void TopSnowTile::onPlace(TileSource&, int, int, int) const {}

void TopSnowTile::onRemove(TileSource& region, int x, int y, int z) const {
    region.setExtraData(TilePos(x, y, z), 0);
}

int TopSnowTile::getResource(Random&, int, int) const {
    return kSnowballId;
}

int TopSnowTile::getResourceCount(Random&, int data, int) const {
    return std::max(1, _layers(data) >> 1);
}

int TopSnowTile::getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t, float, float, float,
                                       int itemData) const {
    if (placer.region == nullptr) {
        return itemData;
    }
    return buildData(*placer.region, TilePos(x, y, z), 1, true);
}

void TopSnowTile::playerDestroy(Player& player, int x, int y, int z, int) const {
    if (player.region == nullptr || player.region->level->isClientSide()) {
        return;
    }
    _popItem(*player.region, x, y, z, kSnowballId);
    player.region->setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
}

Color TopSnowTile::getDustColor(int) const {
    return Color(1.0f, 1.0f, 1.0f, 1.0f);
}

bool TopSnowTile::isFree(TileSource& region, const TilePos& pos) const {
    const TileID there = region.getTile(pos);
    if (there == 0 || there == kFire) {
        return true;
    }
    const Material& what = region.getMaterial(pos);
    return &what == Material::air || &what == Material::water || &what == Material::lava ||
           &what == Material::leaves;
}

void TopSnowTile::startFalling(TileSource& region, const TilePos& pos, const Tile&, bool) const {
    const int data = region.getData(pos);
    const FullTile covered = getRecoverableTile(region, pos, data);
    if (covered.id == 0) {
        return;
    }
    FullTile uncovered(id, static_cast<uint8_t>(data & ~kCoveredBit));
    region.setTileAndData(pos, uncovered, kUpdateListeners);
    if (const Tile* plant = tiles[covered.id]) {
        plant->spawnResources(region, pos.x, pos.y, pos.z, covered.data, 1.0f, 0);
    }
}
