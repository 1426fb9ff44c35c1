/*
 * Turns what happens in the level into chunk cells to rebuild, sounds and particles. Tile and area
 * changes mark cells dirty at once, whereas brightness changes wait in a list until
 * processBrightnessChanges finds the level's light queue empty. A newly loaded chunk makes its
 * already processed neighbours rebuild. Sounds and particles requested from the renderer pass a
 * distance limit before they reach the sound player or the particle engine. Numbered level events
 * are decoded into such sounds and particles, which are issued through the level.
 */
#include "client/renderer/LevelRenderer.h"

#include "client/particle/Particle.h"
#include "client/particle/ParticleEngine.h"
#include "util/Random.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/SoundPlayer.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/tile/Tile.h"

namespace {

constexpr auto kParticleExplode = static_cast<ParticleType>(4);
constexpr auto kParticleItemBreak = static_cast<ParticleType>(9);
constexpr auto kParticleSpell = static_cast<ParticleType>(23);
constexpr auto kParticleInstantSpell = static_cast<ParticleType>(25);
// The glass bottle's item id (256 + 118).
constexpr int32_t kGlassBottleId = 374;

// Nothing of it is drawn: no tile, or see-through without a shape.
bool _isInvisible(TileID id) {
    const Tile* tile = Tile::tiles[id];
    return tile == nullptr ||
           (Tile::translucency[id] >= 1.0f && (tile->renderShape == -1 || tile->renderShape == 22));
}

} // namespace

// A change is ignored only when neither the old nor the new tile shows; if one of them does, the
// mesh has to change.
void LevelRenderer::onTileChanged(TileSource&, const TilePos& pos, FullTile newTile, FullTile oldTile,
                                  int flags) {
    if (_isInvisible(oldTile.id) && _isInvisible(newTile.id)) {
        return;
    }
    const bool immediate = (flags & 8) != 0;
    const bool emits = Tile::lightEmission[oldTile.id] != 0 || Tile::lightEmission[newTile.id] != 0;
    // Neighbouring tiles can look different after a change of id, so the box grows by one on each
    // side: a tile at (16, 5, 0) marks (15, 4, -1) to (17, 6, 1). A change of data alone marks
    // just the tile, and so does an immediate change where the old or new tile emits light.
    const int32_t e = oldTile.id != newTile.id && (!immediate || !emits) ? 1 : 0;
    setDirty(TilePos(pos.x - e, pos.y - e, pos.z - e), TilePos(pos.x + e, pos.y + e, pos.z + e), immediate,
             Tile::solid[oldTile.id] != Tile::solid[newTile.id]);
}

void LevelRenderer::onAreaChanged(TileSource&, const TilePos& min, const TilePos& max) {
    setDirty(min, max, false, true);
}

// Only records the position; the rebuild waits for processBrightnessChanges, so a burst of light
// updates doesn't mark cells while light is still spreading.
void LevelRenderer::onBrightnessChanged(TileSource&, const TilePos& pos) {
    brightnessChanges.push_back(pos);
}

// While the level still has light updates queued, the positions stay in the list for a later call.
// Without a level the list is worked off directly. The result is true on both paths.
bool LevelRenderer::processBrightnessChanges() {
    if (level != nullptr && !level->lightUpdateQueue.empty()) {
        return true;
    }
    for (const TilePos& p : brightnessChanges) {
        setDirty(TilePos(p.x - 1, p.y - 1, p.z - 1), TilePos(p.x + 1, p.y + 1, p.z + 1), false, false);
    }
    brightnessChanges.clear();
    return true;
}

// Reacts only to the local player's chunks. The box reaches 16 tiles past the chunk on x and z but
// not on y, and its cell coordinates serve directly as chunk positions.
void LevelRenderer::onChunkLoaded(Player& viewer, LevelChunk& chunk) {
    if (&viewer != _getLocalPlayer() || viewer.region == nullptr) {
        return;
    }
    const Bounds box(TilePos(chunk.min.x - 16, chunk.min.y, chunk.min.z - 16),
                     TilePos(chunk.max.x + 16, chunk.max.y, chunk.max.z + 16), 16, false);
    for (int32_t y = box.min.y; y <= box.max.y; ++y) {
        for (int32_t z = box.min.z; z <= box.max.z; ++z) {
            for (int32_t x = box.min.x; x <= box.max.x; ++x) {
                const LevelChunk* column = viewer.region->getChunk(ChunkPos(x, z));
                // The new chunk itself is skipped; of its neighbours, only those that are
                // post-processed and have unsaved changes are marked.
                if (column != nullptr && column != &chunk &&
                    column->getState() >= ChunkState::PostProcessed && column->hasUnsavedChanges()) {
                    _markCell(TilePos(x, y, z), false, false);
                }
            }
        }
    }
}

void LevelRenderer::playSound(const std::string& name, float x, float y, float z, float volume, float pitch) {
    const Player* player = _getLocalPlayer();
    SoundPlayer* sounds = _getSoundPlayer();
    if (player == nullptr || sounds == nullptr) {
        return;
    }
    // Volume above 1 extends the reach instead of being capped: 10 carries 160 tiles, while 0.3
    // still carries 16. Both sides of the comparison are squared, which saves a root.
    const float range = volume > 1.0f ? 16.0f * volume : 16.0f;
    if (player->pos.distanceToSqr(Vec3(x, y, z)) < range * range) {
        sounds->play(name, x, y, z, volume, pitch);
    }
}

