/*
 * Runs fire as a chain of scheduled ticks: onPlace queues the first, and tick queues a follow-up
 * before it decides whether the fire burns out. Within a tick the order is rain, ageing, burn-out,
 * the six touching tiles, then the spread to air. Two tables by tile id steer it: flameOdds
 * decides where fire can live and spread, burnOdds what it consumes. The age in the tile data
 * links the steps, as older fire spreads less and passes its age on.
 */
#include "world/level/tile/FireTile.h"

#include "util/Random.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/PortalTile.h"
#include "world/level/tile/TileTicks.h"

#include <algorithm>

namespace {

// The six neighbours in the order fire asks them.
constexpr int8_t kNeighbourFaces[6] = {5, 4, 0, 1, 2, 3}; // +x, -x, -y, +y, -z, +z

// Asks about the dimension as a whole; _rainsAt asks about one position.
bool _isRaining(TileSource& region) {
    return region.dimension->getWeather().getRainLevel(1.0f) > 0.0f;
}

bool _rainsAt(TileSource& region, const TilePos& pos) {
    return region.dimension->getWeather().isRainingAt(pos);
}

} // namespace

FireTile::FireTile(const std::string& textureName) : Tile(51, textureName, *Material::fire) {
    struct Odds {
        TileID id;
        int32_t flame;
        int32_t burn;
    };
    static constexpr Odds kOdds[] = {
        {5, 5, 20},    {157, 5, 20},   {158, 5, 20},  {85, 5, 20},   {107, 5, 20}, {183, 5, 20},
        {184, 5, 20},  {185, 5, 20},   {186, 5, 20},  {187, 5, 20},  {63, 5, 20},  {68, 5, 20},
        {53, 5, 20},   {134, 5, 20},   {135, 5, 20},  {136, 5, 20},  {163, 5, 20}, {164, 5, 20},
        {17, 5, 5},    {162, 5, 5},    {18, 30, 60},  {161, 30, 60}, {47, 30, 20}, {46, 15, 100},
        {31, 60, 100}, {175, 60, 100}, {37, 30, 100}, {38, 30, 100}, {35, 30, 60}, {171, 30, 60},
        {173, 5, 5},   {170, 60, 20},  {19, 30, 60},
    };
    // Ids missing from the list keep 0 in both tables, so they neither feed fire nor burn away.
    // TNT (46) shows that the two are independent: flame 15, burn 100.
    for (const Odds& odds : kOdds) {
        flameOdds[odds.id] = odds.flame;
        burnOdds[odds.id] = odds.burn;
    }
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 4;
    renderShape = 3;
    shouldTick[this->id] = 1;
    canBeBuiltOver = true;
}

const AABB& FireTile::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool picking, int) const {
    buffer =
        picking ? fireBox.move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) : AABB();
    return buffer;
}

bool FireTile::mayPick(int, bool) const {
    return false;
}

int FireTile::getResourceCount(Random&, int, int) const {
    return 0;
}

int FireTile::getTickDelay() const {
    return 30;
}

bool FireTile::mayPlace(TileSource& region, int x, int y, int z) const {
    // A solid floor is enough even when nothing around burns; tick then lets such a fire die
    // young.
    return region.isSolidBlockingTile(x, y - 1, z) || isValidFireLocation(region, x, y, z);
}

void FireTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    if (!region.isSolidBlockingTile(x, y - 1, z) && !isValidFireLocation(region, x, y, z)) {
        region.setTile(x, y, z, 0, kUpdateAll);
    }
}

void FireTile::onPlace(TileSource& region, int x, int y, int z) const {
    const int dimension = region.dimension->id;
    // The portal is tried before the support test. Once one is lit, nothing more may be done here,
    // neither removing the tile nor queueing a fire tick.
    if ((dimension == 0 || dimension == 1) && PortalTile::tryToLight(region, x, y, z)) {
        return;
    }
    if (!region.isSolidBlockingTile(x, y - 1, z) && !isValidFireLocation(region, x, y, z)) {
        region.setTile(x, y, z, 0, kUpdateAll);
        return;
    }
    TileTicks::schedule(region, TilePos(x, y, z), id, getTickDelay());
}

