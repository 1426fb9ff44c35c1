/*
 * Runs the shared life of a billboard particle, from its start through its ticks to the quad it
 * draws. _setup resets the object, rolls random defaults, lets init adjust them and then ticks
 * once, so a new particle has been ticked before it is first drawn. The base tick ages, moves and
 * slows it, while render blends posOld and pos into a camera-relative quad tinted by the region's
 * light. Drawing reads the static cameraPos and viewVector, so both must be set before render is
 * called.
 */
#include "client/particle/Particle.h"

#include "Core/Math/TilePos.h"
#include "client/particle/ParticleEngine.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/texture/LightTexture.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

const std::string Particle::kParticlesTexture = "particles.png";
const std::string Particle::kTerrainTexture = "terrain-atlas.tga";
const std::string Particle::kItemsTexture = "items-opaque.png";
const std::string Particle::kFireTexture = "fire_atlas.png";

Vec3 Particle::cameraPos;
Vec3 Particle::viewVector;

// Stores the address of textureGroup, not a copy, so the string passed in must outlive the
// particle.
Particle::Particle(TileSource& region, ParticleType type, const std::string& textureGroup)
    : Entity(region, true), type(type), textureGroup(&textureGroup) {
    // Moves of particles are no steps: every landing drop would take a voice.
    makeStepSound = false;
    setCell(0);
}

Random& Particle::random() {
    static Random shared(0x5eed);
    return shared;
}

float Particle::rand() {
    return random().nextFloat();
}

// Cells count along rows of 16: cell 65 is column 1, row 4, which gives u0 = 0.0625 and v0 = 0.25.
void Particle::setCell(int32_t cell) {
    uv.u0 = static_cast<float>(cell % 16) * 16.0f / 256.0f;
    uv.v0 = static_cast<float>(cell / 16) * 16.0f / 256.0f;
    uv.u1 = uv.u0 + 1.0f / 16.0f;
    uv.v1 = uv.v0 + 1.0f / 16.0f;
    uv.texelWidth = 256.0f;
    uv.texelHeight = 256.0f;
    uv.index = -1;
    uv.atlasIndex = 0;
}

int32_t Particle::getCell() const {
    return static_cast<int32_t>(std::lround(uv.v0 * 16.0f)) * 16 +
           static_cast<int32_t>(std::lround(uv.u0 * 16.0f));
}

void Particle::_setup(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) {
    _reset();
    this->engine = &engine;
    startFailed = false;
    age = 0;
    gravity = 0.0f;
    r = g = b = 1.0f;
    fireImmune = true;
    setSize(0.2f, 0.2f);
    // Derived from bbHeight, so it has to follow setSize.
    heightOffset = bbHeight * 0.5f;
    setPos(position);
    motion.x = direction.x + (rand() * 2.0f - 1.0f) * 0.4f;
    motion.y = direction.y + (rand() * 2.0f - 1.0f) * 0.4f;
    motion.z = direction.z + (rand() * 2.0f - 1.0f) * 0.4f;
    const float r1 = rand();
    const float r2 = rand();
    // Speed lies between 0.06 and 0.18 whatever the length of direction; the lift of 0.1 is added
    // after this scaling.
    const float speed = (r1 + r2 + 1.0f) * 0.15f * 0.4f;
    const float length = motion.length();
    // A zero vector has no direction to scale, and dividing by its length would spread NaN into
    // the position.
    if (length > 0.0f) {
        motion = motion * (speed / length);
    }
    motion.y += 0.1f;
    uo = rand() * 3.0f;
    vo = rand() * 3.0f;
    size = 1.0f + rand();
    lifetime = static_cast<int32_t>(4.0f / (rand() * 0.9f + 0.1f));
    // Runs after the defaults, so a class can scale the rolled motion, size and lifetime or
    // replace them.
    init(position, direction, data, engine);
    tick();
}

void Particle::init(const Vec3&, const Vec3&, int32_t, ParticleEngine&) {}

Particle* Particle::_emit(int32_t type, const Vec3& position, const Vec3& direction, int32_t data) {
    if (engine == nullptr) {
        return nullptr;
    }
    return engine->_addThroughLevel(static_cast<ParticleType>(type), position, direction, data);
}

void Particle::_ageAndRemoval() {
    posOld = pos;
    oldRoll = roll;
    // Compares before counting: with lifetime 4 the ages 0 to 3 pass and the fifth tick removes.
    // The tick in _setup is the first of these.
    if (age++ >= lifetime) {
        remove();
    }
}

