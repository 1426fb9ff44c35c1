/*
 * Gives each particle type its start values, motion and look on top of the shared base life. A
 * constructor picks the type id and often a texture cell, init reshapes the motion, size and
 * lifetime that _setup rolled, and tick and render replace the base versions where a type needs
 * its own. Types that resize while drawing keep the unscaled size in baseSize, because render
 * overwrites size. Some types count age up towards lifetime while others count lifetime itself
 * down, so code that reads either must know which scheme the type follows.
 */
#include "client/particle/Particles.h"

#include "Core/Math/TilePos.h"
#include "Core/Timing/Timing.h"
#include "client/renderer/texture/LightTexture.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

ParticleType typeOf(int32_t id) {
    return static_cast<ParticleType>(id);
}

// Adds the partial tick so that sizes change smoothly between ticks. It needs a type that counts
// age up and keeps lifetime fixed.
float lifeShare(const Particle& p, float partialTicks) {
    return (static_cast<float>(p.age) + partialTicks) / static_cast<float>(p.lifetime);
}

// cell = 8 - age * 8 / lifetime.
int32_t eightFrame(const Particle& p) {
    // Runs backwards through nine cells: with lifetime 16, age 1 gives 8, age 2 gives 7 and age 16
    // gives 0. A zero lifetime would divide by zero, hence the test.
    return p.lifetime != 0 ? 8 - p.age * 8 / p.lifetime : 8;
}

void groundFriction(Particle& p) {
    if (p.onGround) {
        p.motion.x *= 0.7f;
        p.motion.z *= 0.7f;
    }
}

uint32_t randomInt() {
    return Particle::random()._genRandInt32();
}

} // namespace

// Bubble

BubbleParticle::BubbleParticle(TileSource& region) : Particle(region, typeOf(1)) {
    setSize(0.02f, 0.02f);
    setCell(32);
}

// Replaces the rolled motion with a fifth of direction plus a jitter of up to 0.02 an axis.
// Lifetime falls between about 8 and 40 ticks.
void BubbleParticle::init(const Vec3&, const Vec3& direction, int32_t, ParticleEngine&) {
    size *= rand() * 0.6f + 0.2f;
    motion.x = direction.x * 0.2f + (rand() * 2.0f - 1.0f) * 0.02f;
    motion.y = direction.y * 0.2f + (rand() * 2.0f - 1.0f) * 0.02f;
    motion.z = direction.z * 0.2f + (rand() * 2.0f - 1.0f) * 0.02f;
    lifetime = static_cast<int32_t>(8.0f / (rand() * 0.8f + 0.2f));
}

// Rises slowly and ends on leaving water. Age is not touched here; lifetime is the countdown.
void BubbleParticle::tick() {
    posOld = pos;
    motion.y += 0.002f;
    move(motion.x, motion.y, motion.z);
    motion = motion * 0.85f;
    // Materials are compared by address. The test follows the move, so a bubble that rises out of
    // the water ends in that same tick.
    if (region == nullptr || &region->getMaterial(TilePos(pos)) != Material::water) {
        remove();
    }
    // With lifetime 8, eight ticks pass and the ninth, which reads 0, removes.
    if (lifetime-- <= 0) {
        remove();
    }
}

// Crit

CritParticle::CritParticle(TileSource& region) : Particle(region, typeOf(2)) {
    setCell(65);
}

// data is a strength, with 0 read as 1. It scales the size once but the lifetime twice: at
// strength 2 and a roll of 0.5, 6 / 1.0 * 2 = 12 and then 12 * 2 = 24 ticks.
void CritParticle::init(const Vec3&, const Vec3& direction, int32_t data, ParticleEngine&) {
    const float m = data != 0 ? static_cast<float>(data) : 1.0f;
    motion = motion * 0.1f + direction * 0.4f;
    r = g = b = rand() * 0.3f + 0.6f;
    size = size * 0.75f * m;
    baseSize = size;
    lifetime = static_cast<int32_t>(static_cast<int32_t>(6.0f / (rand() * 0.8f + 0.6f) * m) * m);
    // _setup ticks again after init, so a crit has aged two ticks before it can be drawn.
    tick();
}