void FireTile::tick(TileSource& region, int x, int y, int z, Random& random) const {
    const TilePos pos(x, y, z);
    const bool eternal = region.getTile(pos.below()) == kNetherrack;
    if (!mayPlace(region, x, y, z)) {
        // The cell goes, but the tick runs on: the neighbours still burn.
        region.setTile(x, y, z, 0, kUpdateAll);
    }
    // The cheap test for the whole dimension comes before the five position tests. Netherrack
    // below exempts the fire from rain altogether.
    if (!eternal && _isRaining(region) && _rainsAround(region, pos)) {
        region.setTile(x, y, z, 0, kUpdateAll);
        return;
    }

    // Read again because the cell may have been cleared above.
    const FullTile here = region.getTileAndData(pos);
    int age = here.data;
    if (age < kMaxAge) {
        // The draw 0, 1 or 2 halves to 0, 0 or 1, so the fire ages one step in about a third of
        // its ticks.
        age += static_cast<int>(random._genRandInt32() % 3u) / 2;
        // Air that was fire a moment ago keeps data 0.
        if (here.id == id) {
            FullTile aged(id, static_cast<uint8_t>(age));
            region.setTileAndData(pos, aged, kUpdateNotOnClient);
        }
    }
    if (!TileTicks::isDrainingAt(region, pos)) {
        // The delay of 30 to 39 keeps fires lit together from staying in step.
        TileTicks::schedule(region, pos, id, getTickDelay() + static_cast<int>(random._genRandInt32() % 10u));
    }

    if (!eternal) {
        if (!isValidFireLocation(region, x, y, z)) {
            // With nothing flammable around, fire on a solid floor lasts until age 4 and without a
            // floor goes at once. Either way the tick ends, since there is nothing to burn.
            if (!region.isSolidBlockingTile(pos.below()) || age >= 4) {
                region.setTile(x, y, z, 0, kUpdateAll);
            }
            return;
        }
        // Fire at full age has one chance in four per tick to die, unless the tile below is
        // flammable and goes on feeding it.
        if (_flameOddsAt(region, pos.below()) <= 0 && age == kMaxAge && (random._genRandInt32() & 3) == 0) {
            region.setTile(x, y, z, 0, kUpdateAll);
            return;
        }
    }

    const bool humid = region.getBiome(pos).isHumid();
    const int bonus = humid ? -50 : 0;
    // The bound is what checkBurnOut draws under, so a smaller one burns more readily. Planks
    // (burn 20) go at 20 in 300 sideways, and at 20 in 250 above or below; a humid biome takes 50
    // off either bound.
    checkBurnOut(region, x + 1, y, z, 300 + bonus, random, age);
    checkBurnOut(region, x - 1, y, z, 300 + bonus, random, age);
    checkBurnOut(region, x, y - 1, z, 250 + bonus, random, age);
    checkBurnOut(region, x, y + 1, z, 250 + bonus, random, age);
    checkBurnOut(region, x, y, z - 1, 300 + bonus, random, age);
    checkBurnOut(region, x, y, z + 1, 300 + bonus, random, age);

    int difficulty = region.level->getDifficulty();
    // A difficulty outside 0 to 3 counts as 0.
    if (difficulty < 0 || difficulty > 3) {
        difficulty = 0;
    }
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dy = -1; dy <= 4; ++dy) {
                if (dx == 0 && dy == 0 && dz == 0) {
                    continue;
                }
                const TilePos target(x + dx, y + dy, z + dz);
                // Reaching higher gets harder: up to one tile above the draw is out of 100, at two
                // above 200 and at four above 400.
                const uint32_t rate = dy > 1 ? static_cast<uint32_t>(dy) * 100u : 100u;
                const int odds = getFireOdds(region, target.x, target.y, target.z);
                if (odds <= 0) {
                    continue;
                }
                // At difficulty 2 with odds 60, new fire gives (14 + 40 + 60) / 30 = 3, which
                // passes on draws 0 to 3; at age 15 it is 114 / 45 = 2. A humid biome halves the 3
                // to 1, and a result of 0 never spreads.
                int chance = (difficulty * 7 + 40 + odds) / (age + 30);
                if (humid) {
                    chance /= 2;
                }
                if (chance <= 0 || random._genRandInt32() % rate > static_cast<uint32_t>(chance)) {
                    continue;
                }
                // Tested last, so the weather is asked only for cells that have already won their
                // draw.
                if (_isRaining(region) && _rainsAround(region, target)) {
                    continue;
                }
                // The fire as it is now: the same age (nothing when the cell
                // went out above).
                FullTile spread = region.getTileAndData(pos);
                region.setTileAndData(target, spread, kUpdateAll);
            }
        }
    }
}

