/*
 * Owns the client's particles and moves them between three places: per-type pools, the draw layers
 * and destruction. addParticle takes a pooled object or makes one, starts it with _setup and files
 * it by layer and texture group; tick returns ended particles to their pool, and render draws a
 * batch per group. The type id indexes counts, caps and pools alike, so it must be checked before
 * use and must not change during a life. Custom particles and tracking emitters live in lists of
 * their own and are destroyed when done.
 */
#include "client/particle/ParticleEngine.h"

#include "Core/Math/SineTable.h"
#include "Core/Timing/Timing.h"
#include "client/Options.h"
#include "client/particle/BoundParticles.h"
#include "client/particle/Particles.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

// Rejects zero, negative ids and ids past the table, so an id that passes can index counts, caps
// and pools.
bool validType(int32_t type) {
    return type >= 1 && type < ParticleEngine::kTypeCount;
}

int32_t idOf(ParticleType type) {
    return static_cast<int32_t>(type);
}

} // namespace

ParticleEngine::ParticleEngine(Options& options, Level* level, TextureManager* textures,
                               LevelRenderer& levelRenderer)
    : options(options), level(level), textures(textures), levelRenderer(levelRenderer),
      colourMap(levelRenderer.colourMap),
      random(static_cast<uint32_t>(static_cast<int64_t>(Timing::getTimeS()) * 1000)),
      opaqueMaterial(RenderMaterialGroup::common, "particles_opaque"),
      alphaMaterial(RenderMaterialGroup::common, "particles_alpha") {
    // addParticle reads a cap of zero as no limit.
    caps[3] = 24;
    caps[4] = 24;
    caps[7] = 24;
    caps[15] = 128;
    caps[26] = 40;
}

ParticleEngine::~ParticleEngine() {
    clear();
}

// Counts particles filed in the layers, including one that has ended but awaits the next tick;
// pooled ones are left out.
int32_t ParticleEngine::getCount(ParticleType type) const {
    const int32_t id = idOf(type);
    return validType(id) ? counts[static_cast<size_t>(id)] : 0;
}

size_t ParticleEngine::getPoolSize(ParticleType type) const {
    const int32_t id = idOf(type);
    return validType(id) ? pools[static_cast<size_t>(id)].size() : 0;
}

// The region comes from the local player, so without a level or a player no new particle can be
// constructed.
TileSource* ParticleEngine::_getRegion() const {
    if (level == nullptr) {
        return nullptr;
    }
    Player* player = level->getLocalPlayer();
    return player != nullptr ? player->region : nullptr;
}

// Goes to the level instead of calling addParticle here, so the result is whatever the level hands
// back, null included.
Particle* ParticleEngine::_addThroughLevel(ParticleType type, const Vec3& position, const Vec3& direction,
                                           int32_t data) {
    return level != nullptr ? level->addParticle(type, position, direction, data) : nullptr;
}

