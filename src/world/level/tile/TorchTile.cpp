/*
 * Keeps a torch tied to one supporting tile, whose side is stored in the data.
 * getPlacementDataValue proposes a side from the clicked face, and onPlace, also run from tick,
 * chooses one while the data is still 0. neighborChanged then tests first for any support at all
 * and next for the stored one, dropping the torch when either test fails. The same data selects
 * the box and the flame point.
 */
#include "world/level/tile/TorchTile.h"

#include "world/entity/Entity.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"

TorchTile::TorchTile(const std::string& textureName) : Tile(kId, textureName, *Material::decoration) {
    setVisualShape(0.0f, 0.2f, 0.35f, 0.3f, 0.8f, 0.65f);
    renderShape = 2;
    lightBlock[this->id] = kBrightnessMin;
    shouldTick[this->id] = 1;
    solid[this->id] = 0;
}

bool TorchTile::isStandSupport(TileSource& region, int x, int y, int z) {
    if (region.isSolidBlockingTile(x, y - 1, z)) {
        return true;
    }
    const TileID below = region.getTile(x, y - 1, z);
    // These ids count as a stand whatever the solid test says, but only from below; the side tests
    // do not accept them by id.
    return below == 85 || below == 20 || below == 139 || below == 52;
}

Vec3 TorchTile::getFlamePosition(const TilePos& pos, int data) {
    Vec3 flame(static_cast<float>(pos.x) + 0.5f, static_cast<float>(pos.y) + 0.7f,
               static_cast<float>(pos.z) + 0.5f);
    static constexpr float kLean = 0.27f;
    static constexpr float kRise = 0.22f;
    switch (data) {
    // A torch at (10, 64, 10) with data 1 has its flame at about (10.23, 64.92, 10.5): 0.27
    // towards the wall at x - 1 and 0.22 above the upright flame.
    case 1: flame = flame + Vec3(-kLean, kRise, 0.0f); break;
    case 2: flame = flame + Vec3(kLean, kRise, 0.0f); break;
    case 3: flame = flame + Vec3(0.0f, kRise, -kLean); break;
    case 4: flame = flame + Vec3(0.0f, kRise, kLean); break;
    default: break;
    }
    return flame;
}

bool TorchTile::_attached(TileSource& region, int x, int y, int z, int data) {
    switch (data) {
    case 1: return region.isSolidBlockingTile(x - 1, y, z);
    case 2: return region.isSolidBlockingTile(x + 1, y, z);
    case 3: return region.isSolidBlockingTile(x, y, z - 1);
    case 4: return region.isSolidBlockingTile(x, y, z + 1);
    case 5: return isStandSupport(region, x, y, z);
    // Data 0 has no side to lose yet, so it counts as attached and is left to onPlace.
    default: return true;
    }
}

bool TorchTile::dropIfDetached(TileSource& region, int x, int y, int z) const {
    // Passes if any of the five supports exists, not necessarily the one in the data;
    // neighborChanged has to check that one separately.
    if (mayPlace(region, x, y, z)) {
        return true;
    }
    // The cell may no longer hold this torch; without the test another tile would be cleared and a
    // torch dropped for it. The data is read for the drop before the cell becomes air.
    if (region.getTile(x, y, z) == id) {
        spawnResources(region, x, y, z, region.getData(x, y, z), 1.0f, 0);
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
    }
    return false;
}

const AABB& TorchTile::getVisualShape(uint8_t data, AABB& buffer, bool) const {
    switch (data & 7) {
    case 1: buffer.set(0.0f, 0.2f, 0.35f, 0.3f, 0.8f, 0.65f); break;
    case 2: buffer.set(0.7f, 0.2f, 0.35f, 1.0f, 0.8f, 0.65f); break;
    case 3: buffer.set(0.35f, 0.2f, 0.0f, 0.65f, 0.8f, 0.3f); break;
    case 4: buffer.set(0.35f, 0.2f, 0.7f, 0.65f, 0.8f, 1.0f); break;
    default: buffer.set(0.4f, 0.0f, 0.4f, 0.6f, 0.6f, 0.6f); break;
    }
    return buffer;
}

const AABB& TorchTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int, bool selection,
                               int) const {
    if (!selection) {
        // An empty box stands for no collision.
        buffer = AABB();
        return buffer;
    }
    AABB shape;
    buffer = getVisualShape(region, x, y, z, shape)
                 .move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return buffer;
}

bool TorchTile::mayPlace(TileSource& region, int x, int y, int z) const {
    return region.isSolidBlockingTile(x - 1, y, z) || region.isSolidBlockingTile(x + 1, y, z) ||
           region.isSolidBlockingTile(x, y, z - 1) || region.isSolidBlockingTile(x, y, z + 1) ||
           isStandSupport(region, x, y, z);
}

int TorchTile::getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float, float, float,
                                     int itemData) const {
    if (placer.region == nullptr) {
        return itemData;
    }
    TileSource& region = *placer.region;
    switch (face) {
    // The support lies behind the clicked face, so face 2 (towards -z) looks at z + 1 and gives 4.
    // When it does not hold, the item's value goes through, and if that is 0 onPlace makes the
    // choice.
    case 1: return isStandSupport(region, x, y, z) ? 5 : itemData;
    case 2: return region.isSolidBlockingTile(x, y, z + 1) ? 4 : itemData;
    case 3: return region.isSolidBlockingTile(x, y, z - 1) ? 3 : itemData;
    case 4: return region.isSolidBlockingTile(x + 1, y, z) ? 2 : itemData;
    case 5: return region.isSolidBlockingTile(x - 1, y, z) ? 1 : itemData;
    default: return itemData;
    }
}

void TorchTile::tick(TileSource& region, int x, int y, int z, Random&) const {
    if (region.getData(x, y, z) == 0) {
        onPlace(region, x, y, z);
    }
}

void TorchTile::onPlace(TileSource& region, int x, int y, int z) const {
    if (region.getData(x, y, z) == 0) {
        int data = 0;
        if (region.isSolidBlockingTile(x - 1, y, z)) {
            data = 1;
        } else if (region.isSolidBlockingTile(x + 1, y, z)) {
            data = 2;
        } else if (region.isSolidBlockingTile(x, y, z - 1)) {
            data = 3;
        } else if (region.isSolidBlockingTile(x, y, z + 1)) {
            data = 4;
        } else if (isStandSupport(region, x, y, z)) {
            data = 5;
        }
        // Data stays 0 when none of the five supports holds. mayPlace tests the same five, so
        // dropIfDetached below then removes the torch.
        if (data != 0) {
            region.setTileAndData(x, y, z, FullTile(id, static_cast<uint8_t>(data)), kUpdateAll);
        }
    }
    dropIfDetached(region, x, y, z);
}

void TorchTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    if (!dropIfDetached(region, x, y, z)) {
        return;
    }
    const int data = region.getData(x, y, z);
    // A torch does not move to another support: with data 1, losing the tile at x - 1 drops it
    // even if solid ground lies below.
    if (!_attached(region, x, y, z, data)) {
        spawnResources(region, x, y, z, data, 1.0f, 0);
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
    }
}

void TorchTile::animateTick(TileSource& region, int x, int y, int z, Random&) const {
    const Vec3 flame = getFlamePosition(TilePos(x, y, z), region.getData(x, y, z));
    region.level->addParticle(ParticleType::Smoke, flame, Vec3(), 0);
    region.level->addParticle(ParticleType::Flame, flame, Vec3(), 0);
}

int TorchTile::extraValueA() const {
    return -3;
}
