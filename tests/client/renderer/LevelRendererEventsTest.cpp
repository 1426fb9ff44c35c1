#include "client/renderer/LevelRenderer.h"

#include "support/RenderChunkWorld.h"
#include "support/ScopedTile.h"
#include "world/level/Level.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A renderer on a 5 by 5 chunk world without workers, its grid filled with
// empty (drawn) chunks so that dirtying shows.
class LevelRendererEventsTest : public ::testing::Test {
protected:
    LevelRendererEventsTest() {
        world.placePlayer(Vec3(8.0f, 64.0f, 8.0f));
        renderer.setLevel(&world.world.level);
        // Sounds and particles are filtered by distance from this point, so the coordinates in the
        // tests below are chosen relative to (8, 64, 8).
        renderer.cameraPosition = Vec3(8.0f, 64.0f, 8.0f);
        // Covers 5 columns each way and 8 layers, 200 cells in all. Both helpers and tests rely on
        // this extent, for example on 8 layers for each column.
        for (int x = -32; x < 48; x += 16) {
            for (int y = 0; y < 128; y += 16) {
                for (int z = -32; z < 48; z += 16) {
                    if (RenderChunkHandle& cell = renderer.getOrCreateChunk(TilePos(x, y, z))) {
                        cell->setEmpty();
                    }
                }
            }
        }
    }

    // Reads and resets in one go: a chunk is reported once and then set back to empty, so a second
    // call without a new event returns nothing. The order is that of the grid's cells.
    std::vector<TilePos> dirtyChunks() {
        std::vector<TilePos> out;
        for (RenderChunkHandle& cell : renderer.grid.cells) {
            if (cell && cell->getState() == RenderChunk::Dirty) {
                out.push_back(cell->origin);
                cell->setEmpty();
            }
        }
        return out;
    }
    // Hands out the names recorded since the last clear and empties the record, so volumes and
    // pitches must be read before calling it.
    std::vector<std::string> soundNames() {
        std::vector<std::string> names;
        for (const RecordingSoundPlayer::Sound& sound : renderer.sounds.sounds) {
            names.push_back(sound.name);
        }
        renderer.sounds.sounds.clear();
        return names;
    }

    // Declared before the renderer because the renderer is built from it and, members being
    // destroyed in reverse, must also go first.
    RenderChunkWorld world;
    TestLevelRenderer renderer{world};
};

TEST_F(LevelRendererEventsTest, TileChangesDirtyTheirChunksAndNeighbours) {
    const FullTile air(0);
    const FullTile stone(Tile::stone->id);
    const FullTile torch(Tile::torch->id);
    struct Case {
        const char* name;
        TilePos pos;
        FullTile oldTile;
        FullTile newTile;
        int flags;
        size_t chunks;
    };
    // A new tile can change the faces of the tiles next to it. At (15, 15, 15) those reach
    // coordinate 16 on all three axes, giving 2 * 2 * 2 = 8 chunks; at (8, 15, 8) only y crosses a
    // border, giving 2. A change of data alone stays within its own chunk, and so does the
    // immediate change to a torch.
    const Case cases[] = {
        {"air to air", TilePos(15, 15, 15), air, air, 3, 0},
        {"data only, on a corner", TilePos(15, 15, 15), stone, FullTile(Tile::stone->id, 1), 3, 1},
        {"new tile, inside", TilePos(8, 8, 8), air, stone, 3, 1},
        {"new tile, on a corner", TilePos(15, 15, 15), air, stone, 3, 8},
        {"new tile, on a face", TilePos(8, 15, 8), air, stone, 3, 2},
        {"immediate light, on a corner", TilePos(15, 15, 15), air, torch, 8 | 3, 1},
        {"immediate, no light", TilePos(15, 15, 15), air, stone, 8 | 3, 8},
    };
    for (const Case& c : cases) {
        // The call takes the new tile before the old one, the reverse of the order in the table.
        renderer.onTileChanged(*world.region, c.pos, c.newTile, c.oldTile, c.flags);
        EXPECT_EQ(dirtyChunks().size(), c.chunks) << c.name;
    }

    // A change of solidity asks the chunk for its connectivity again; urgent
    // only when the chunk was seen this frame.
    RenderChunk& chunk = *renderer.getOrCreateChunk(TilePos(8, 8, 8));
    chunk.needsVisibility = false;
    // Same tile with other data, so solidity is unchanged and the flag that was just cleared must
    // stay cleared.
    renderer.onTileChanged(*world.region, TilePos(8, 8, 8), FullTile(Tile::stone->id, 1), stone, 3);
    EXPECT_FALSE(chunk.needsVisibility);
    renderer.onTileChanged(*world.region, TilePos(8, 8, 8), stone, air, 8 | 3);
    EXPECT_TRUE(chunk.needsVisibility);
    EXPECT_FALSE(chunk.urgent);
    chunk.setEmpty();
    chunk.visible = true;
    // A chunk counts as seen this frame when it is visible and its stamp equals the current frame
    // count, so both are set by hand here.
    chunk.visitStamp = renderer.frameCount;
    renderer.onTileChanged(*world.region, TilePos(8, 8, 8), air, stone, 8 | 3);
    EXPECT_TRUE(chunk.urgent);
}