void FireTile::checkBurnOut(TileSource& region, int x, int y, int z, int chance, Random& random,
                            int age) const {
    const uint32_t draw = random._genRandInt32();
    // A bound of 0 or less would break the modulo, so the roll is then 0 and any tile with
    // positive burn odds burns.
    const uint32_t roll = chance > 0 ? draw % static_cast<uint32_t>(chance) : 0;
    const TilePos pos(x, y, z);
    const TileID burning = region.getTile(pos);
    // Odds of 0 always end here, as no roll is below 0. The clamp keeps a negative value from
    // turning into a huge unsigned one.
    if (roll >= static_cast<uint32_t>(std::max(burnOdds[burning], 0))) {
        return;
    }
    const bool wasTnt = burning == kTnt;
    // Young fire tends to leave fire behind and old fire air: at age 0 the chance is 5 in 10, at
    // age 15 it is 5 in 25.
    const bool catches =
        random._genRandInt32() % static_cast<uint32_t>(age + 10) < 5u && !_rainsAt(region, pos);
    FullTile replacement = catches ? FullTile(id, static_cast<uint8_t>(age)) : FullTile::AIR;
    region.setTileAndData(pos, replacement, kUpdateAll);
    // The cell has already been replaced when the TNT's destroy runs, so the position no longer
    // holds the TNT.
    if (wasTnt) {
        if (const Tile* tnt = tiles[kTnt]) {
            tnt->destroy(region, x, y, z, 1, nullptr);
        }
    }
}

void FireTile::animateTick(TileSource& region, int x, int y, int z, Random& random) const {
    Level& level = *region.level;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    const float volume = 1.0f + random.nextFloat();
    const float pitch = 0.3f + random.nextFloat() * 0.7f;
    level.playSound(fx + 0.5f, fy + 0.5f, fz + 0.5f, "fire.fire", volume, pitch);

    const TilePos pos(x, y, z);
    const auto smoke = [&](float px, float py, float pz) {
        level.addParticle(ParticleType::Smoke, Vec3(px, py, pz), Vec3(), 250);
    };
    // Fire with a solid or flammable tile below smokes from the upper half of its cell; otherwise
    // it smokes along the sides it clings to.
    if (region.isSolidBlockingTile(pos.below()) || _flameOddsAt(region, pos.below()) > 0) {
        for (int i = 0; i < 3; ++i) {
            // Separate locals fix the draws in x, y, z order, which function arguments would not
            // guarantee.
            const float px = fx + random.nextFloat();
            const float py = fy + 0.5f + random.nextFloat() * 0.5f;
            const float pz = fz + random.nextFloat();
            smoke(px, py, pz);
        }
        return;
    }
    // Two puffs by each burning side, the one below excepted.
    struct Side {
        TilePos at;
        int axis;   // 0 x, 1 y, 2 z: the axis held near the face
        bool upper; // the face at 1 - 0.1 r rather than 0.1 r
    };
    const Side sides[] = {
        {pos.neighbor(-1, 0, 0), 0, false}, {pos.neighbor(1, 0, 0), 0, true},
        {pos.neighbor(0, 0, -1), 2, false}, {pos.neighbor(0, 0, 1), 2, true},
        {pos.neighbor(0, 1, 0), 1, true},
    };
    for (const Side& side : sides) {
        if (_flameOddsAt(region, side.at) <= 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            float offset[3] = {random.nextFloat(), random.nextFloat(), random.nextFloat()};
            float& held = offset[side.axis];
            // Squeezes the chosen axis into the tenth of the cell next to the burning side: a draw
            // of 0.5 becomes 0.05, or 0.95 at the upper face.
            held = side.upper ? 1.0f - 0.1f * held : 0.1f * held;
            smoke(fx + offset[0], fy + offset[1], fz + offset[2]);
        }
    }
}

bool FireTile::isValidFireLocation(TileSource& region, int x, int y, int z) const {
    const TilePos pos(x, y, z);
    for (const int8_t face : kNeighbourFaces) {
        if (_flameOddsAt(region, pos.relative(face)) > 0) {
            return true;
        }
    }
    return false;
}

int FireTile::getFireOdds(TileSource& region, int x, int y, int z) const {
    const TilePos pos(x, y, z);
    // Fire spreads only into air, so an occupied cell scores 0 whatever surrounds it.
    if (region.getTile(pos) != 0) {
        return 0;
    }
    int odds = 0;
    for (const int8_t face : kNeighbourFaces) {
        // Takes the best neighbour rather than the sum: leaves (30) beside wool (30) still give
        // 30.
        odds = std::max(odds, _flameOddsAt(region, pos.relative(face)));
    }
    return odds;
}

int32_t FireTile::_flameOddsAt(TileSource& region, const TilePos& pos) const {
    return flameOdds[region.getTile(pos)];
}

bool FireTile::_rainsAround(TileSource& region, const TilePos& pos) {
    return _rainsAt(region, pos) || _rainsAt(region, pos.neighbor(1, 0, 0)) ||
           _rainsAt(region, pos.neighbor(-1, 0, 0)) || _rainsAt(region, pos.neighbor(0, 0, -1)) ||
           _rainsAt(region, pos.neighbor(0, 0, 1));
}
