/*
 * Holds what water and lava share: textures, tint, sounds and particles, the push on entities, and
 * the hardening of lava that meets water. neighborChanged and onPlace both go through solidify,
 * which replaces the lava and may call fizz. The vector from getFlow drives the push, the surface
 * angle and the test for moving water. Many methods branch on _isWater and _isLava, which speak of
 * the tile object and not of the cell in the region.
 */
#include "world/level/tile/LiquidTile.h"

#include "Core/Math/Color.h"
#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/tile/TileTicks.h"

#include <cmath>

namespace {

Color _waterColorOf(const Biome& biome) {
    const auto& c = biome.waterColor;
    return Color(c[0], c[1], c[2], c[3]);
}

// Turns a sum over nine columns into a byte: a sum of 4.5 averages 0.5 and gives 127, the fraction
// being cut off.
uint32_t _channel(float sum) {
    return static_cast<uint32_t>(static_cast<int32_t>(sum * (1.0f / 9.0f) * 255.0f)) & 0xFF;
}

} // namespace

// stillFrameCount is read from stillTextureItem, so that member must be declared before it:
// members are initialised in the order of declaration, not of this list.
LiquidTile::LiquidTile(int id, const Material& material, const std::string& stillTextureName,
                       const std::string& flowingTextureName)
    : Tile(id, stillTextureName, material), stillTexture(_getTextureUVCoordinateSet(stillTextureName, 0)),
      flowingTexture(_getTextureUVCoordinateSet(flowingTextureName, 0)),
      stillTextureItem(_getTextureItem(stillTextureName)), stillFrameCount(stillTextureItem.uvCount) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    canBeBuiltOver = true;
    // Materials are compared by address, here and below, so a copy of the water material would not
    // count as water.
    renderLayer = &material == Material::water ? 1 : 2;
    renderShape = 4;
    tileKind = kTileKindLiquid;
    reactsDuringInstantTicking = true;
}

const AABB& LiquidTile::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool picking,
                                int) const {
    // Picking sees the full cell whatever the height of the liquid; other callers get a default
    // box.
    if (picking) {
        buffer.set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                   static_cast<float>(x + 1), static_cast<float>(y + 1), static_cast<float>(z + 1));
    } else {
        buffer = AABB();
    }
    return buffer;
}

bool LiquidTile::shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                                  const AABB& shape) const {
    return shouldRenderFaceIn(region, TilePos(x, y, z), face, shape);
}

const TextureUVSet& LiquidTile::getTexture(int8_t face) const {
    return face == 0 || face == 1 ? stillTexture : flowingTexture;
}

const TextureUVSet& LiquidTile::getTextureFrame(int frame) const {
    // A negative or too large frame falls back to the first instead of wrapping round.
    if (frame <= 0 || frame >= stillFrameCount) {
        return stillTextureItem.getUV(0);
    }
    return stillTextureItem.getUV(frame);
}

bool LiquidTile::mayPick(int data, bool liquid) const {
    // Liquid with data above 0 cannot be picked even when the caller asks for liquids.
    return liquid && data == 0;
}

bool LiquidTile::isPathfindable(Entity&, const TilePos&, int, int, int) const {
    return _isWater();
}

int LiquidTile::getTickDelay() const {
    if (_isWater()) {
        return 5;
    }
    return _isLava() ? 30 : 0;
}

int LiquidTile::getResource(Random&, int, int) const {
    return 0;
}

int LiquidTile::getResourceCount(Random&, int, int) const {
    return 0;
}

void LiquidTile::handleEntityInside(TileSource& region, int x, int y, int z, Entity&, Vec3& motion) const {
    // Adds to the caller's motion instead of moving the entity, so the pushes of several cells can
    // add up.
    motion += getFlow(region, x, y, z) * 0.5f;
}

// Averages the biome water colour over the 3 by 3 columns around the cell, which softens the
// change at biome borders. The result is packed 0xAARRGGBB; anything but water returns -1, which
// has all bits set and so reads as opaque white.
int LiquidTile::getColor(TileSource& region, int x, int y, int z) const {
    if (!_isWater()) {
        return -1;
    }
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            const TilePos column(x + dx, y, z + dz);
            // A column of a missing chunk takes the default biome.
            const Biome* biome =
                region.getChunkAt(column) != nullptr ? &region.getBiome(column) : Biome::defaultBiome;
            const Color color = biome != nullptr ? _waterColorOf(*biome) : Color(152.0f / 255.0f, 232.0f / 255.0f, 1.0f, 0.0f);
            r += color.r;
            g += color.g;
            b += color.b;
            a += color.a;
        }
    }
    return static_cast<int>(_channel(a) << 24 | _channel(r) << 16 | _channel(g) << 8 | _channel(b));
}