TEST_F(LevelRendererEventsTest, AreasAndBrightnessChangesDirtyTheirChunks) {
    // x runs from 0 to 17 and so crosses into the chunk at 16, while y and z stay in the first.
    // Only two chunks are expected, which shows that the area is not widened: one block more would
    // also reach x -16 and z -16.
    renderer.onAreaChanged(*world.region, TilePos(0, 0, 0), TilePos(17, 1, 1));
    EXPECT_EQ(dirtyChunks().size(), 2u);

    // Brightness changes wait while the level has light work queued.
    renderer.onBrightnessChanged(*world.region, TilePos(8, 8, 8));
    // Lies on the chunk's lower x border, so it also touches the chunk at x -16. The position
    // before it is well inside the same chunk, and the two changes together dirty two chunks.
    renderer.onBrightnessChanged(*world.region, TilePos(0, 8, 8));
    // One queued entry is enough to hold the changes back. The call returns true both times, so
    // the difference shows only in the dirty chunks and in the two changes still waiting.
    world.world.level.lightUpdateQueue.emplace_back();
    EXPECT_TRUE(renderer.processBrightnessChanges());
    EXPECT_TRUE(dirtyChunks().empty());
    EXPECT_EQ(renderer.brightnessChanges.size(), 2u);
    world.world.level.lightUpdateQueue.clear();
    EXPECT_TRUE(renderer.processBrightnessChanges());
    EXPECT_EQ(dirtyChunks().size(), 2u);
    EXPECT_TRUE(renderer.brightnessChanges.empty());
}

TEST_F(LevelRendererEventsTest, LoadedChunksDirtyTheirChangedNeighbours) {
    LevelChunk& loaded = world.world.chunk(0, 0);
    world.world.chunk(1, 0).terrainAge = 0;
    world.world.chunk(-1, 1).entitiesAge = 5;
    world.world.chunk(0, -1).extraDataAge = 0; // not a marker that counts
    loaded.terrainAge = 0;
    renderer.onChunkLoaded(*world.player, loaded);
    std::vector<TilePos> dirty = dirtyChunks();
    // Both changed columns, every layer of each.
    EXPECT_EQ(dirty.size(), 16u);
    for (const TilePos& origin : dirty) {
        EXPECT_TRUE((origin.x == 16 && origin.z == 0) || (origin.x == -16 && origin.z == 16)) << origin.x;
    }

    // Another player's view changes nothing.
    auto other = TestPlayer::make(world.world.level, "Other", 2);
    // This player shares the region of the first, so only the player's identity can make the
    // renderer ignore the call.
    other->region = world.region.get();
    renderer.onChunkLoaded(*other, loaded);
    EXPECT_TRUE(dirtyChunks().empty());
}