void Particle::tick() {
    _ageAndRemoval();
    motion.y -= gravity * 0.04f;
    move(motion.x, motion.y, motion.z);
    motion = motion * 0.98f;
    if (onGround) {
        motion.x *= 0.7f;
        motion.z *= 0.7f;
    }
}

// Exact comparison is intended for a y saved before move: a particle stopped by a ceiling or floor
// then spreads sideways.
void Particle::_pushWhenBlocked(float yBefore) {
    if (pos.y == yBefore) {
        motion.x *= 1.1f;
        motion.z *= 1.1f;
    }
}

// With a lifetime of 8, age 1 already gives 1 / 8 * 32 = 4, clamped to 1, so short lives show the
// full size at once. Pass the stored full size, since callers write the result to size.
float Particle::_growIn(float partialTicks, float baseSize) const {
    const float t = (static_cast<float>(age) + partialTicks) / static_cast<float>(lifetime);
    return std::clamp(t * 32.0f, 0.0f, 1.0f) * baseSize;
}

void Particle::_liquidSurfaceTest() {
    if (region == nullptr) {
        return;
    }
    const TilePos at(pos);
    const FullTile tile = region->getTileAndData(at);
    const Tile* type = Tile::tiles[tile.id];
    if (type == nullptr || type->material == nullptr || !(type->material->liquid || type->material->solid)) {
        return;
    }
    // The surface sits c ninths below the tile's top: data 0 gives y + 0.889, data 7 gives y +
    // 0.111, and data from 8 up counts as 0.
    const int32_t c = tile.data < 8 ? tile.data + 1 : 1;
    const float surface = static_cast<float>(at.y + 1) - static_cast<float>(c) / 9.0f;
    if (pos.y < surface) {
        remove();
    }
}

Color Particle::getLightingColor(float partialTicks) {
    if (region == nullptr) {
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    const TilePos tile(getInterpolatedPos(partialTicks));
    return LightTexture::getColor(static_cast<uint32_t>(region->getLightColor(tile, 0)));
}

void Particle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                      float za2) {
    _emitQuad(t, partialTicks, xa, ya, za, xa2, za2, uv.u1, uv.u0, uv.v0, uv.v1, true);
}

void Particle::_emitQuad(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                         float za2, float uNear, float uFar, float vTop, float vBottom,
                         bool useViewOffsetAndRoll) {
    Vec3 p = posOld + (pos - posOld) * partialTicks - cameraPos;
    if (useViewOffsetAndRoll) {
        p = p + viewVector * viewOffset;
    }
    const Color light = getLightingColor(partialTicks);
    t.color(r * light.r, g * light.g, b * light.b, a * light.a);
    // Half the edge length: size 1 reaches 0.1 to either side. The sideways axis is (xa, 0, za),
    // the upward one (xa2, ya, za2).
    const float q = size * 0.1f;
    Vec3 corners[4] = {
        Vec3(-xa * q - xa2 * q, -ya * q, -za * q - za2 * q),
        Vec3(-xa * q + xa2 * q, ya * q, -za * q + za2 * q),
        Vec3(xa * q + xa2 * q, ya * q, za * q + za2 * q),
        Vec3(xa * q - xa2 * q, -ya * q, za * q - za2 * q),
    };
    if (useViewOffsetAndRoll && roll != 0.0f) {
        // Rotate the corners by the inverse of the quaternion (view, w).
        const float w = roll + (roll - oldRoll) * partialTicks;
        const float norm = viewVector.lengthSquared() + w * w;
        // Zero only if the view vector and w both vanish; the corners then stay unturned instead
        // of being divided by zero.
        if (norm > 0.0f) {
            const Vec3 v = viewVector * (-1.0f / norm);
            const float s = w / norm;
            for (Vec3& c : corners) {
                const Vec3 vc = v.cross(c);
                c = c + vc * (2.0f * s) + v.cross(vc) * 2.0f;
            }
        }
    }
    t.vertexUV(p.x + corners[0].x, p.y + corners[0].y, p.z + corners[0].z, uNear, vBottom);
    t.vertexUV(p.x + corners[1].x, p.y + corners[1].y, p.z + corners[1].z, uNear, vTop);
    t.vertexUV(p.x + corners[2].x, p.y + corners[2].y, p.z + corners[2].z, uFar, vTop);
    t.vertexUV(p.x + corners[3].x, p.y + corners[3].y, p.z + corners[3].z, uFar, vBottom);
}