const MobSpawnerData* LiquidTile::getMobToSpawn(TileSource& region, const TilePos& pos) const {
    return _pickMobToSpawn(region, kMobCategoryWaterCreature, pos);
}

void LiquidTile::animateTick(TileSource& region, int x, int y, int z, Random& random) const {
    Level& level = *region.level;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    const TilePos pos(x, y, z);
    if (_isWater()) {
        const int data = region.getData(pos);
        // Only data 1 to 7 makes a sound; 0 and 8 upwards stay silent. The mask lets 1 roll in 16
        // through.
        if (data > 0 && data < 8 && (random._genRandInt32() & 15) == 0) {
            const float volume = 0.75f + random.nextFloat() * 0.25f;
            const float pitch = 0.5f + random.nextFloat();
            level.playSound(fx + 0.5f, fy + 0.5f, fz + 0.5f, "liquid.water", volume, pitch);
        }
    }
    if (_isLava()) {
        // Two separate rolls under an empty cell: a particle with its pop 1 time in 100, the
        // ambient sound 1 time in 50.
        if (region.getTile(pos.above()) == 0) {
            if (random.nextInt(100) == 0) {
                const float px = fx + random.nextFloat();
                const float pz = fz + random.nextFloat();
                level.addParticle(ParticleType::Lava, Vec3(px, fy + 0.5f, pz), Vec3(), 0);
                const float volume = 0.2f * (1.0f + random.nextFloat());
                const float pitch = 0.9f + random.nextFloat() * 0.15f;
                level.playSound(px, fy + 0.5f, pz, "liquid.lavapop", volume, pitch);
            }
            if (random.nextInt(50) == 0) {
                const float volume = 0.2f * (1.0f + random.nextFloat());
                const float pitch = 0.9f + random.nextFloat() * 0.15f;
                level.playSound(fx + 0.5f, fy + 0.5f, fz + 0.5f, "liquid.lava", volume, pitch);
            }
        }
        const TileID up = region.getTile(pos.above());
        // Rolled apart from the pop above, without a sound, and the particle starts at the top of
        // the tile's shape instead of at mid-height.
        if (&region.getMaterial(pos.above()) == Material::air && solid[up] == 0 && random.nextInt(100) == 0) {
            const float px = fx + random.nextFloat();
            const float pz = fz + random.nextFloat();
            level.addParticle(ParticleType::Lava, Vec3(px, fy + shape.max.y, pz), Vec3(), 0);
        }
    }
    // Drips appear under a ceiling one tile thick: the tile below has a solid top and the one
    // beneath it does not block motion. For a liquid at y 64 the ceiling fills 63 to 64 and the
    // drop starts at 62.95, just under it. The 1 in 10 roll comes first and spares most calls the
    // region reads.
    if (random.nextInt(10) == 0 && region.isTopSolidBlocking(pos.below()) &&
        !region.getMaterial(pos.below(2)).blocksMotion) {
        const float px = fx + random.nextFloat();
        const float pz = fz + random.nextFloat();
        const ParticleType drip = _isWater() ? ParticleType::DripWater : ParticleType::DripLava;
        level.addParticle(drip, Vec3(px, fy - 1.05f, pz), Vec3(), 0);
    }
}

void LiquidTile::neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const {
    solidify(region, TilePos(x, y, z), TilePos(nx, ny, nz));
}

void LiquidTile::onPlace(TileSource& region, int x, int y, int z) const {
    const TilePos self(x, y, z);
    // Never the tile below: water under lava leaves it as it is.
    const TilePos neighbours[] = {self.neighbor(0, 0, 1), self.neighbor(0, 0, -1), self.neighbor(1, 0, 0),
                                  self.neighbor(-1, 0, 0), self.above()};
    for (const TilePos& neighbour : neighbours) {
        // Must stop at the first success. The cell then holds stone with data 0 while this object
        // still counts as lava, so a second water neighbour would turn fresh cobblestone into
        // obsidian.
        if (solidify(region, self, neighbour)) {
            return;
        }
    }
}

int LiquidTile::getDepth(TileSource& region, const TilePos& pos) const {
    return getDepthIn(region, pos);
}

int LiquidTile::getRenderedDepth(TileSource& region, const TilePos& pos) const {
    return getRenderedDepthIn(region, pos);
}

Vec3 LiquidTile::getFlow(TileSource& region, int x, int y, int z) const {
    return getFlowIn(region, TilePos(x, y, z));
}

