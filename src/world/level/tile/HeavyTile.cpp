/*
 * Makes unsupported tiles fall, through delayed checks rather than at once. Placing a tile or
 * changing a neighbour queues a check; the resulting tick on the host finds the bottom of the
 * column and, if the cell below is free, turns that bottom tile into an entity. Removing it wakes
 * heavy tiles around the gap, which queue checks of their own, so a collapse spreads step by step.
 */
#include "world/level/tile/HeavyTile.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/entity/item/FallingTile.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/TileTicks.h"

#include <memory>

namespace {

// A colour channel as a byte, truncated.
uint32_t _byte(float channel) {
    // Truncation turns 0.5 into 127, not 128; the mask keeps a channel from spilling into its
    // neighbours when packed.
    return static_cast<uint32_t>(Mth::truncToInt(channel * 255.0f)) & 0xFF;
}

} // namespace

HeavyTile::HeavyTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    heavy = true;
}

void HeavyTile::onPlace(TileSource& region, int x, int y, int z) const {
    queueFallCheck(region, TilePos(x, y, z), *this, -1);
}

void HeavyTile::neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const {
    // A change below may have removed the support, so it gets the short fixed delay; -1 asks for
    // the randomized one.
    const bool below = nx == x && nz == z && ny < y;
    queueFallCheck(region, TilePos(x, y, z), *this, below ? 1 : -1);
}

void HeavyTile::tick(TileSource& region, int x, int y, int z, Random&) const {
    if (!region.level->isClientSide()) {
        tryToFall(region, x, y, z);
    }
}

void HeavyTile::animateTick(TileSource& region, int x, int y, int z, Random& random) const {
    if ((random._genRandInt32() & 3) != 0) {
        return;
    }
    const TilePos pos(x, y, z);
    if (!isFree(region, pos.below())) {
        return;
    }
    const Color dust = getDustColor(region.getData(pos));
    const float px = static_cast<float>(x) + random.nextFloat();
    const float pz = static_cast<float>(z) + random.nextFloat();
    // Packed as alpha, red, green, blue from the highest byte down, and handed over as the
    // particle's data.
    const uint32_t argb = _byte(dust.a) << 24 | _byte(dust.r) << 16 | _byte(dust.g) << 8 | _byte(dust.b);
    region.level->addParticle(ParticleType::FallingDust, Vec3(px, static_cast<float>(y) + 0.3f, pz), Vec3(),
                              static_cast<int32_t>(argb));
}

int HeavyTile::getTickDelay() const {
    return kFallDelay;
}

void HeavyTile::afterLanding(TileSource&, const TilePos&) const {}

bool HeavyTile::isFree(TileSource& region, const TilePos& pos) const {
    const TileID there = region.getTile(pos);
    if (there == 0 || there == 51) { // nothing, or fire
        return true;
    }
    const Material& material = region.getMaterial(pos);
    return &material == Material::air || &material == Material::water || &material == Material::lava;
}

void HeavyTile::startFalling(TileSource& region, const TilePos& pos, const Tile& tile, bool creative) const {
    // The data must be read before the cell turns to air below, or the falling copy would lose it.
    const FullTile carried(tile.id, static_cast<uint8_t>(region.getData(pos)));
    const Vec3 centre = pos.center();
    auto falling = std::make_unique<FallingTile>(region, centre.x, centre.y, centre.z, carried, creative);
    FullTile air = FullTile::AIR;
    region.setTileAndData(pos, air, kUpdateAll);
    // Covers eight cells, four around the cell above and four around the cell below; the cells
    // directly above and below are not among them.
    wakeHorizontalNeighbours(region, pos.above());
    wakeHorizontalNeighbours(region, pos.below());
    region.level->addEntity(std::move(falling));
}

void HeavyTile::queueFallCheck(TileSource& region, const TilePos& pos, const Tile& tile, int delay) {
    if (delay < 0) {
        // With the base delay of 2 and a draw of 0 to 5 this gives 2 to 7 ticks; a subclass may
        // override getTickDelay.
        delay = tile.getTickDelay() + static_cast<int>(region.level->random.nextInt(6));
    }
    if (!TileTicks::isDrainingAt(region, pos)) {
        TileTicks::schedule(region, pos, tile.id, delay);
    }
}

void HeavyTile::wakeHeavyAt(TileSource& region, const TilePos& pos) {
    const Tile* tile = tiles[region.getTile(pos)];
    if (tile != nullptr && tile->heavy) {
        queueFallCheck(region, pos, *tile, -1);
    }
}

void HeavyTile::wakeHorizontalNeighbours(TileSource& region, const TilePos& pos) {
    wakeHeavyAt(region, pos.neighbor(-1, 0, 0));
    wakeHeavyAt(region, pos.neighbor(1, 0, 0));
    wakeHeavyAt(region, pos.neighbor(0, 0, -1));
    wakeHeavyAt(region, pos.neighbor(0, 0, 1));
}

// Walks down until a tile that is not heavy, then steps back up one. With heavy tiles at y 10 to
// 12 and a start at 12, it stops at 9 and returns 10. A start that is not heavy itself yields the
// cell above it.
TilePos HeavyTile::findColumnBottom(TileSource& region, const TilePos& pos) {
    int y = pos.y;
    while (y > 0) {
        const Tile* tile = tiles[region.getTile(TilePos(pos.x, y, pos.z))];
        if (tile == nullptr || !tile->heavy) {
            break;
        }
        --y;
    }
    return {pos.x, y + 1, pos.z};
}

void HeavyTile::tryToFall(TileSource& region, int x, int y, int z) const {
    const TilePos bottom = findColumnBottom(region, TilePos(x, y, z));
    if (bottom.y <= 0 || !isFree(region, bottom.below())) {
        return;
    }
    const Tile* tile = tiles[region.getTile(bottom)];
    // The bottom tile may be of another kind than this one, such as gravel under sand, so its own
    // startFalling is used. A cell without a HeavyTile ends the check.
    const auto* falling = dynamic_cast<const HeavyTile*>(tile);
    if (falling == nullptr) {
        return;
    }
    const bool creative = region.level->getLevelData().gameType == 1;
    falling->startFalling(region, bottom, *falling, creative);
}
