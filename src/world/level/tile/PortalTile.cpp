/*
 * Lights, draws and removes the portal filling, and makes it act on the world around it. Lighting
 * and collapse both go through PortalFrameScan: tryToLight wants a complete frame with no portal
 * tiles in it, while neighborChanged wants one that is completely filled. The level's PortalForcer
 * holds a record per lit portal, added in tryToLight and dropped in onRemove, so the two must stay
 * paired.
 */
#include "world/level/tile/PortalTile.h"

#include "util/Random.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/level/Level.h"
#include "world/level/PortalForcer.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/PortalFrameScan.h"

#include <memory>

PortalTile::PortalTile(const std::string& textureName)
    : HalfTransparentTile(90, textureName, *Material::portal) {
    tileKind = kTileKindPortal;
    // The table is shared by tile id, so this switches ticking on for id 90 as a whole, which tick
    // needs for its spawns.
    shouldTick[this->id] = 1;
}

bool PortalTile::tryToLight(TileSource& region, int x, int y, int z) {
    Level& level = *region.level;
    if (level.getLevelData().generator == GeneratorType::Limited) {
        return false;
    }
    for (const int axis : {1, 2}) {
        TilePos start(x, y, z);
        PortalFrameScan scan(region, start, axis);
        // A frame that already holds a portal tile is refused, so a lit portal is neither filled
        // nor recorded twice.
        if (scan.isComplete() && scan.portalCount == 0) {
            scan.fill();
            // The last two arguments are the unit step along the plane: (1, 0) for axis 1 and (0,
            // 1) for axis 2.
            level.getPortalForcer().addPortalRecord(region, x, y, z, axis == 1 ? 1 : 0, axis == 1 ? 0 : 1);
            return true;
        }
    }
    return false;
}

const AABB& PortalTile::getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const {
    int axis = region.getData(x, y, z) & 3;
    if (axis == 0) {
        // A portal neighbour on either x side means the plane runs along x; with none, the tile is
        // taken to run along z.
        axis = region.getTile(x - 1, y, z) == id || region.getTile(x + 1, y, z) == id ? 1 : 2;
    }
    switch (axis) {
    case 1: buffer.set(0.0f, 0.0f, 0.375f, 1.0f, 1.0f, 0.625f); break;
    case 2: buffer.set(0.375f, 0.0f, 0.0f, 0.625f, 1.0f, 1.0f); break;
    // Reached for data 3, which names no plane: a centred post a quarter of a tile wide.
    default: buffer.set(0.375f, 0.0f, 0.375f, 0.625f, 1.0f, 0.625f); break;
    }
    return buffer;
}

const AABB& PortalTile::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool picking,
                                int) const {
    if (picking) {
        // World coordinates here, unlike the tile-local box that getVisualShape fills in.
        buffer.set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                   static_cast<float>(x + 1), static_cast<float>(y + 1), static_cast<float>(z + 1));
    } else {
        buffer = AABB();
    }
    return buffer;
}

bool PortalTile::mayPick(TileSource& region, int, bool) const {
    return region.level->getLevelData().gameType == 1;
}

void PortalTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    if (!region.dimension->hasNaturalSky()) {
        return;
    }
    // Rolled before the difficulty is looked at, so the random sequence advances equally on all
    // difficulties. Difficulty 2 passes for 0 and 1 (1 in 1000), difficulty 3 for 0 to 2 (3 in
    // 2000).
    const uint32_t roll = random._genRandInt32() % 2000u;
    const int difficulty = region.level->getDifficulty();
    if (!((difficulty == 2 && roll < 2u) || (difficulty == 3 && roll < 3u))) {
        return;
    }
    int floor = y;
    // Walks down from the portal to the first tile with a solid top, giving up at height 0 so the
    // search ends over a bottomless column.
    while (!region.isTopSolidBlocking(TilePos(x, floor, z))) {
        if (floor <= 0) {
            return;
        }
        --floor;
    }
    // The cell above the floor must be open. A floor at 63 puts the mob at 64.1, slightly clear of
    // the ground.
    if (floor > 0 && !region.isSolidBlockingTile(x, floor + 1, z)) {
        const Vec3 at(static_cast<float>(x) + 0.5f, static_cast<float>(floor) + 1.1f,
                      static_cast<float>(z) + 0.5f);
        if (std::unique_ptr<Mob> mob = EntityFactory::createSpawnedEntity(kPigZombieSaveId, region, at)) {
            region.level->addEntity(std::move(mob));
        }
    }
}

void PortalTile::animateTick(TileSource& region, int x, int y, int z, Random& random) const {
    Level& level = *region.level;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    if (random._genRandInt32() % 100u == 0) {
        level.playSound(fx + 0.5f, fy + 0.5f, fz + 0.5f, "portal.portal", 0.5f,
                        0.8f + random.nextFloat() * 0.4f);
    }
    const bool alongX = region.getTile(x - 1, y, z) == id || region.getTile(x + 1, y, z) == id;
    for (int i = 0; i < 4; ++i) {
        // Drawn one by one: the order of the draws is part of the effect.
        Vec3 position;
        position.x = fx + random.nextFloat();
        position.y = fy + random.nextFloat();
        position.z = fz + random.nextFloat();
        const float side = (random._genRandInt32() & 1) != 0 ? 1.0f : -1.0f;
        Vec3 direction;
        direction.x = (random.nextFloat() - 0.5f) * 0.5f;
        direction.y = (random.nextFloat() - 0.5f) * 0.5f;
        direction.z = (random.nextFloat() - 0.5f) * 0.5f;
        // Overwrites the coordinate across the plane, so particles start a quarter tile to one
        // side of the centre (0.25 or 0.75) and fly away on that same side. The earlier draws for
        // it still count in the random sequence.
        if (!alongX) {
            position.x = fx + 0.5f + 0.25f * side;
            direction.x = random.nextFloat() * 2.0f * side;
        } else {
            position.z = fz + 0.5f + 0.25f * side;
            direction.z = random.nextFloat() * 2.0f * side;
        }
        level.addParticle(ParticleType::Portal, position, direction, 0);
    }
}

void PortalTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    const int axis = region.getData(x, y, z);
    // Data without a stored axis gives no plane to scan, so such a tile stays whatever its
    // neighbours do.
    if (axis != 1 && axis != 2) {
        return;
    }
    TilePos start(x, y, z);
    const PortalFrameScan scan(region, start, axis);
    // In a 2 by 3 opening all 6 tiles must be portal. Once one is gone the count is 5, so the next
    // tile told of a change removes itself too, and the collapse spreads.
    if (scan.isComplete() && scan.portalCount >= scan.width * scan.height) {
        return;
    }
    region.setTile(x, y, z, 0, kUpdateAll);
}

void PortalTile::onRemove(TileSource& region, int x, int y, int z) const {
    region.level->getPortalForcer().removePortalRecord(region, x, y, z);
}

int PortalTile::getResourceCount(Random&, int, int) const {
    return 0;
}

void PortalTile::entityInside(TileSource&, int, int, int, Entity& entity) const {
    if (entity.riding == nullptr && entity.riders.empty()) {
        entity.handleInsidePortal();
    }
}