// The direction of flow in the x-z plane in radians, less a quarter turn: flow along +x gives
// about -1.57, along +z about 0. The mark for no flow, -1000, lies far outside what atan2 can
// produce.
float LiquidTile::getSlopeAngle(TileSource& region, int x, int y, int z, const Material& material) {
    const Tile* flowing = nullptr;
    if (&material == Material::water) {
        flowing = Tile::flowingWater;
    } else if (&material == Material::lava) {
        flowing = Tile::flowingLava;
    }
    // For a material that is neither water nor lava the pointer is null, the cast yields null and
    // the result is the no-flow mark.
    const auto* liquid = dynamic_cast<const LiquidTile*>(flowing);
    const Vec3 flow = liquid != nullptr ? liquid->getFlow(region, x, y, z) : Vec3();
    if (flow.x == 0.0f && flow.z == 0.0f) {
        return -1000.0f;
    }
    return std::atan2(flow.z, flow.x) - 1.5707964f;
}

// Adds up the flow of the water cells the box reaches, so opposite flows can cancel out and give
// false. The upper bound is inclusive: 0.3 to 1.6 covers cells 0 and 1, and a maximum of exactly
// 2.0 takes in cell 2 as well.
bool LiquidTile::waterFlowsIn(TileSource& region, const AABB& box) {
    const auto* water = dynamic_cast<const LiquidTile*>(Tile::flowingWater);
    if (water == nullptr) {
        return false;
    }
    Vec3 flow;
    for (int32_t x = Mth::floorToInt(box.min.x); x <= Mth::floorToInt(box.max.x); ++x) {
        for (int32_t y = Mth::floorToInt(box.min.y); y <= Mth::floorToInt(box.max.y); ++y) {
            for (int32_t z = Mth::floorToInt(box.min.z); z <= Mth::floorToInt(box.max.z); ++z) {
                if (&region.getMaterial(TilePos(x, y, z)) == Material::water) {
                    flow += water->getFlow(region, x, y, z);
                }
            }
        }
    }
    return flow.length() > 0.0f;
}

// Hardens the lava at self when neighbour is water at the same height or above. It returns true
// only once the tile has been replaced, which onPlace relies on. Data 0 gives obsidian and 1 to 4
// cobblestone, while 5 and up stays lava.
bool LiquidTile::solidify(TileSource& region, const TilePos& self, const TilePos& neighbour) const {
    if (!_isLava()) {
        return false;
    }
    if (&region.getMaterial(neighbour) != Material::water || neighbour.y < self.y) {
        return false;
    }
    const int data = region.getData(self);
    TileID hardened = 0;
    if (data == 0) {
        hardened = 49; // obsidian
    } else if (data <= 4) {
        hardened = 4; // cobblestone
    } else {
        return false;
    }
    FullTile tile(hardened, 0);
    region.setTileAndData(self, tile, kUpdateAll);
    // A draining position still hardens, but without the sound and smoke.
    if (!TileTicks::isDrainingAt(region, self)) {
        fizz(region, self);
    }
    return true;
}

void LiquidTile::fizz(TileSource& region, const TilePos& pos) {
    // Sources that are not public get no effects and draw nothing from the level's random.
    if (!region.publicSource) {
        return;
    }
    Level& level = *region.level;
    Random& random = level.random;
    const float r1 = random.nextFloat();
    const float r2 = random.nextFloat();
    const Vec3 at = pos.center();
    // The difference of two draws centres the pitch on 2.6, and it stays between 1.8 and 3.4.
    level.playSound(at.x, at.y, at.z, "random.fizz", 0.5f, 2.6f + (r1 - r2) * 0.8f);
    for (int i = 0; i < 8; ++i) {
        const float px = static_cast<float>(pos.x) + random.nextFloat();
        const float pz = static_cast<float>(pos.z) + random.nextFloat();
        level.addParticle(ParticleType::Smoke, Vec3(px, static_cast<float>(pos.y) + 1.2f, pz), Vec3(), 250);
    }
}

// Tries up to ten random cells in the 3 by 3 by 3 cube around the position and sets at most one
// flame per call. The flame goes into an empty cell beside a flammable tile, not into the tile, so
// it can land two cells away: a pick at x + 1 may light x + 2.
void LiquidTile::igniteAround(TileSource& region, int x, int y, int z, Random& random) {
    const TilePos self(x, y, z);
    if (TileTicks::isDrainingAt(region, self)) {
        return;
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int px = x + static_cast<int>(random.nextInt(3)) - 1;
        const int py = y + static_cast<int>(random.nextInt(3)) - 1;
        const int pz = z + static_cast<int>(random.nextInt(3)) - 1;
        const TilePos picked(px, py, pz);
        if (region.getTile(picked) == 0 || !region.getMaterial(picked).flammable) {
            continue;
        }
        // The order is fixed and the first empty side wins. A pick closed in on all six sides just
        // uses up its attempt.
        static constexpr int8_t kFaces[6] = {5, 4, 1, 0, 3, 2};
        for (const int8_t face : kFaces) {
            const TilePos beside = picked.relative(face);
            if (region.getTile(beside) == 0) {
                FullTile flame(51, 0);
                region.setTileAndData(beside, flame, kUpdateAll);
                return;
            }
        }
    }
}