TEST_F(LevelRendererEventsTest, SoundsAndParticlesOnlyNearTheCamera) {
    renderer.playSound("a", 8.0f, 64.0f + 15.9f, 8.0f, 1.0f, 1.0f);
    // A volume of 1 carries less than 16 blocks and a volume of 2 less than 32. The limit itself
    // is already too far, so "b" and "d" are dropped while "a" and "c", a tenth of a block closer,
    // are played.
    renderer.playSound("b", 8.0f, 64.0f + 16.0f, 8.0f, 1.0f, 1.0f);
    renderer.playSound("c", 8.0f, 64.0f + 31.9f, 8.0f, 2.0f, 1.0f);
    renderer.playSound("d", 8.0f, 64.0f + 32.0f, 8.0f, 2.0f, 1.0f);
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"a", "c"}));

    const auto type = static_cast<ParticleType>(3);
    // Both calls return null, the accepted one too, so the recorded requests have to tell them
    // apart. Unlike sounds, particles include the limit: y 96 is exactly 32 above the camera.
    EXPECT_EQ(renderer.addParticle(type, Vec3(8.0f, 96.0f, 8.0f), Vec3(), 0), nullptr);
    EXPECT_EQ(renderer.addParticle(type, Vec3(8.0f, 96.01f, 8.0f), Vec3(), 0), nullptr);
    ASSERT_EQ(renderer.particles.requests.size(), 1u) << "exactly 32 blocks still counts";
    EXPECT_EQ(renderer.particles.requests[0].position.y, 96.0f);
}

TEST_F(LevelRendererEventsTest, LevelEventsPlayTheirSounds) {
    struct Case {
        uint16_t event;
        int32_t data;
        const char* sound; // null: nothing
        float volume;
        float minPitch;
        float maxPitch;
    };
    // For the events with a pitch in their data, the value is in thousandths: 1500 gives 1.5 and
    // 800 gives 0.8. With data 0 the pitch is random within a range, so the table holds bounds;
    // equal bounds mean an exact pitch.
    const Case cases[] = {
        {1000, 0, "random.click", 1.0f, 0.9f, 1.0f},
        {1000, 1500, "random.click", 1.0f, 1.5f, 1.5f},
        {1001, 0, "random.pop", 1.0f, 0.9f, 1.0f},
        {1002, 800, "random.bow", 1.0f, 0.8f, 0.8f},
        {1004, 0, "random.fizz", 1.0f, 0.9f, 1.0f},
        {1007, 0, "mob.ghast.charge", 10.0f, 0.8f, 1.2f},
        {1008, 0, "mob.ghast.fireball", 10.0f, 0.8f, 1.2f},
        {1009, 0, "mob.ghast.fireball", 2.0f, 0.8f, 1.2f},
        {1015, 0, "mob.bat.takeoff", 0.05f, 0.8f, 1.2f},
        {1020, 0, "random.anvil_break", 1.0f, 0.9f, 1.0f},
        {1021, 0, "random.anvil_use", 1.0f, 0.9f, 1.0f},
        {1022, 0, "random.anvil_land", 0.3f, 0.9f, 1.0f},
        {1005, 0, nullptr, 0, 0, 0},
        {1006, 0, nullptr, 0, 0, 0},
        {1016, 0, nullptr, 0, 0, 0},
        {2003, 0, nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The event goes in through the level, which passes it on to the renderer. It happens at
        // the camera's position, so even the volume of 0.05 is not lost to the distance limit.
        world.world.level.levelEvent(c.event, Vec3(8.0f, 64.0f, 8.0f), c.data);
        if (c.sound == nullptr) {
            EXPECT_TRUE(renderer.sounds.sounds.empty()) << c.event;
            continue;
        }
        ASSERT_EQ(renderer.sounds.sounds.size(), 1u) << c.event;
        const RecordingSoundPlayer::Sound sound = renderer.sounds.sounds[0];
        EXPECT_EQ(sound.name, c.sound) << c.event;
        EXPECT_FLOAT_EQ(sound.volume, c.volume) << c.event;
        EXPECT_GE(sound.pitch, c.minPitch - 1e-5f) << c.event;
        EXPECT_LE(sound.pitch, c.maxPitch + 1e-5f) << c.event;
        renderer.sounds.sounds.clear();
    }

    // The door's sound is the process random's choice; both come up.
    for (int i = 0; i < 64; ++i) {
        world.world.level.levelEvent(1003, Vec3(8.0f, 64.0f, 8.0f), 0);
    }
    const std::vector<std::string> names = soundNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "random.door_open"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "random.door_close"), names.end());
}