void CritParticle::tick() {
    _ageAndRemoval();
    move(motion.x, motion.y, motion.z);
    // Blue fades faster than green and red stays: after ten ticks about 0.66 of the green and 0.35
    // of the blue are left.
    g *= 0.96f;
    b *= 0.9f;
    motion = motion * 0.7f;
    motion.y -= 0.02f;
    groundFriction(*this);
}

void CritParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                          float za2) {
    if (!visible) {
        return;
    }
    // Derived afresh from baseSize on each draw; scaling size itself would compound from frame to
    // frame.
    size = _growIn(partialTicks, baseSize);
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

// Smoke

SmokeParticle::SmokeParticle(TileSource& region, ParticleType type) : Particle(region, type) {}

void SmokeParticle::init(const Vec3&, const Vec3& direction, int32_t data, ParticleEngine&) {
    const float h = static_cast<float>(data != 0 ? data : 100) * 0.01f;
    motion = motion * 0.1f + direction;
    r = g = b = rand() * 0.5f;
    size = size * 0.75f * h;
    baseSize = size;
    lifetime = static_cast<int32_t>(h * 8.0f / (rand() * 0.8f + 0.2f));
}

void SmokeParticle::tick() {
    _ageAndRemoval();
    motion.y += 0.004f;
    // Saved before the move so that _pushWhenBlocked can tell whether the particle was held; smoke
    // under a ceiling then spreads out.
    const float y = pos.y;
    move(motion.x, motion.y, motion.z);
    _pushWhenBlocked(y);
    motion = motion * 0.96f;
    groundFriction(*this);
}

void SmokeParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                           float za2) {
    size = _growIn(partialTicks, baseSize);
    setCell(eightFrame(*this));
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

// Explode

ExplodeParticle::ExplodeParticle(TileSource& region) : Particle(region, typeOf(4)) {}

void ExplodeParticle::init(const Vec3&, const Vec3& direction, int32_t, ParticleEngine&) {
    motion.x = direction.x + (rand() * 2.0f - 1.0f) * 0.05f;
    motion.y = direction.y + (rand() * 2.0f - 1.0f) * 0.05f;
    motion.z = direction.z + (rand() * 2.0f - 1.0f) * 0.05f;
    r = g = b = rand() * 0.3f + 0.7f;
    // The product of two rolls favours small puffs: sizes run from 1 to 7, but two rolls of 0.5
    // give 2.5.
    size = rand() * rand() * 6.0f + 1.0f;
    // The added 2 raises the range to about 18 to 82 ticks.
    lifetime = static_cast<int32_t>(16.0f / (rand() * 0.8f + 0.2f)) + 2;
}

void ExplodeParticle::tick() {
    _ageAndRemoval();
    setCell(eightFrame(*this));
    motion.y += 0.004f;
    move(motion.x, motion.y, motion.z);
    motion = motion * 0.9f;
    groundFriction(*this);
}

// Flame

FlameParticle::FlameParticle(TileSource& region) : Particle(region, typeOf(5)) {
    setCell(48);
    noPhysics = true;
}

void FlameParticle::init(const Vec3&, const Vec3& direction, int32_t, ParticleEngine&) {
    // Leaves a hundredth of the rolled motion, so a flame goes almost exactly where direction
    // sends it.
    motion = motion * 0.01f + direction;
    Vec3 at = pos;
    // The difference of two rolls scatters the start by up to 0.05 either way, mostly near the
    // centre.
    at.x += (rand() - rand()) * 0.05f;
    at.y += (rand() - rand()) * 0.05f;
    at.z += (rand() - rand()) * 0.05f;
    setPos(at);
    baseSize = size;
    r = g = b = 1.0f;
    lifetime = static_cast<int32_t>(8.0f / (rand() * 0.8f + 0.2f)) + 4;
}

void FlameParticle::tick() {
    _ageAndRemoval();
    move(motion.x, motion.y, motion.z);
    motion = motion * 0.96f;
    groundFriction(*this);
}

void FlameParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                           float za2) {
    const float s = lifeShare(*this, partialTicks);
    // Shrinks slowly at first: 0.875 of the full size at half the life and 0.5 at its end.
    size = (1.0f - s * s * 0.5f) * baseSize;
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

// Lava

LavaParticle::LavaParticle(TileSource& region) : Particle(region, typeOf(6)) {
    setCell(49);
}

void LavaParticle::init(const Vec3&, const Vec3&, int32_t, ParticleEngine&) {
    motion = motion * 0.8f;
    // Replaces the upward motion, so lava hops up at 0.05 to 0.45 whatever the roll in _setup.
    motion.y = rand() * 0.4f + 0.05f;
    size *= rand() * 2.0f + 0.2f;
    baseSize = size;
    lifetime = static_cast<int32_t>(16.0f / (rand() * 0.8f + 0.2f));
}

void LavaParticle::tick() {
    _ageAndRemoval();
    // The chance of smoke falls with age: at age 4 of 16 it is about three in four. The smoke
    // takes this particle's motion as its direction and so trails along with it.
    if (static_cast<float>(age) / static_cast<float>(lifetime) < rand()) {
        _emit(3, pos, motion, 0);
    }
    motion.y -= 0.03f;
    move(motion.x, motion.y, motion.z);
    motion = motion * 0.999f;
    groundFriction(*this);
}

void LavaParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                          float za2) {
    const float s = lifeShare(*this, partialTicks);
    // Falls faster towards the end: 0.75 of the full size at half the life, close to nothing at
    // its end.
    size = (1.0f - s * s) * baseSize;
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

// Red dust

RedDustParticle::RedDustParticle(TileSource& region) : Particle(region, typeOf(8)) {}

// data is a strength, with 0 read as 1, and scales both size and lifetime.
void RedDustParticle::init(const Vec3&, const Vec3&, int32_t data, ParticleEngine&) {
    const float m = data != 0 ? static_cast<float>(data) : 1.0f;
    r = 1.0f;
    g = b = 0.0f;
    motion = motion * 0.1f;
    const float e = rand();
    // Varies red between 0.48 and 1. Green and blue start at zero, so their factors leave them at
    // zero.
    r *= (rand() * 0.2f + 0.8f) * (e * 0.4f + 0.6f);
    g *= (rand() * 0.2f + 0.8f) * (e * 0.4f + 0.6f);
    b *= (rand() * 0.2f + 0.8f) * (e * 0.4f + 0.6f);
    size = size * 0.75f * m;
    baseSize = size;
    lifetime =
        static_cast<int32_t>(m * static_cast<float>(static_cast<int32_t>(8.0f / (rand() * 0.8f + 0.2f))));
}

void RedDustParticle::tick() {
    _ageAndRemoval();
    setCell(eightFrame(*this));
    const float y = pos.y;
    move(motion.x, motion.y, motion.z);
    _pushWhenBlocked(y);
    motion = motion * 0.96f;
    groundFriction(*this);
}

void RedDustParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                             float za2) {
    size = _growIn(partialTicks, baseSize);
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

// Huge explosion and its seed

HugeExplosionParticle::HugeExplosionParticle(TileSource& region) : Particle(region, typeOf(11)) {
    setCell(160);
}

void HugeExplosionParticle::init(const Vec3&, const Vec3&, int32_t data, ParticleEngine&) {
    // Six to nine ticks.
    lifetime = 6 + static_cast<int32_t>(randomInt() & 3u);
    r = g = b = rand() * 0.6f + 0.4f;
    a = 1.0f;
    // data 0 gives size 10, and 1 gives 5.
    size = (1.0f - static_cast<float>(data) * 0.5f) * 10.0f;
}

// Stays where it was made and ignores motion. Counting before the test removes it when age reaches
// lifetime, so a drawn one has an age below lifetime.
void HugeExplosionParticle::tick() {
    posOld = pos;
    if (++age >= lifetime) {
        remove();
    }
}

void HugeExplosionParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za,
                                   float xa2, float za2) {
    // Spreads 16 cells from 160 over the life: with lifetime 8, age 4 shows 168 and age 7 shows
    // 174. Age below lifetime keeps the cell within 175.
    setCell(age * 16 / std::max(lifetime, 1) + 160);
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

HugeExplosionSeedParticle::HugeExplosionSeedParticle(TileSource& region) : Particle(region, typeOf(12)) {}

void HugeExplosionSeedParticle::init(const Vec3&, const Vec3&, int32_t, ParticleEngine&) {
    noPhysics = true;
    lifetime = 8;
}

// Asks for six explosions a tick, scattered up to 4 blocks along each axis. It emits before the
// removal test, so the last tick counts too: 8 ticks make 48 requests, the first six from within
// _setup.
void HugeExplosionSeedParticle::tick() {
    posOld = pos;
    move(motion.x, motion.y, motion.z);
    for (int i = 0; i < 6; ++i) {
        const float x = pos.x + (rand() * 8.0f - 4.0f);
        const float y = pos.y + (rand() * 8.0f - 4.0f);
        const float z = pos.z + (rand() * 8.0f - 4.0f);
        _emit(11, Vec3(x, y, z), Vec3(0.0f, 0.0f, 0.0f), 0);
    }
    if (++age >= lifetime) {
        remove();
    }
}

// Heart and angry villager

HeartParticle::HeartParticle(TileSource& region, ParticleType type, int32_t cell) : Particle(region, type) {
    setCell(cell);
}

// Strength defaults to 2 here, not 1. Lifetime is left as _setup rolled it, and the tick at the
// end comes on top of the one in _setup.
void HeartParticle::init(const Vec3&, const Vec3&, int32_t data, ParticleEngine&) {
    const float m = data != 0 ? static_cast<float>(data) : 2.0f;
    motion = motion * 0.01f;
    motion.y += 0.1f;
    size = size * 0.75f * m;
    baseSize = size;
    tick();
}

void HeartParticle::tick() {
    _ageAndRemoval();
    const float y = pos.y;
    move(motion.x, motion.y, motion.z);
    _pushWhenBlocked(y);
    motion = motion * 0.86f;
    groundFriction(*this);
}

void HeartParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                           float za2) {
    size = _growIn(partialTicks, baseSize);
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

AngryVillagerParticle::AngryVillagerParticle(TileSource& region) : HeartParticle(region, typeOf(29), 81) {}

// Suspended town and happy villager

SuspendedTownParticle::SuspendedTownParticle(TileSource& region, ParticleType type, int32_t cell)
    : Particle(region, type) {
    setSize(0.02f, 0.02f);
    setCell(cell);
}

void SuspendedTownParticle::init(const Vec3&, const Vec3& direction, int32_t, ParticleEngine&) {
    size *= rand() * 0.6f + 0.2f;
    motion.x = direction.x * 0.2f + (rand() * 2.0f - 1.0f) * 0.02f;
    motion.y = direction.y * 0.2f + (rand() * 2.0f - 1.0f) * 0.02f;
    motion.z = direction.z * 0.2f + (rand() * 2.0f - 1.0f) * 0.02f;
    // Cuts the motion to a fiftieth, so these specks nearly hang still. They use the base tick,
    // and _setup leaves gravity at zero.
    motion = motion * 0.02f;
    // A second factor on the size: together the two give about 0.1 to 0.88 of the rolled value.
    size *= rand() * 0.6f + 0.5f;
    r = 0.4f;
    g = 0.4f;
    b = 0.7f;
    lifetime = static_cast<int32_t>(20.0f / (rand() * 0.8f + 0.2f));
}

HappyVillagerParticle::HappyVillagerParticle(TileSource& region)
    : SuspendedTownParticle(region, typeOf(30), 82) {}

// Portal

PortalParticle::PortalParticle(TileSource& region) : Particle(region, typeOf(17)) {}

// Here motion is an offset from origin and not a velocity; tick works out the position from both
// and leaves them unchanged. Random values come from a generator of its own, seeded from the
// clock, instead of the shared one.
void PortalParticle::init(const Vec3& position, const Vec3& direction, int32_t, ParticleEngine&) {
    Random own(static_cast<uint32_t>(static_cast<int64_t>(Timing::getTimeS() * 1000.0)));
    setCell(static_cast<int32_t>(own._genRandInt32() & 7u));
    // 40 to 49 ticks.
    lifetime = 40 + static_cast<int32_t>(own._genRandInt32() % 10u);
    motion = direction;
    origin = position;
    size = own.nextFloat() * 0.2f + 0.5f;
    baseSize = size;
    const float v = own.nextFloat() * 0.6f + 0.4f;
    r = v;
    g = v * 0.3f;
    b = v * 0.9f;
    tick();
}

// Places the particle on a fixed path, without move and so without collisions. It starts at origin
// + motion, one block higher, and ends at origin: at f = 0.5, k is 1 and the lift 0.5; at f = 1
// both are zero.
void PortalParticle::tick() {
    posOld = pos;
    const int32_t before = age;
    const float f = static_cast<float>(before) / static_cast<float>(lifetime);
    ++age;
    const float k = 1.0f - (f * f * 2.0f - f);
    setPos(origin + motion * k + Vec3(0.0f, 1.0f - f, 0.0f));
    if (before >= lifetime) {
        remove();
    }
}

void PortalParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                            float za2) {
    const float s = 1.0f - lifeShare(*this, partialTicks);
    // Grows over the life, fast at first: 0.75 of the full size at the halfway point.
    size = (1.0f - s * s) * baseSize;
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

// Water drops: splash and rain splash

WaterDropParticle::WaterDropParticle(TileSource& region, ParticleType type) : Particle(region, type) {}

// Start shared by the splash types, which call it and then overwrite what differs.
void WaterDropParticle::init(const Vec3&, const Vec3&, int32_t, ParticleEngine&) {
    motion.x *= 0.3f;
    motion.z *= 0.3f;
    motion.y = rand() * 0.2f + 0.1f;
    r = g = b = 1.0f;
    setCell(19 + static_cast<int32_t>(randomInt() & 3u));
    setSize(0.01f, 0.01f);
    // Taken off the motion in full at each tick, without the factor 0.04 of the base tick.
    gravity = 0.06f;
    lifetime = static_cast<int32_t>(8.0f / (rand() * 0.8f + 0.2f));
}

void WaterDropParticle::tick() {
    posOld = pos;
    motion.y -= gravity;
    move(motion.x, motion.y, motion.z);
    motion = motion * 0.98f;
    if (lifetime-- <= 0) {
        remove();
    }
    if (onGround) {
        // On the ground a drop has an even chance to vanish at each tick, so puddles of drops thin
        // out unevenly.
        if (rand() < 0.5f) {
            remove();
        }
        motion.x *= 0.7f;
        motion.z *= 0.7f;
    }
    // Follows the move, so it judges the new position. A removal above does not end the tick.
    _liquidSurfaceTest();
}

SplashParticle::SplashParticle(TileSource& region, ParticleType type) : WaterDropParticle(region, type) {}

// Calls the shared start first, as that sets gravity and cell too and would undo the values given
// here.
void SplashParticle::init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) {
    WaterDropParticle::init(position, direction, data, engine);
    gravity = 0.04f;
    setCell(20 + static_cast<int32_t>(randomInt() & 3u));
    // A level, nonzero direction replaces the random motion and gets a lift of 0.1; other
    // directions are ignored.
    if (direction.y == 0.0f && (direction.x != 0.0f || direction.z != 0.0f)) {
        motion = Vec3(direction.x, direction.y + 0.1f, direction.z);
    }
}