// Only constructs: the object has no engine, motion or lifetime until _setup has run. Unknown ids
// and a missing region give null.
std::unique_ptr<Particle> ParticleEngine::createParticle(ParticleType type) {
    const int32_t id = idOf(type);
    TileSource* region = _getRegion();
    if (!validType(id) || region == nullptr) {
        return nullptr;
    }
    TileSource& r = *region;
    switch (id) {
    case 1: return std::make_unique<BubbleParticle>(r);
    case 2: return std::make_unique<CritParticle>(r);
    case 3:
    // Classes that serve several ids are given the type, because counts and pools are later found
    // through particle.type.
    case 7: return std::make_unique<SmokeParticle>(r, type);
    case 4: return std::make_unique<ExplodeParticle>(r);
    case 5: return std::make_unique<FlameParticle>(r);
    case 6: return std::make_unique<LavaParticle>(r);
    case 8: return std::make_unique<RedDustParticle>(r);
    case 9: return std::make_unique<BreakingItemParticle>(r, type, nullptr);
    case 10: return std::make_unique<BreakingItemParticle>(r, type, Item::snowball);
    case 11: return std::make_unique<HugeExplosionParticle>(r);
    case 12: return std::make_unique<HugeExplosionSeedParticle>(r);
    case 13: return std::make_unique<MobFlameParticle>(r);
    case 14: return std::make_unique<HeartParticle>(r, type, 80);
    case 15: return std::make_unique<TerrainParticle>(r);
    case 16: return std::make_unique<SuspendedTownParticle>(r, type, 0);
    case 17: return std::make_unique<PortalParticle>(r);
    case 18: return std::make_unique<SplashParticle>(r);
    case 19: return std::make_unique<WaterWakeParticle>(r);
    case 20:
    case 21: return std::make_unique<DripParticle>(r, type);
    case 22: return std::make_unique<FallingDustParticle>(r);
    case 23:
    case 24: return std::make_unique<SpellParticle>(r, type, 128);
    // Base cell 144 lies one row of 16 below the 128 used by ids 23 and 24.
    case 25: return std::make_unique<SpellParticle>(r, type, 144);
    case 26: return std::make_unique<InkParticle>(r);
    case 27: return std::make_unique<BreakingItemParticle>(r, type, Item::slimeball);
    case 28: return std::make_unique<RainSplashParticle>(r);
    case 29: return std::make_unique<AngryVillagerParticle>(r);
    case 30: return std::make_unique<HappyVillagerParticle>(r);
    case 31: return std::make_unique<EnchantingTableParticle>(r);
    default: return nullptr;
    }
}

std::unique_ptr<Particle> ParticleEngine::_takePooled(ParticleType type) {
    const int32_t id = idOf(type);
    if (!validType(id)) {
        return nullptr;
    }
    std::vector<std::unique_ptr<Particle>>& pool = pools[static_cast<size_t>(id)];
    if (pool.empty()) {
        return nullptr;
    }
    // Taking from the back avoids shifting the pool and reuses the particle retired last.
    // Ownership passes to the caller.
    std::unique_ptr<Particle> particle = std::move(pool.back());
    pool.pop_back();
    return particle;
}

// The engine keeps ownership of the returned particle. Once it ends, the same object may start
// another life, so callers should adjust it at once and not hold on to the pointer.
Particle* ParticleEngine::addParticle(ParticleType type, const Vec3& position, const Vec3& direction,
                                      int32_t data) {
    const int32_t id = idOf(type);
    if (!validType(id)) {
        return nullptr;
    }
    const size_t index = static_cast<size_t>(id);
    // The test is "greater than", so a cap of 24 still admits a particle while 24 are live and
    // refuses when 25 are.
    if (caps[index] != 0 && counts[index] > caps[index]) {
        return nullptr;
    }
    std::unique_ptr<Particle> particle = _takePooled(type);
    if (particle == nullptr) {
        particle = createParticle(type);
    }
    if (particle == nullptr) {
        return nullptr;
    }
    // The first tick inside _setup can emit further particles through the level, before this one
    // is filed or counted.
    particle->_setup(position, direction, data, *this);
    if (particle->startFailed) {
        // A failed start was not counted yet, so pooling it needs no change to counts.
        pools[index].push_back(std::move(particle));
        return nullptr;
    }
    Particle* made = particle.get();
    // Read after _setup, so a flag chosen in init takes effect.
    const int32_t layer = made->layerFlag == 1 ? kAlphaLayer : kOpaqueLayer;
    // The map key is the string's address. It is read through made because particle is being moved
    // from in the same statement.
    layers[static_cast<size_t>(layer)][&made->getTextureGroup()].push_back(std::move(particle));
    ++counts[index];
    return made;
}

// An entity without a region or level gets no emitter. The first tick runs here, so the effect
// does not wait for the next engine tick.
void ParticleEngine::addTrackingEmitter(Entity& entity) {
    if (entity.region == nullptr || entity.level == nullptr) {
        return;
    }
    auto emitter =
        std::make_unique<TrackingEmitter>(*entity.region, entity, static_cast<ParticleType>(2), *this);
    TrackingEmitter* added = emitter.get();
    emitters.push_back(std::move(emitter));
    added->tick();
}

void ParticleEngine::addCustomParticle(std::unique_ptr<CustomParticle> particle) {
    if (particle != nullptr) {
        customParticles.push_back(std::move(particle));
    }
}

