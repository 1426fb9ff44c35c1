/*
 * Switches the ore between its unlit and lit ids and sheds dust. stepOn, attack and use all go
 * through lightUp, which draws from the level's random, and tick later puts the unlit id back.
 * While lit, animateTick keeps the dust coming with the random it is handed.
 */
#include "world/level/tile/RedStoneOreTile.h"

#include "util/Random.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"

RedStoneOreTile::RedStoneOreTile(int id, const std::string& textureName, bool lit)
    : Tile(id, textureName, *Material::stone), lit(lit) {
    // Only the lit id is marked for ticking, as the unlit one has nothing to revert.
    if (lit) {
        shouldTick[this->id] = 1;
    }
}

void RedStoneOreTile::addDustParticles(TileSource& region, int x, int y, int z, Random& random) {
    static constexpr float kOut = 0.0625f;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    static constexpr int8_t kFaces[6] = {1, 0, 3, 2, 5, 4};
    for (const int8_t face : kFaces) {
        // Drawn before the neighbour is tested, so a covered face uses up its three numbers too
        // and a call takes 18 draws in all. The first draw goes to z, the last to x.
        const float r1 = random.nextFloat();
        const float r2 = random.nextFloat();
        const float r3 = random.nextFloat();
        Vec3 point(fx + r3, fy + r2, fz + r1);
        // An open face has its point moved a sixteenth of a tile beyond the surface; a covered
        // face leaves it within the cell.
        if (!region.isSolidBlockingTile(TilePos(x, y, z).relative(face))) {
            switch (face) {
            case 0: point.y = fy - kOut; break;
            case 1: point.y = fy + 1.0f + kOut; break;
            case 2: point.z = fz - kOut; break;
            case 3: point.z = fz + 1.0f + kOut; break;
            case 4: point.x = fx - kOut; break;
            default: point.x = fx + 1.0f + kOut; break;
            }
        }
        // Tells whether the point was moved out above, so covered faces give no particle.
        const bool outside = point.x < fx || point.x > fx + 1.0f || point.y < fy || point.y > fy + 1.0f ||
                             point.z < fz || point.z > fz + 1.0f;
        if (outside) {
            region.level->addParticle(ParticleType::RedDust, point, Vec3(), 0);
        }
    }
}

void RedStoneOreTile::lightUp(TileSource& region, int x, int y, int z) {
    addDustParticles(region, x, y, z, region.level->random);
    // Ore that is already lit sheds dust again but is not rewritten.
    if (region.getTile(x, y, z) == kUnlit) {
        region.setTileAndData(x, y, z, FullTile(kLit, 0), kUpdateListeners);
    }
}

void RedStoneOreTile::stepOn(Entity& entity, int x, int y, int z) const {
    if (entity.region != nullptr) {
        lightUp(*entity.region, x, y, z);
    }
}

void RedStoneOreTile::attack(Player& player, int x, int y, int z) const {
    if (player.region != nullptr) {
        lightUp(*player.region, x, y, z);
    }
}

bool RedStoneOreTile::use(Player& player, int x, int y, int z) const {
    if (player.region != nullptr) {
        lightUp(*player.region, x, y, z);
    }
    // Returning false lets the click go on to its usual effect, such as placing a held block.
    return false;
}

void RedStoneOreTile::tick(TileSource& region, int x, int y, int z, Random&) const {
    // Looks at the tile in the world again, so a position that has since changed is left alone.
    if (region.getTile(x, y, z) == kLit) {
        region.setTileAndData(x, y, z, FullTile(kUnlit, 0), kUpdateListeners);
    }
}

int RedStoneOreTile::getTickDelay() const {
    return 30;
}

void RedStoneOreTile::animateTick(TileSource& region, int x, int y, int z, Random& random) const {
    if (lit) {
        addDustParticles(region, x, y, z, random);
    }
}

int RedStoneOreTile::getResource(Random&, int, int) const {
    return kRedstoneDust;
}

int RedStoneOreTile::getResourceCount(Random& random, int, int bonus) const {
    // Bonus 0 gives modulus 2, so 4 or 5 dust; bonus 3 gives 5, so 4 to 8. A bonus of -2 wraps to
    // 0, which is caught below before it can become a modulus.
    const uint32_t modulus = static_cast<uint32_t>(bonus) + 2u;
    return modulus == 0 ? 4 : 4 + static_cast<int>(random.nextInt(modulus));
}

int RedStoneOreTile::getExperienceDrop(Random& random) const {
    // The low two bits give 0 to 3, so the experience is 1 to 4.
    return static_cast<int>(random._genRandInt32() & 3u) + 1;
}