TEST_F(LevelRendererEventsTest, LevelEventsMakeTheirParticles) {
    const Vec3 at(8.0f, 64.0f, 8.0f);
    std::vector<RecordingParticleEngine::Request>& requests = renderer.particles.requests;

    // Broken tile: the tile of the low byte with four bits of data; a peer's
    // id without a tile is dropped.
    world.world.level.levelEvent(2001, at, Tile::stone->id | 0xF3 << 12);
    ASSERT_EQ(requests.size(), 48u);
    // The shift binds before the or, so 0xF3 starts at bit 12. Four bits are kept from there,
    // which leaves 3 and drops the F; the particle then carries 3 * 256 on top of the tile id.
    EXPECT_EQ(requests[0].data, Tile::stone->id + 3 * 256);
    requests.clear();
    {
        const int missing = ScopedTileSlot::spareId();
        // Must hold before the id is used as an index into the tile table two steps on.
        ASSERT_GT(missing, 0);
        ScopedTileSlot slot(missing);
        Tile::tiles[static_cast<size_t>(missing)] = nullptr;
        world.world.level.levelEvent(2001, at, missing);
        EXPECT_TRUE(requests.empty());
    }

    // Splash potion: eight bottle pieces, then 100 coloured spell particles
    // whose motion is spread, and the glass.
    renderer.particles.region = world.region.get();
    world.world.level.levelEvent(2002, at, 0xFF8000);
    // 8 pieces and 100 spell particles, so index 8 is the first spell particle in the checks that
    // follow.
    ASSERT_EQ(requests.size(), 108u);
    EXPECT_EQ(requests[0].type, static_cast<ParticleType>(9));
    EXPECT_EQ(requests[0].data, 374 << 16);
    EXPECT_EQ(requests[8].type, static_cast<ParticleType>(23));
    const Vec3 colour = requests[8].direction;
    EXPECT_GT(colour.x, 0.74f);
    // The colour 0xFF8000 has red 255, green 128 and blue 0 and travels in the direction argument.
    // A varying brightness scales all channels alike, so the test compares the ratio of green to
    // red, about 0.502, and not the values themselves.
    EXPECT_NEAR(colour.y / colour.x, 128.0f / 255.0f, 1e-5f);
    EXPECT_EQ(colour.z, 0.0f);
    const Particle& spread = *renderer.particles.made[8];
    EXPECT_NEAR(spread.motion.z, 0.0f, 1e-6f);
    // The made particle's motion differs from the direction that was requested, since that
    // direction held the colour.
    EXPECT_NE(spread.motion.y, colour.y);
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"random.glass"}));
    requests.clear();
    world.world.level.levelEvent(2002, at, 0x1FF8000);
    // The data has the same colour with bit 24 set in addition, and that bit alone selects the
    // other particle type.
    EXPECT_EQ(requests[8].type, static_cast<ParticleType>(25));
    requests.clear();

    // Spawn smoke: 20 puffs over the box of width 2 and height 3.
    world.world.level.levelEvent(2004, at, 2 | 3 << 8);
    // The data packs the width in the low byte and the height in the next: 2 | 3 << 8 is 770. The
    // bounds below allow a margin around the box, whose height of 3 would end at y 67.
    ASSERT_EQ(requests.size(), 20u);
    for (const RecordingParticleEngine::Request& request : requests) {
        EXPECT_EQ(request.type, static_cast<ParticleType>(4));
        EXPECT_NEAR(request.position.x, 8.0f, 2.5f);
        EXPECT_GT(request.position.y, 63.0f);
        EXPECT_LT(request.position.y, 67.5f);
    }
}

} // namespace