RainSplashParticle::RainSplashParticle(TileSource& region) : SplashParticle(region, typeOf(28)) {}

void RainSplashParticle::init(const Vec3& position, const Vec3&, int32_t data, ParticleEngine& engine) {
    // Passes a zero direction on, so the drop keeps its random motion whatever the caller gave.
    SplashParticle::init(position, Vec3(0.0f, 0.0f, 0.0f), data, engine);
    setSize(0.004f, 0.004f);
    gravity = 0.07f;
}

// Water wake

WaterWakeParticle::WaterWakeParticle(TileSource& region) : Particle(region, typeOf(19)) {}

void WaterWakeParticle::init(const Vec3&, const Vec3& direction, int32_t, ParticleEngine&) {
    motion.x *= 0.3f;
    motion.z *= 0.3f;
    motion.y = rand() * 0.2f + 0.1f;
    r = g = b = 1.0f;
    setSize(0.01f, 0.01f);
    setCell(19);
    gravity = 0.0f;
    lifetime = static_cast<int32_t>(8.0f / (rand() * 0.8f + 0.2f));
    // Set last, so the wake drifts exactly as direction says.
    motion = direction;
}

void WaterWakeParticle::tick() {
    posOld = pos;
    motion.y -= gravity;
    move(motion.x, motion.y, motion.z);
    motion = motion * 0.98f;
    // Grows by one a tick as lifetime runs down, and widens the box with it: lifetime 20 gives 40,
    // a box of 0.04.
    const int32_t m = 60 - lifetime;
    setSize(static_cast<float>(m) * 0.001f, static_cast<float>(m) * 0.001f);
    // Cycles through cells 19 to 22. The second modulo keeps the step in 0 to 3 for a negative m
    // too: -3 gives 1.
    setCell(19 + ((m % 4) + 4) % 4);
    if (lifetime-- <= 0) {
        remove();
    }
}

