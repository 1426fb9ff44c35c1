#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "client/particle/CustomParticle.h"
#include "client/particle/Particle.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "util/Random.h"
#include "world/level/ParticleType.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ColourMap;
class Entity;
class Level;
class LevelRenderer;
class Mob;
class Options;
class Player;
class Tessellator;
class TextureManager;
class TileSource;
class TrackingEmitter;

// The client's particles: made by type id, recycled through one LIFO pool
// per type, ticked with the game and drawn once a frame in two layers, one
// batch per texture group and layer. Also ticks the tracking emitters and
// the custom particles (the pick-up animation).
//
// Frame thread only.
class ParticleEngine {
public:
    static constexpr int32_t kTypeCount = 32;
    static constexpr int32_t kOpaqueLayer = 0;
    static constexpr int32_t kAlphaLayer = 1;
    // The most quads one group draws in a frame.
    static constexpr size_t kBatchLimit = 16383;

    using Group = std::vector<std::unique_ptr<Particle>>;
    // Keyed by the address of the group's texture-name string.
    using Layer = std::map<const std::string*, Group>;

    ParticleEngine(Options& options, Level* level, TextureManager* textures, LevelRenderer& levelRenderer);
    virtual ~ParticleEngine();
    ParticleEngine(const ParticleEngine&) = delete;
    ParticleEngine& operator=(const ParticleEngine&) = delete;

    virtual void tick();
    // The particle made (still owned here), or null: an id outside 1..31, a
    // type over its cap, or no region to make it in.
    virtual Particle* addParticle(ParticleType type, const Vec3& position, const Vec3& direction,
                                  int32_t data);
    // Stores the level (null when leaving one) and clears.
    virtual void setLevel(Level* newLevel);
    // The frame's particles as the camera sees them.
    virtual void render(Mob& camera, float partialTicks);
    // One break particle on a face of the tile the player digs.
    virtual void crack(Player& player, const TilePos& pos, int32_t face);
    // Removes every particle, pooled particle, emitter and custom particle;
    // the caps stay.
    virtual void clear();

    // Crit particles around the entity for three ticks.
    void addTrackingEmitter(Entity& entity);
    void addCustomParticle(std::unique_ptr<CustomParticle> particle);

    // A new particle of the type's class, or null for an id outside 1..31.
    std::unique_ptr<Particle> createParticle(ParticleType type);
    // The most recently pooled particle of the type, or null.
    std::unique_ptr<Particle> _takePooled(ParticleType type);
    // Draws one layer, a batch per non-empty group of at most kBatchLimit
    // quads.
    void renderLayer(int32_t layer, const MaterialPtr& material, float partialTicks, float xa, float ya,
                     float za, float xa2, float za2);

    // The region new particles are made in: the local player's.
    virtual TileSource* _getRegion() const;
    // Offers a particle to the level's listeners, as the world does.
    virtual Particle* _addThroughLevel(ParticleType type, const Vec3& position, const Vec3& direction,
                                       int32_t data);
    // Binds the group's texture and draws the open batch.
    virtual void _drawBatch(Tessellator& t, const std::string& texture, const MaterialPtr& material);

    int32_t getCount(ParticleType type) const;
    size_t getPoolSize(ParticleType type) const;

    Options& options;
    Level* level;
    TextureManager* textures;
    LevelRenderer& levelRenderer;
    ColourMap& colourMap;
    std::array<std::vector<std::unique_ptr<Particle>>, kTypeCount> pools;
    std::array<Layer, 2> layers;
    std::vector<std::unique_ptr<TrackingEmitter>> emitters;
    std::vector<std::unique_ptr<CustomParticle>> customParticles;
    Random random;
    MaterialPtr opaqueMaterial;
    MaterialPtr alphaMaterial;
    std::array<int32_t, kTypeCount> caps{};
    std::array<int32_t, kTypeCount> counts{};
};
