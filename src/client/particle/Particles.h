/*
 * Declares the particle classes that give each kind of effect its own start values, motion and
 * drawing. A particle is constructed on a TileSource and then started by init, which takes a
 * position, a direction and an int whose meaning depends on the class: a percentage for smoke, a
 * packed colour for falling dust. From then on tick advances it and render draws it, and a class
 * that leaves one of these out uses the one it inherits. Kinds that share behaviour are built by
 * subclassing or by passing a different type or cell to one constructor, not by copying the code.
 */
#pragma once

#include "client/particle/Particle.h"

// The billboard particles drawn from cells of "particles.png". Each differs
// from the base in its init, its tick and what it changes before drawing.

class BubbleParticle : public Particle {
public:
    explicit BubbleParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
};

class CritParticle : public Particle {
public:
    explicit CritParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;

    // Kept per particle, so one crit can be hidden while others are drawn; it starts out shown.
    bool visible = true;
    float baseSize = 0.0f;
};

// Types 3 and 7: data is the size in percent (0 for 100).
class SmokeParticle : public Particle {
public:
    // One class serves both types, so the type has to come from the caller. A data value of 250
    // asks for 2.5 times the normal size, and 0 counts as 100, so a caller with no size to give
    // gets the normal one.
    SmokeParticle(TileSource& region, ParticleType type);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;

    float baseSize = 0.0f;
};

class ExplodeParticle : public Particle {
public:
    explicit ExplodeParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
};

class FlameParticle : public Particle {
public:
    explicit FlameParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;
    // The argument and the light in the level are both ignored: the result is full white, so a
    // flame looks equally bright in a dark cave and in daylight.
    Color getLightingColor(float) override { return Color(1.0f, 1.0f, 1.0f, 1.0f); }

    float baseSize = 0.0f;
};

class LavaParticle : public Particle {
public:
    explicit LavaParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;
    // Constant white, as for the flame, so that lava sparks are not darkened by their
    // surroundings.
    Color getLightingColor(float) override { return Color(1.0f, 1.0f, 1.0f, 1.0f); }

    float baseSize = 0.0f;
};

class RedDustParticle : public Particle {
public:
    explicit RedDustParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;

    float baseSize = 0.0f;
};

class HugeExplosionParticle : public Particle {
public:
    explicit HugeExplosionParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;
};

// Never drawn: adds huge explosions around itself for eight ticks.
class HugeExplosionSeedParticle : public Particle {
public:
    explicit HugeExplosionSeedParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    // The empty body is needed: without it the inherited render would run and the seed itself
    // would show as a billboard.
    void render(Tessellator&, float, float, float, float, float, float) override {}
};

// The heart (type 14) and, with cell 81, the angry villager (type 29).
class HeartParticle : public Particle {
public:
    // Type and cell are parameters so that a subclass can reuse the motion and drawing with
    // another picture.
    HeartParticle(TileSource& region, ParticleType type, int32_t cell);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;

    float baseSize = 0.0f;
};

// Overrides nothing, so a change to the init, tick or render of HeartParticle changes this
// particle as well.
class AngryVillagerParticle : public HeartParticle {
public:
    explicit AngryVillagerParticle(TileSource& region);
};

// The motes over mycelium (type 16) and, with cell 82, the happy villager
// (type 30).
class SuspendedTownParticle : public Particle {
public:
    SuspendedTownParticle(TileSource& region, ParticleType type, int32_t cell);
    // The only override here; ticking and drawing are those of Particle, also for the subclass
    // below.
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
};

// Adds only a constructor, so its init is the one of SuspendedTownParticle.
class HappyVillagerParticle : public SuspendedTownParticle {
public:
    explicit HappyVillagerParticle(TileSource& region);
};

class PortalParticle : public Particle {
public:
    explicit PortalParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;

    Vec3 origin;
    float baseSize = 0.0f;
};

// The falling drops: splashes (type 18) and rain splashes (type 28).
class WaterDropParticle : public Particle {
public:
    WaterDropParticle(TileSource& region, ParticleType type);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
};

class SplashParticle : public WaterDropParticle {
public:
    // The default makes a plain splash from a region alone, while a subclass can hand its own type
    // up through the same parameter.
    SplashParticle(TileSource& region, ParticleType type = static_cast<ParticleType>(18));
    // Replaces the init of WaterDropParticle but keeps its tick, so a splash falls by the same
    // rules as the other drops.
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
};

// Two steps below WaterDropParticle: init is its own, tick still comes from WaterDropParticle and
// render from Particle.
class RainSplashParticle : public SplashParticle {
public:
    explicit RainSplashParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
};

class WaterWakeParticle : public Particle {
public:
    explicit WaterWakeParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
};

// A hanging drop: water (type 20) or lava (type 21), in the opaque layer.
class DripParticle : public Particle {
public:
    DripParticle(TileSource& region, ParticleType type);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    // Water and lava drops share this class, so the lighting is a real override here and not one
    // constant for both.
    Color getLightingColor(float partialTicks) override;

    int32_t hang = 0;
};

// Data: the colour as 0xAARRGGBB.
class FallingDustParticle : public Particle {
public:
    explicit FallingDustParticle(TileSource& region);
    // In 0xFF8040C0 the alpha is FF, red 80, green 40 and blue C0. The parameter is signed, so an
    // alpha of 0x80 or more makes it negative: 0xFF000000 arrives as -16777216. Convert it to
    // unsigned before shifting, or the sign bits spread into the result.
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;
    Color getLightingColor(float partialTicks) override;

    int32_t base = 32;
    bool sampleBelow = true;
    float baseSize = 0.0f;
    float rollSpeed = 0.0f;
};

// Types 23, 24 (cell 128) and 25 (cell 144); the direction is the colour.
class SpellParticle : public Particle {
public:
    SpellParticle(TileSource& region, ParticleType type, int32_t baseCell);
    // With the direction argument taken up by the colour, a caller has no way to pass a starting
    // velocity through it.
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;

    // Has no default value, unlike the other fields in these classes, so the constructor must set
    // it.
    int32_t baseCell;
};

class InkParticle : public Particle {
public:
    explicit InkParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;
    void render(Tessellator& t, float partialTicks, float xa, float ya, float za, float xa2,
                float za2) override;

    float fullSize = 0.0f;
    float baseSize = 0.0f;
};

class EnchantingTableParticle : public Particle {
public:
    explicit EnchantingTableParticle(TileSource& region);
    void init(const Vec3& position, const Vec3& direction, int32_t data, ParticleEngine& engine) override;
    void tick() override;

    Vec3 origin;
    float baseSize = 0.0f;
};