// Drips

DripParticle::DripParticle(TileSource& region, ParticleType type) : Particle(region, type) {
    // Sends drips to the opaque layer.
    layerFlag = 0;
}

void DripParticle::init(const Vec3&, const Vec3&, int32_t, ParticleEngine&) {
    motion = Vec3(0.0f, 0.0f, 0.0f);
    if (type == typeOf(20)) {
        r = 0.2f;
        g = 0.3f;
        b = 1.0f;
    } else {
        r = 1.0f;
        g = 0.0f;
        b = 0.0f;
    }
    // Picks a patch of 2 by 4 pixels directly, since setCell can only address whole cells of 16.
    uv.u0 = 7.0f / 256.0f;
    uv.u1 = 9.0f / 256.0f;
    uv.v0 = 112.0f / 256.0f;
    uv.v1 = 116.0f / 256.0f;
    size = 0.3f;
    gravity = 0.06f;
    // Hangs for 40 ticks, which leaves about 20 of its 60 for the fall.
    hang = 40;
    lifetime = 60;
}

void DripParticle::tick() {
    posOld = pos;
    if (type == typeOf(21)) {
        r = 1.0f;
        // Cools from bright to dark red: with hang 40 green is 16 / 16 = 1 and blue 4 / 8 = 0.5;
        // with hang 0 they are about 0.29 and 0.08. A hang of 48 or 56 would divide by zero, so
        // the start value must stay below 48.
        g = 16.0f / static_cast<float>(56 - hang);
        b = 4.0f / static_cast<float>(48 - hang);
    }
    motion.y -= gravity;
    if (hang-- > 0) {
        // Damped right after gravity is added, so a hanging drip creeps down by about 0.0012 a
        // tick, near 0.05 blocks in total.
        motion = motion * 0.02f;
    }
    move(motion.x, motion.y, motion.z);
    motion = motion * 0.98f;
    if (lifetime-- <= 0) {
        remove();
    }
    if (onGround) {
        // Type 20 turns into a splash on landing, while type 21 lies there until its lifetime or
        // the surface test ends it.
        if (type == typeOf(20)) {
            remove();
            _emit(18, pos, Vec3(0.0f, 0.0f, 0.0f), 0);
        }
        motion.x *= 0.7f;
        motion.z *= 0.7f;
    }
    _liquidSurfaceTest();
}