Particle* LevelRenderer::addParticle(ParticleType type, const Vec3& position, const Vec3& direction,
                                     int32_t data) {
    // The limit is a squared distance, so particles more than 32 tiles from the camera are not
    // made. Callers must expect a null result.
    if (cameraPosition.distanceToSqr(position) > 1024.0f) {
        return nullptr;
    }
    ParticleEngine* particles = _getParticleEngine();
    return particles != nullptr ? particles->addParticle(type, position, direction, data) : nullptr;
}

void LevelRenderer::levelEvent(uint16_t eventId, const Vec3& position, int32_t data) {
    if (level == nullptr) {
        return;
    }
    Random& random = level->random;
    // Drawn for each event before its id is looked at, so the level's random sequence advances
    // even when the value goes unused.
    const float r0 = random.nextFloat();
    // Data carries the pitch in thousandths, so 1500 plays at 1.5; zero means a random pitch
    // between 0.9 and 1.0.
    const float pitch = data != 0 ? static_cast<float>(data) * 0.001f : 0.9f + 0.1f * r0;
    const auto play = [&](const char* name, float volume, float soundPitch) {
        level->playSound(position.x, position.y, position.z, name, volume, soundPitch);
    };
    // Two draws are subtracted, which centres the pitch on 1 with a spread from 0.8 to 1.2.
    const auto wobble = [&] {
        const float r1 = random.nextFloat();
        const float r2 = random.nextFloat();
        return 1.0f + 0.2f * (r1 - r2);
    };
    const auto near = [&] { return 0.9f + 0.1f * random.nextFloat(); };

    // The signed cast turns ids from 32768 up into negative numbers, which fall through to the
    // default and do nothing.
    switch (static_cast<int16_t>(eventId)) {
    case 1000: play("random.click", 1.0f, pitch); break;
    case 1001: play("random.pop", 1.0f, pitch); break;
    case 1002: play("random.bow", 1.0f, pitch); break;
    case 1003:
        play(Random::globalNextFloat() < 0.5f ? "random.door_open" : "random.door_close", 1.0f, pitch);
        break;
    case 1004: play("random.fizz", 1.0f, pitch); break;
    case 1007: play("mob.ghast.charge", 10.0f, wobble()); break;
    case 1008: play("mob.ghast.fireball", 10.0f, wobble()); break;
    case 1009: play("mob.ghast.fireball", 2.0f, wobble()); break;
    case 1015: play("mob.bat.takeoff", 0.05f, wobble()); break;
    case 1020: play("random.anvil_break", 1.0f, near()); break;
    case 1021: play("random.anvil_use", 1.0f, near()); break;
    case 1022: play("random.anvil_land", 0.3f, near()); break;
    case 2001: {
        // The data comes from the host: an id without a tile is dropped, and
        // the tile data is four bits.
        const auto id = static_cast<TileID>(data & 255);
        if (Tile::tiles[id] != nullptr) {
            // Data 0x3005 gives tile id 5 with tile data 3; bits 8 to 11 are ignored.
            level->_addDestroyEffectsAt(TilePos(position),
                                        FullTile(id, static_cast<uint8_t>((data >> 12) & 15)));
        }
        break;
    }
    case 2002: {
        for (int i = 0; i < 8; ++i) {
            level->addParticle(kParticleItemBreak, position, Vec3(0.0f, 0.0f, 0.0f), kGlassBottleId << 16);
        }
        // The low 24 bits are the colour and anything from bit 24 up selects the instant kind.
        // Data 0xFF8000 is the plain kind with red 1, green about 0.5 and blue 0.
        const ParticleType type = data >= 0x1000000 ? kParticleInstantSpell : kParticleSpell;
        const float red = static_cast<float>((data >> 16) & 255) / 255.0f;
        const float green = static_cast<float>((data >> 8) & 255) / 255.0f;
        const float blue = static_cast<float>(data & 255) / 255.0f;
        for (int i = 0; i < 100; ++i) {
            const float s = 4.0f * random.nextFloat();
            const float h = 0.75f + 0.25f * random.nextFloat();
            // The colour, shaded by h, travels in the direction argument. The particle may be
            // null, so its motion is scaled only after the test.
            if (Particle* particle =
                    level->addParticle(type, position, Vec3(h * red, h * green, h * blue), 0)) {
                particle->motion.x *= s;
                particle->motion.z *= s;
                // Vertical motion is scaled around 0.1 rather than 0: with s = 2, a motion of 0.3
                // becomes (0.3 - 0.1) * 2 + 0.1 = 0.5.
                particle->motion.y = (particle->motion.y - 0.1f) * s + 0.1f;
            }
        }
        play("random.glass", 1.0f, near());
        break;
    }
    case 2004: {
        // The low byte is the half width and the bits above it the height: 0x0201 fills a box from
        // -1 to 1 on x and z and 2 high.
        const auto w = static_cast<float>(data & 255);
        const auto h = static_cast<float>(data >> 8);
        for (int i = 0; i < 20; ++i) {
            const float g1 = random.nextGaussian() * 0.02f;
            const float g2 = random.nextGaussian() * 0.02f;
            const float g3 = random.nextGaussian() * 0.02f;
            // Separate variables fix the order of the draws, which would be unspecified inside the
            // argument list. Each particle starts ten steps of its own motion behind its random
            // point.
            const float ra = random.nextFloat();
            const float rb = random.nextFloat();
            const float rc = random.nextFloat();
            level->addParticle(kParticleExplode,
                               Vec3(position.x + 2.0f * w * rc - w - 10.0f * g1,
                                    position.y + h * rb - 10.0f * g2,
                                    position.z + 2.0f * w * ra - w - 10.0f * g3),
                               Vec3(g1, g2, g3), 0);
        }
        break;
    }
    default: break;
    }
}