// Layers go first and emitters last, so particles added by an emitter get no second tick in the
// same pass. Those added by a particle to a list not yet finished do, because the size is read
// again on each round.
void ParticleEngine::tick() {
    for (Layer& layer : layers) {
        for (auto& [group, particles] : layer) {
            // Ticks may add particles to this very vector; indices stay valid.
            for (size_t i = 0; i < particles.size();) {
                // The reference survives growth of the vector, as it names the heap object and not
                // the slot.
                Particle& particle = *particles[i];
                particle.tick();
                if (!particle.removed) {
                    ++i;
                    continue;
                }
                const int32_t id = idOf(particle.type);
                --counts[static_cast<size_t>(id)];
                // Moved out before the erase, which would otherwise destroy the particle instead
                // of letting it be pooled. The index stays put because the next particle slides
                // into this slot.
                std::unique_ptr<Particle> dead = std::move(particles[i]);
                particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(i));
                pools[static_cast<size_t>(id)].push_back(std::move(dead));
            }
        }
    }
    for (size_t i = 0; i < customParticles.size();) {
        customParticles[i]->tick();
        if (customParticles[i]->isDone()) {
            customParticles.erase(customParticles.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < emitters.size();) {
        emitters[i]->tick();
        if (emitters[i]->removed) {
            emitters.erase(emitters.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Builds the two billboard axes from the camera's rotation, shares them with the particles and
// draws opaque, then alpha, then custom ones. With both angles zero the axes are (1, 0, 0) and (0,
// 1, 0); a pitch of 90 degrees turns the second into (0, 0, 1), so quads lie flat.
void ParticleEngine::render(Mob& camera, float partialTicks) {
    Particle::viewVector = camera.getViewVector(partialTicks);
    const Vec2 rotation = camera.getInterpolatedRotation(partialTicks);
    // The sign reverses the sideways axis only: it enters xa2 and za2 twice and cancels.
    const float s = options.cameraMode == 2 ? -1.0f : 1.0f;
    const SineTable& table = SineTable::instance();
    const float xUnits = rotation.x * 0.017453292f * SineTable::kScale;
    const float yUnits = rotation.y * 0.017453292f * SineTable::kScale;
    const float sinX = table.at(xUnits);
    // A shift of 16384 units is a quarter turn, which makes the sine table yield the cosine.
    const float cosX = table.at(xUnits + 16384.0f);
    const float sinY = table.at(yUnits);
    const float cosY = table.at(yUnits + 16384.0f);
    const float xa = s * cosY;
    const float za = s * sinY;
    const float ya = cosX;
    const float xa2 = -(s * sinX) * (s * sinY);
    const float za2 = (s * sinX) * (s * cosY);
    // Must be stored before the layers are drawn, since the quads subtract it. It uses the same
    // blend of old and new position as the particles do.
    Particle::cameraPos = camera.posOld + (camera.pos - camera.posOld) * partialTicks;
    renderLayer(kOpaqueLayer, opaqueMaterial, partialTicks, xa, ya, za, xa2, za2);
    renderLayer(kAlphaLayer, alphaMaterial, partialTicks, xa, ya, za, xa2, za2);
    for (const std::unique_ptr<CustomParticle>& custom : customParticles) {
        custom->render(Particle::cameraPos, partialTicks);
    }
}

void ParticleEngine::renderLayer(int32_t layer, const MaterialPtr& material, float partialTicks, float xa,
                                 float ya, float za, float xa2, float za2) {
    Tessellator& t = Tessellator::instance;
    for (auto& [group, particles] : layers[static_cast<size_t>(layer)]) {
        // Groups stay in the map after their particles have gone, so empty ones are common and
        // must not open a batch.
        if (particles.empty()) {
            continue;
        }
        // A particle whose first tick already ended it (a bubble started out
        // of water) waits for the next tick's pooling unseen.
        size_t drawn = 0;
        // Four vertices a particle. This is an upper bound, as ended particles are skipped below;
        // past kBatchLimit the later entries go undrawn this frame.
        t.begin(zge::PrimitiveMode::QuadList, static_cast<int>(std::min(particles.size(), kBatchLimit) * 4));
        for (size_t i = 0; i < particles.size() && drawn < kBatchLimit; ++i) {
            if (!particles[i]->removed) {
                particles[i]->render(t, partialTicks, xa, ya, za, xa2, za2);
                ++drawn;
            }
        }
        if (drawn == 0) {
            // The batch is already open, so it has to be dropped before the next group begins its
            // own.
            t.resetBatch();
            continue;
        }
        _drawBatch(t, *group, material);
    }
}

void ParticleEngine::_drawBatch(Tessellator& t, const std::string& texture, const MaterialPtr& material) {
    // Without a texture manager the batch is still drawn, with no texture bound here.
    if (textures != nullptr) {
        textures->bindTexture(texture, 0);
    }
    t.draw(material);
}

// Puts one terrain particle just outside the struck face, at a random spot, then makes it slower
// and smaller than a usual one.
void ParticleEngine::crack(Player& player, const TilePos& pos, int32_t face) {
    TileSource* region = player.region;
    if (region == nullptr) {
        return;
    }
    const FullTile full = region->getTileAndData(pos);
    const Tile* tile = Tile::tiles[full.id];
    if (full.id == 0 || tile == nullptr) {
        return;
    }
    // Declared here so that a reference into it stays valid for as long as shape is read.
    AABB buffer;
    const AABB& shape = tile->getVisualShape(*region, pos.x, pos.y, pos.z, buffer);
    const float rx = random.nextFloat();
    const float ry = random.nextFloat();
    const float rz = random.nextFloat();
    // Keeps 0.1 clear of the shape's edges: a full cube at x = 10 gives 10.1 to 10.9.
    Vec3 point(static_cast<float>(pos.x) + 0.1f + shape.min.x + (shape.max.x - shape.min.x - 0.2f) * rx,
               static_cast<float>(pos.y) + 0.1f + shape.min.y + (shape.max.y - shape.min.y - 0.2f) * ry,
               static_cast<float>(pos.z) + 0.1f + shape.min.z + (shape.max.z - shape.min.z - 0.2f) * rz);
    // The face replaces one coordinate with a plane 0.1 beyond the shape: face 1 of a full cube at
    // y = 64 gives 65.1.
    switch (face) {
    case 0: point.y = static_cast<float>(pos.y) + shape.min.y - 0.1f; break;
    case 1: point.y = static_cast<float>(pos.y) + shape.max.y + 0.1f; break;
    case 2: point.z = static_cast<float>(pos.z) + shape.min.z - 0.1f; break;
    case 3: point.z = static_cast<float>(pos.z) + shape.max.z + 0.1f; break;
    case 4: point.x = static_cast<float>(pos.x) + shape.min.x - 0.1f; break;
    case 5: point.x = static_cast<float>(pos.x) + shape.max.x + 0.1f; break;
    default: break;
    }
    Particle* particle =
        _addThroughLevel(static_cast<ParticleType>(15), point, Vec3(0.0f, 0.0f, 0.0f),
                         static_cast<int32_t>(full.id) + static_cast<int32_t>(full.data) * 256);
    if (particle == nullptr) {
        return;
    }
    particle->motion.x *= 0.2f;
    particle->motion.z *= 0.2f;
    // Sets aside the lift of 0.1 while scaling, so the particle still hops: 0.15 becomes 0.05 *
    // 0.2 + 0.1 = 0.11.
    particle->motion.y = (particle->motion.y - 0.1f) * 0.2f + 0.1f;
    particle->setSize(0.12f, 0.12f);
    particle->size *= 0.6f;
}

// Particles hold the region they were built with, so live and pooled ones go when the level
// changes.
void ParticleEngine::setLevel(Level* newLevel) {
    level = newLevel;
    clear();
}

void ParticleEngine::clear() {
    for (Layer& layer : layers) {
        for (auto& [group, particles] : layer) {
            particles.clear();
        }
    }
    emitters.clear();
    customParticles.clear();
    for (std::vector<std::unique_ptr<Particle>>& pool : pools) {
        pool.clear();
    }
    // Has to go with emptying the layers: stale counts would keep capped types refused.
    counts.fill(0);
}
