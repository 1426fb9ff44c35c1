/*
 * Packs direction and age into one data value and unpacks them wherever the pod is shaped, grown,
 * dropped or checked. Growth from tick or onFertilized raises the age and keeps the direction
 * bits. When canSurvive finds no jungle log, tick and neighborChanged both go through _drop. The
 * placement values must match kDx and kDz, or a new pod would look for its log on the wrong side.
 */
#include "world/level/tile/CocoaTile.h"

#include "util/Random.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

namespace {

constexpr int kDyePowderId = 351;
constexpr int kCocoaBeansAux = 3;
constexpr TileID kLog = 17;
constexpr int kDx[4] = {0, -1, 0, 1};
constexpr int kDz[4] = {1, 0, -1, 0};

int _age(int data) {
    // The shift binds tighter than the mask: data 9 gives age 2, with direction 1 left in the low
    // bits.
    return data >> 2 & 3;
}

} // namespace

CocoaTile::CocoaTile() : DirectionalTile(kId, *Material::plant), textures(_getTextureItem("cocoa")) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    shouldTick[this->id] = 1;
    renderLayer = 0;
    renderShape = 28;
}

bool CocoaTile::onFertilized(TileSource& region, int x, int y, int z) const {
    const int data = region.getData(x, y, z);
    if (_age(data) >= 2) {
        return false;
    }
    // A client reports success but leaves the change to the host.
    if (!region.level->isClientSide()) {
        const int grown = (_age(data) + 1) << 2 | (data & 3);
        region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(grown)), kUpdateListeners);
    }
    return true;
}

const AABB& CocoaTile::getVisualShape(uint8_t data, AABB& buffer, bool) const {
    const int age = _age(data);
    // Sizes are in sixteenths: age 0 is 4 wide and 5 high, from 7/16 to 12/16; age 2 is 8 by 9 and
    // starts at 3/16. The top stays at 0.75, and the log side keeps a gap of 1/16.
    const float width = static_cast<float>(4 + 2 * age);
    const float height = static_cast<float>(5 + 2 * age);
    const float y0 = (12.0f - height) / 16.0f;
    const float low = (8.0f - width / 2.0f) / 16.0f;
    const float high = (8.0f + width / 2.0f) / 16.0f;
    switch (data & 3) {
    case 0: buffer.set(low, y0, (15.0f - width) / 16.0f, high, 0.75f, 15.0f / 16.0f); break;
    case 1: buffer.set(1.0f / 16.0f, y0, low, (width + 1.0f) / 16.0f, 0.75f, high); break;
    case 2: buffer.set(low, y0, 1.0f / 16.0f, high, 0.75f, (width + 1.0f) / 16.0f); break;
    default: buffer.set((15.0f - width) / 16.0f, y0, low, 15.0f / 16.0f, 0.75f, high); break;
    }
    return buffer;
}

std::vector<TextureUVSet> CocoaTile::getTextureList() const {
    return textures.uvs;
}

const TextureUVSet& CocoaTile::getTexture(int8_t) const {
    return textures.getUV(2);
}

void CocoaTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    if (!canSurvive(region, x, y, z)) {
        _drop(region, x, y, z);
        return;
    }
    if (random._genRandInt32() % 5u != 0) {
        return;
    }
    const int data = region.getData(x, y, z);
    if (_age(data) < 2) {
        const int grown = (_age(data) + 1) << 2 | (data & 3);
        region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(grown)), kUpdateAll);
    }
}

void CocoaTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    if (!canSurvive(region, x, y, z)) {
        _drop(region, x, y, z);
    }
}

void CocoaTile::spawnResources(TileSource& region, int x, int y, int z, int data, float, int) const {
    const int beans = _age(data) >= 2 ? 3 : 1;
    for (int i = 0; i < beans; ++i) {
        _popItem(region, x, y, z, kDyePowderId, 1, kCocoaBeansAux);
    }
}

int CocoaTile::getPlacementDataValue(Entity&, int, int, int, int8_t face, float, float, float, int) const {
    // The log lies behind the clicked face: on face 5, the +x side, the pod's log is at x - 1,
    // which is direction 1. Face 2 falls to 0, as do top and bottom.
    switch (face) {
    case 3: return 2;
    case 4: return 3;
    case 5: return 1;
    default: return 0;
    }
}

bool CocoaTile::canSurvive(TileSource& region, int x, int y, int z) const {
    // The direction comes from the pod's own data, so the answer holds only once the pod stands in
    // the cell.
    const int direction = region.getData(x, y, z) & 3;
    const FullTile log = region.getTileAndData(TilePos(x + kDx[direction], y, z + kDz[direction]));
    // Only the low two bits of the log's data name its wood, so 3, 7 and 11 all pass.
    return log.id == kLog && (log.data & 3) == 3;
}

void CocoaTile::_drop(TileSource& region, int x, int y, int z) const {
    // The data must be read before the cell becomes air, or a ripe pod would drop one bean;
    // spawnResources ignores the chance of 0.
    spawnResources(region, x, y, z, region.getData(x, y, z), 0.0f, 0);
    region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
}