// Type 21 ignores the light of its surroundings and shows its full colour in the dark.
Color DripParticle::getLightingColor(float partialTicks) {
    if (type == typeOf(21)) {
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    return Particle::getLightingColor(partialTicks);
}

// Falling dust

FallingDustParticle::FallingDustParticle(TileSource& region) : Particle(region, typeOf(22)) {}

void FallingDustParticle::init(const Vec3&, const Vec3&, int32_t data, ParticleEngine&) {
    // data carries the colour as alpha, red, green and blue bytes: 0xFF804020 gives alpha 1, red
    // 0.50, green 0.25 and blue 0.13. Unsigned, so the shift brings in no sign bits.
    const uint32_t argb = static_cast<uint32_t>(data);
    sampleBelow = true;
    motion = Vec3(0.0f, 0.0f, 0.0f);
    r = static_cast<float>((argb >> 16) & 0xFFu) / 255.0f;
    g = static_cast<float>((argb >> 8) & 0xFFu) / 255.0f;
    b = static_cast<float>(argb & 0xFFu) / 255.0f;
    a = static_cast<float>((argb >> 24) & 0xFFu) / 255.0f;
    roll = rand() * kPi * 2.0f;
    size = size * 0.75f * 0.9f;
    baseSize = size;
    rollSpeed = (rand() - 0.5f) * 0.1f;
    // About 28 to 144 ticks.
    lifetime = static_cast<int32_t>(32.0f * 0.9f / (rand() * 0.8f + 0.2f));
}

void FallingDustParticle::tick() {
    posOld = pos;
    oldRoll = roll;
    // Turns by up to 0.05 * pi a tick either way; oldRoll is stored first so that drawing can tell
    // the change.
    roll += rollSpeed * kPi;
    if (age++ >= lifetime) {
        remove();
    }
    move(motion.x, motion.y, motion.z);
    // Speeds up by 0.003 a tick and stops at 0.14, reached after some 47 ticks. There is no drag.
    motion.y = std::max(motion.y - 0.003f, -0.14f);
}

void FallingDustParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                                 float za2) {
    // age / 4 is a whole number, so the picture changes at most once in four ticks.
    setCell(base / 4 - (age / 4) * base / std::max(lifetime, 1));
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

Color FallingDustParticle::getLightingColor(float partialTicks) {
    if (region == nullptr) {
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    const Vec3 at = getInterpolatedPos(partialTicks);
    const float y = at.y + (bb.max.y - bb.min.y) * 0.66f - heightOffset - 0.3f;
    TilePos tile(at.x, y, at.z);
    // While the sampled tile is not air, light is taken from the tile below. The first air tile
    // clears the flag for the rest of the life, so this getter changes state and init must set the
    // flag again.
    if (sampleBelow) {
        if (region->getTileAndData(tile).id == 0) {
            sampleBelow = false;
        } else {
            --tile.y;
        }
    }
    return LightTexture::getColor(static_cast<uint32_t>(region->getLightColor(tile, 0)));
}

// Spells

SpellParticle::SpellParticle(TileSource& region, ParticleType type, int32_t baseCell)
    : Particle(region, type), baseCell(baseCell) {
    setCell(baseCell);
}

// direction carries the colour, red in x, green in y and blue in z, and has no effect on the
// motion.
void SpellParticle::init(const Vec3&, const Vec3& direction, int32_t, ParticleEngine&) {
    motion.x = (rand() * 2.0f - 1.0f) * 0.4f + rand() - 0.5f;
    motion.y = (rand() * 2.0f - 1.0f) * 0.4f + 1.0f;
    motion.z = (rand() * 2.0f - 1.0f) * 0.4f + rand() - 0.5f;
    const float r1 = rand();
    const float r2 = rand();
    const float speed = (r1 + r2 + 1.0f) * 0.15f * 0.4f;
    const float length = motion.length();
    if (length > 0.0f) {
        motion = motion * (speed / length);
    }
    // Flattens the rise after the speed is set, so most of the motion is sideways.
    motion.y = motion.y * 0.2f + 0.02f;
    size *= 0.75f;
    lifetime = static_cast<int32_t>(8.0f / (rand() * 0.8f + 0.2f));
    r = direction.x;
    g = direction.y;
    b = direction.z;
}

void SpellParticle::tick() {
    _ageAndRemoval();
    // Counts down from baseCell + 7: at age 8 of 16 it is baseCell + 3.
    setCell(baseCell + 7 - age * 8 / std::max(lifetime, 1));
    motion.y += 0.004f;
    const float y = pos.y;
    move(motion.x, motion.y, motion.z);
    _pushWhenBlocked(y);
    motion = motion * 0.96f;
    groundFriction(*this);
}

// Ink

InkParticle::InkParticle(TileSource& region) : Particle(region, typeOf(26)) {}

// data is a percentage, as for smoke. The two sizes are the ends of the growth in render: half of
// fullSize to fullSize.
void InkParticle::init(const Vec3&, const Vec3& direction, int32_t data, ParticleEngine&) {
    const float h = static_cast<float>(data != 0 ? data : 100) * 0.01f;
    motion = motion * 0.1f + direction;
    fullSize = size * 0.75f * h;
    baseSize = fullSize * 0.5f;
    r = g = b = rand() * 0.05f;
    lifetime = static_cast<int32_t>(h * 12.0f / (rand() * 0.8f + 0.2f));
}

void InkParticle::tick() {
    _ageAndRemoval();
    move(motion.x, motion.y, motion.z);
    // Sinks only in air; a missing region counts as air, and testing it first keeps the lookup off
    // a null pointer.
    if (region == nullptr || region->getTileAndData(TilePos(pos)).id == 0) {
        motion.y -= 0.008f;
    }
    // posOld still holds the position before this tick's move, as _ageAndRemoval stored it.
    _pushWhenBlocked(posOld.y);
    motion = motion * 0.92f;
    groundFriction(*this);
}

void InkParticle::render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                         float za2) {
    setCell(eightFrame(*this));
    // Reaches full size after a sixteenth of the life: with lifetime 32, age 1 gives k = 0.5,
    // which is 0.75 of fullSize.
    const float k = std::clamp(lifeShare(*this, partialTicks) * 16.0f, 0.0f, 1.0f);
    size = baseSize + (fullSize - baseSize) * k;
    Particle::render(t, partialTicks, xa, ya, za, xa2, za2);
}

// Enchanting table

EnchantingTableParticle::EnchantingTableParticle(TileSource& region) : Particle(region, typeOf(31)) {}

// motion is the offset from origin, as for the portal type, so the particle starts at position +
// direction and is drawn towards position.
void EnchantingTableParticle::init(const Vec3& position, const Vec3& direction, int32_t, ParticleEngine&) {
    motion = direction;
    origin = position;
    setPos(position + direction);
    posOld = pos;
    const float m = rand() * 0.6f + 0.4f;
    r = g = m * 0.9f;
    b = m;
    a = 1.0f;
    size = rand() * 0.5f + 0.2f;
    baseSize = size;
    noPhysics = true;
    lifetime = static_cast<int32_t>(rand() * 40.0f + 10.0f);
    // One of the 26 cells from 225 to 250.
    setCell(225 + static_cast<int32_t>(randomInt() % 26u));
}

void EnchantingTableParticle::tick() {
    posOld = pos;
    const int32_t before = age;
    const float t = 1.0f - static_cast<float>(before) / static_cast<float>(lifetime);
    ++age;
    const float u = 1.0f - t;
    // Closes in on origin evenly while a cubic drop pulls it down late: halfway it has sunk 0.15,
    // and it ends 1.2 below origin.
    setPos(origin + motion * t - Vec3(0.0f, u * u * u * 1.2f, 0.0f));
    if (before >= lifetime) {
        remove();
    }
}
