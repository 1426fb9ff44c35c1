/*
 * Checks how TileSource reads and writes tiles through its chunk cache and how it spreads the news
 * of a change. A write goes to the chunk first, then, depending on its flags and on whether the
 * level is a client, to the neighbouring tiles and the listeners. The tests fill chunks directly
 * through ChunkNeighborhood, act through a source, and read the outcome from the chunks, from a
 * RecordingListener or from a RecordingTile. Other tests cover placing rules, tile entities,
 * biomes, freezing and packed light.
 */
#include "world/level/TileSource.h"

#include "support/ChunkNeighborhood.h"
#include "support/RecordingListener.h"
#include "support/ScopedTile.h"
#include "support/TestEntity.h"
#include "world/level/TileTickingQueue.h"
#include "world/level/biome/Biome.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/TopSnowTile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const FullTile kStone(1, 0);

} // namespace

TEST(TileSourceTest, ReadsOutsideTheWorldAndInMissingChunks) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    // Darkening by 4 separates the two kinds of light below: raw brightness above the world
    // becomes 15 - 4 = 11, while the sky layer itself still reads 15.
    world.dimension.skyDarken = 4;
    world.fill({0, 0, 0}, {0, 127, 0}, kStone);
    world.recalcHeightmaps();

    EXPECT_EQ(region.getTile({0, -1, 0}), 0);
    EXPECT_EQ(region.getTile({0, 128, 0}), 0);
    EXPECT_EQ(region.getTile({0, 127, 0}), 1);
    EXPECT_EQ(region.getTileAndData({0, 128, 0}), FullTile::AIR);
    EXPECT_TRUE(region.canSeeSky({5, 128, 5}));
    EXPECT_FALSE(region.canSeeSky({5, -1, 5}));
    EXPECT_EQ(region.getRawBrightness({5, 128, 5}), 15 - 4);
    EXPECT_EQ(region.getRawBrightness({5, -1, 5}), 0);
    EXPECT_EQ(region.getBrightness(LightLayer::Sky, {5, 200, 5}), 15);
    EXPECT_EQ(region.getBrightness(LightLayer::Block, {5, -5, 5}), 0);

    // Chunk 5 does not exist: neutral values, refused writes.
    const TilePos missing(5 * 16, 64, 0);
    EXPECT_EQ(region.getTile(missing), 0);
    // The two light readings disagree for a missing chunk: the sky layer gives 0 and the raw
    // brightness 15, from which skyDarken is not subtracted.
    EXPECT_EQ(region.getBrightness(LightLayer::Sky, missing), 0);
    EXPECT_EQ(region.getRawBrightness(missing), 15);
    EXPECT_TRUE(region.canSeeSky(missing));
    // 255 and (-1, -1, -1) stand for no result here, so a caller must test for them before using
    // them as a place.
    EXPECT_EQ(region.getTopSolidBlock(missing, false), 255);
    EXPECT_EQ(region.getTopRainTilePos(missing), TilePos(-1, -1, -1));
    EXPECT_EQ(&region.getBiome(missing), Biome::ocean);
    EXPECT_EQ(region.getHeightmap(missing), 0);
    // setTileAndData takes its tile by reference and may change it, as the pumpkin test shows, so
    // the constant needs a local copy.
    FullTile stone = kStone;
    EXPECT_FALSE(region.setTileAndData(missing, stone, kUpdateAll));
    EXPECT_FALSE(region.setTileAndData({0, 128, 0}, stone, kUpdateAll));
    EXPECT_FALSE(region.setExtraData(missing, 5));
    EXPECT_EQ(region.getTickQueue(missing), nullptr);
}

TEST(TileSourceTest, AvailabilityFollowsTheChunkStateAndTheCache) {
    ChunkNeighborhood world({.radius = 0, .state = ChunkState::Generated});
    world.fill({3, 10, 3}, {3, 10, 3}, kStone);
    // The second argument makes a source that also accepts chunks in the Generated state. The
    // first one, false here, makes a source public.
    const auto builder = world.makeSource(false, true);

    EXPECT_EQ(world.region->getChunk(0, 0), nullptr) << "a public source sees only finished chunks";
    EXPECT_EQ(world.region->getCachedChunk(ChunkPos(0, 0)), nullptr) << "an unavailable chunk is not cached";
    EXPECT_EQ(builder->getChunk(0, 0), &world.chunk(0, 0));
    EXPECT_EQ(builder->getCachedChunk(ChunkPos(0, 0)), &world.chunk(0, 0));
    EXPECT_EQ(builder->getTile({3, 10, 3}), 1);
    EXPECT_EQ(world.region->getTile({3, 10, 3}), 0);

    // The same source finds the chunk as soon as its state changes, without any clearing. This
    // works because the earlier failed lookup left nothing in the cache.
    world.chunk(0, 0).state = ChunkState::PostProcessed;
    EXPECT_EQ(world.region->getTile({3, 10, 3}), 1);
}

TEST(TileSourceTest, ANeighbourhoodStaysCachedTogether) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    // One read in each of the nine chunks fills the cache. The second loop then finds all nine, so
    // no two chunks of a 3 by 3 block may share a slot.
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            region.getTile({x * 16 + 3, 5, z * 16 + 3});
        }
    }
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            EXPECT_EQ(region.getCachedChunk(ChunkPos(x, z)), &world.chunk(x, z)) << x << "," << z;
        }
    }
    // Clearing drops the middle chunk and leaves its neighbour cached.
    region.clearCachedChunk(world.chunk(0, 0));
    EXPECT_EQ(region.getCachedChunk(ChunkPos(0, 0)), nullptr);
    EXPECT_EQ(region.getCachedChunk(ChunkPos(1, 0)), &world.chunk(1, 0));
    // Chunk positions no tile maps to are looked up, never taken for a
    // cached chunk whose key they would share.
    region.getTile({3, 5, 3});
    // The read just above put chunk (0, 0) back into the cache, so a false match is possible. 1 <<
    // 28 times 16 is 2^32, which wraps to 0 in 32 bits, the same tile x as chunk 0; INT32_MIN
    // wraps to 0 as well.
    EXPECT_EQ(region.getChunk(ChunkPos(INT32_MIN, INT32_MIN)), nullptr);
    EXPECT_EQ(region.getChunk(ChunkPos(1 << 28, 0)), nullptr);
}

// Every slot of the cache, empty, filled or replaced, answers only for its
// own chunk: 5 x 5 chunks each hold their own tile, some are unavailable,
// and each is read and written from a fresh source and again once cached.
TEST(TileSourceTest, EveryCacheSlotAnswersForItsOwnChunkOnly) {
    ChunkNeighborhood world({.radius = 2});
    // Each chunk gets its own id and data, so an answer from the wrong chunk shows. Chunk (-2, -2)
    // has n = 0 and holds 1:0, chunk (1, -1) has n = 16 and holds 3:0, and chunk (2, 2) has n = 24
    // and holds 3:8. The split at 16 keeps the data in 0 to 15.
    const auto tileOf = [](int cx, int cz) {
        const int n = (cx + 2) * 5 + (cz + 2);
        return FullTile(n < 16 ? 1 : 3, static_cast<uint8_t>(n % 16));
    };
    const auto unavailable = [](int cx, int cz) {
        return (cx == 0 && cz == 0) || (cx == 1 && cz == 1) || (cx == -2 && cz == 2);
    };
    for (int cx = -2; cx <= 2; ++cx) {
        for (int cz = -2; cz <= 2; ++cz) {
            world.fill({cx * 16, 10, cz * 16}, {cx * 16 + 15, 10, cz * 16 + 15}, tileOf(cx, cz));
            if (unavailable(cx, cz)) {
                world.chunk(cx, cz).state = ChunkState::Generated;
            }
        }
    }
    // The source is made after the chunk states are set, so its cache starts empty and the first
    // read of each chunk is a real lookup.
    const auto region = world.makeSource(false, false);
    for (int pass = 0; pass < 2; ++pass) {
        for (int cx = -2; cx <= 2; ++cx) {
            for (int cz = -2; cz <= 2; ++cz) {
                SCOPED_TRACE(testing::Message() << "pass " << pass << ", chunk " << cx << "," << cz);
                const TilePos at(cx * 16 + 7, 10, cz * 16 + 9);
                const FullTile expected = unavailable(cx, cz) ? FullTile::AIR : tileOf(cx, cz);
                EXPECT_EQ(region->getTileAndData(at), expected);
                EXPECT_EQ(region->getTile(at), expected.id);
                EXPECT_EQ(region->getData(at), expected.data);
                // The layer above starts as air and gets id 3 during pass 0, so pass 1 must read
                // 3. In an unavailable chunk the write was refused and it stays 0.
                const TileID above = pass == 0 || unavailable(cx, cz) ? 0 : 3;
                EXPECT_EQ(region->getTile(at.above()), above);
                FullTile same = expected;
                // This is false for two reasons: an available chunk already holds the tile, and an
                // unavailable one refuses the write.
                EXPECT_FALSE(region->setTileAndData(at, same, 0));
                // The id changes with the pass so that the write is a real change each time: 0 to
                // 3 in pass 0, then 3 to 1 in pass 1. Writing 3 twice would return false the
                // second time.
                FullTile next(pass == 0 ? 3 : 1, 0);
                EXPECT_EQ(region->setTileAndData(at.above(), next, 0), !unavailable(cx, cz));
                EXPECT_EQ(region->getChunk(ChunkPos(cx, cz)),
                          unavailable(cx, cz) ? nullptr : &world.chunk(cx, cz));
            }
        }
        // Emptying the cache makes the next pass look up each chunk again, while the tiles written
        // so far stay in the chunks.
        region->clearChunkCache();
    }
}

TEST(TileSourceTest, WritingTheSameTileIsSilentUnlessForced) {
    // It is declared before the world, so it is destroyed after it and outlives the region that it
    // is added to.
    RecordingListener listener;
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    ScopedTile<RecordingTile> neighbour(ScopedTileSlot::spareId(), *Material::stone);
    region.addListener(listener);
    const TilePos pos(4, 20, 4);
    world.fill(pos, pos, kStone);
    world.fill(pos.above(), pos.above(), FullTile(neighbour->id));

    FullTile stone = kStone;
    EXPECT_FALSE(region.setTileAndData(pos, stone, kUpdateAll));
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(neighbour->calls.empty());

    // Forcing brings back the notifications but not the result: the return value still says that
    // the tile did not change.
    EXPECT_FALSE(region.setTileAndData(pos, stone, kUpdateForce | kUpdateAll));
    // The text gives the new tile before the arrow and the old one after it, then the flags
    // exactly as the caller passed them.
    EXPECT_EQ(listener.only("tile"), std::vector<std::string>{"tile 4,20,4 1:0<-1:0 f19"});
    EXPECT_EQ(neighbour->calls, std::vector<std::string>{"neighbor 4,21,4 from 4,20,4"});

    // A change with flag 4 reaches the listeners of a host level.
    FullTile dirt(3, 0);
    EXPECT_TRUE(region.setTileAndData(pos, dirt, kUpdateListeners | kUpdateNotOnClient | kUpdatePassThrough));
    EXPECT_EQ(listener.only("tile").back(), "tile 4,20,4 3:0<-1:0 f14");
}

TEST(TileSourceTest, ClientLevelsKeepFlagFourChangesAndNeighbourUpdatesToThemselves) {
    RecordingListener listener;
    ChunkNeighborhood world({.clientLevel = true});
    ScopedTile<RecordingTile> neighbour(ScopedTileSlot::spareId(), *Material::stone);
    world.region->addListener(listener);
    world.fill({4, 21, 4}, {4, 21, 4}, FullTile(neighbour->id));

    FullTile stone = kStone;
    // The write itself succeeds on a client. The flag keeps it from the listeners, and the
    // recording tile above hears nothing although kUpdateAll was given.
    EXPECT_TRUE(world.region->setTileAndData({4, 20, 4}, stone, kUpdateAll | kUpdateNotOnClient));
    EXPECT_TRUE(listener.only("tile").empty());
    EXPECT_TRUE(neighbour->calls.empty());
    FullTile dirt(3, 0);
    // Without kUpdateNotOnClient the same client level does tell its listeners, so it is the flag
    // that silenced the first write.
    EXPECT_TRUE(world.region->setTileAndData({4, 20, 4}, dirt, kUpdateListeners));
    EXPECT_EQ(listener.only("tile").size(), 1u);
}

TEST(TileSourceTest, NeighbourUpdatesGoInOrderAndSkipUnavailableChunks) {
    ChunkNeighborhood world({.radius = 0});
    ScopedTile<RecordingTile> recorder(ScopedTileSlot::spareId(), *Material::stone);
    // pos sits on the chunk's x = 0 edge: its x - 1 neighbour is in a chunk
    // the source does not have.
    const TilePos pos(0, 30, 5);
    for (const TilePos& n : {pos.neighbor(-1, 0, 0), pos.neighbor(1, 0, 0), pos.neighbor(0, 0, 1),
                             pos.neighbor(0, 0, -1), pos.neighbor(0, 1, 0), pos.neighbor(0, -1, 0)}) {
        world.fill(n, n, FullTile(recorder->id));
    }
    world.region->updateNeighborsAt(pos);
    // The order is -x, +x, +z, -z, +y, -y. The -x neighbour would come first and is skipped, and
    // the other five still get their update.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{
                                   "neighbor 1,30,5 from 0,30,5",
                                   "neighbor 0,30,6 from 0,30,5",
                                   "neighbor 0,30,4 from 0,30,5",
                                   "neighbor 0,31,5 from 0,30,5",
                                   "neighbor 0,29,5 from 0,30,5",
                               }));
}

TEST(TileSourceTest, NeighboursIgnoreChangesWhileTheirQueueTicksInstantly) {
    ChunkNeighborhood world;
    ScopedTile<RecordingTile> plain(ScopedTileSlot::spareId(), *Material::stone);
    ScopedTile<RecordingTile> liquid(ScopedTileSlot::spareId(), *Material::water);
    liquid->reactsDuringInstantTicking = true;
    TileTickingQueue queue;
    // The override makes the region use this local queue, so the neighbour updates can tell that
    // it is ticking.
    world.region->tickQueueOverride = &queue;
    const TilePos pos(5, 40, 5);
    world.fill(pos.above(), pos.above(), FullTile(plain->id));
    world.fill(pos.below(), pos.below(), FullTile(liquid->id));
    world.fill(pos, pos, kStone);

    // The queue is ticking instantly while a record's tick writes a tile.
    liquid->onTicked = [&](TileSource& region, const TilePos&) {
        // This runs inside the queue's tick. The column is then plain at y 41, stone at 40 and
        // liquid at 39 and 38, and the record at 38 ticks. Turning 40 into air would update both
        // 41 and 39, but only the tile with reactsDuringInstantTicking set hears it.
        FullTile air;
        region.setTileAndData(pos, air, kUpdateNeighbors);
    };
    world.fill(pos.below(2), pos.below(2), FullTile(liquid->id));
    queue.add(*world.region, pos.below(2), liquid->id, 0);
    queue.tickAllPendingTicks(*world.region);

    EXPECT_TRUE(plain->calls.empty());
    EXPECT_EQ(std::count(liquid->calls.begin(), liquid->calls.end(), "neighbor 5,39,5 from 5,40,5"), 1);
}

TEST(TileSourceTest, PublicSourcesTellTheLevelFirst) {
    RecordingListener first("first");
    RecordingListener second("second");
    ChunkNeighborhood world;
    std::vector<std::string> journal;
    // Both listeners write into one journal, because their separate event lists could not show who
    // was told first.
    first.journal = &journal;
    second.journal = &journal;
    world.level.addListener(first);
    world.level.addListener(second);

    auto source = world.makeSource(true, false);
    EXPECT_EQ(source->listeners.front(), &world.level);
    EXPECT_EQ(journal, (std::vector<std::string>{"first: created first", "second: created second"}));
    // The level, then its listeners: the dimension and its weather, then the two.
    EXPECT_EQ(source->listeners.size(), world.level.listeners.size() + 1);
    EXPECT_EQ(std::count(world.level.sources.begin(), world.level.sources.end(), source.get()), 1);

    // The address is kept only to search the level's list after the source is gone, and is not
    // dereferenced.
    const TileSource* gone = source.get();
    source.reset();
    // The single event is the one from creation, so neither listener hears that the source was
    // destroyed.
    EXPECT_EQ(first.events.size(), 1u) << "the level took its listeners out before their turn";
    EXPECT_EQ(second.events.size(), 1u);
    EXPECT_EQ(std::count(world.level.sources.begin(), world.level.sources.end(), gone), 0);

    // A private source tells only the listeners it was given.
    auto own = world.makeSource(false, false);
    EXPECT_TRUE(own->listeners.empty());
}

TEST(TileSourceTest, FanOutsSeeListenersAddedOrRemovedDuringThem) {
    // Adds one listener and removes another while it is told of a change.
    struct Adder : RecordingListener {
        RecordingListener* toAdd = nullptr;
        RecordingListener* toRemove = nullptr;
        void onTileChanged(TileSource& source, const TilePos& pos, FullTile n, FullTile o,
                           int flags) override {
            RecordingListener::onTileChanged(source, pos, n, o, flags);
            if (toAdd != nullptr) {
                source.addListener(*toAdd);
                // Each pointer is cleared after use so that a second event would not add or remove
                // the same listener again.
                toAdd = nullptr;
            }
            if (toRemove != nullptr) {
                source.removeListener(*toRemove);
                toRemove = nullptr;
            }
        }
    };
    Adder adder;
    RecordingListener late("late");
    RecordingListener removed("removed");
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    region.addListener(adder);
    region.addListener(removed);
    adder.toAdd = &late;
    adder.toRemove = &removed;

    // The adder is first in the list. late is appended during its turn and is still reached, while
    // removed is taken out before its own turn. The loop therefore has to follow the live list and
    // not a copy or a size taken at the start.
    region.fireTileChanged({1, 2, 3}, kStone, FullTile::AIR, 2);
    EXPECT_EQ(late.only("tile").size(), 1u);
    EXPECT_TRUE(removed.only("tile").empty());
}

TEST(TileSourceTest, MayPlace) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    const int missing = ScopedTileSlot::spareId();
    ASSERT_GT(missing, 0);
    ScopedTileSlot slot(missing);
    // The slot is emptied on purpose to get an id that is a valid index but has no tile behind it.
    Tile::tiles[missing] = nullptr;
    const TilePos pos(3, 64, 3);
    // Three places are prepared: pos is air with stone under it, x = 5 is taken by stone, and x =
    // 6 holds tall grass.
    world.fill(pos.below(), pos.below(), kStone);
    world.fill({5, 64, 3}, {5, 64, 3}, kStone);
    world.fill({6, 64, 3}, {6, 64, 3}, FullTile(Tile::tallGrass->id, 1));
    TestEntity placer(region, 0x10D, AABB(0, 0, 0, 1, 1, 1));

    // Air and ids without a tile are refused before any tile is asked, even
    // with a placer.
    EXPECT_FALSE(region.mayPlace(0, pos, 1, &placer, false));
    EXPECT_FALSE(region.mayPlace(static_cast<TileID>(missing), pos, 1, &placer, false));

    EXPECT_TRUE(region.mayPlace(1, pos, 1, nullptr, false));
    EXPECT_FALSE(region.mayPlace(1, {3, 128, 3}, 1, nullptr, false));
    EXPECT_FALSE(region.mayPlace(1, {5, 64, 3}, 1, nullptr, false)) << "stone is not built over";
    EXPECT_TRUE(region.mayPlace(1, {6, 64, 3}, 1, nullptr, false)) << "tall grass is";

    // An entity that blocks building keeps the tile out, unless ignored.
    auto blocker = TestEntity::at(region, 0x10D, Vec3(3.5f, 64.0f, 3.5f));
    // The blocker stands in the middle of tile (3, 64, 3), where the same call returned true a
    // moment ago. The last argument of mayPlace is what ignores it.
    blocker->blocksBuilding = true;
    world.chunk(0, 0).addEntity(std::move(blocker));
    EXPECT_FALSE(region.mayPlace(1, pos, 1, nullptr, false));
    EXPECT_TRUE(region.mayPlace(1, pos, 1, nullptr, true));
}

TEST(TileSourceTest, TilesPlaceAndReadThroughTheSource) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    const TilePos pos(2, 70, 2);

    EXPECT_TRUE(Tile::stone->tryToPlace(region, pos, 0));
    EXPECT_EQ(region.getTile(pos), 1);
    EXPECT_FALSE(Tile::stone->tryToPlace(region, pos, 0)) << "the place is taken";
    EXPECT_TRUE(Tile::stone->mayPlace(region, pos.x, pos.y + 1, pos.z));

    // A collision shape is read in the entity's own region.
    TestEntity entity(world.level);
    AABB box;
    // The stone is already at pos, yet there is no shape while the entity has a level but no
    // region. Setting entity.region is the only change before the next call succeeds.
    EXPECT_FALSE(Tile::stone->getCollisionShape(box, entity, pos.x, pos.y, pos.z));
    entity.region = &region;
    EXPECT_TRUE(Tile::stone->getCollisionShape(box, entity, pos.x, pos.y, pos.z));
    EXPECT_EQ(box, AABB(2, 70, 2, 3, 71, 3));

    // A snow layer over a flower keeps the flower in the extra value.
    const TilePos flower(4, 70, 4);
    world.fill(flower, flower, FullTile(Tile::flower1->id, 0));
    // buildData does more than compute the snow's data: it also writes to the chunk, so calling it
    // has a side effect even if no snow is placed afterwards.
    EXPECT_EQ(TopSnowTile::buildData(region, flower, 1, true), 8);
    EXPECT_EQ(world.chunk(0, 0).getExtraData(ChunkTilePos(flower)), Tile::flower1->id);
}

TEST(TileSourceTest, AConsumedPumpkinCountsAsPlaced) {
    ChunkNeighborhood world;
    ScopedTile<RecordingTile> pumpkin(Tile::pumpkin->id, *Material::vegetable);
    // This hook runs while the outer setTileAndData is still working and takes the pumpkin away
    // again. The outer call still returns true, so true does not prove that the tile is there; the
    // tile argument, rewritten to air, tells that.
    pumpkin->onPlaced = [](TileSource& region, const TilePos& pos) {
        FullTile air;
        region.setTileAndData(pos, air, 0);
    };
    FullTile tile(Tile::pumpkin->id, 0);
    EXPECT_TRUE(world.region->setTileAndData({3, 70, 3}, tile, kUpdateAll));
    EXPECT_EQ(tile, FullTile::AIR) << "the caller sees what the chunk holds";
}

TEST(TileSourceTest, TopSolidBlocking) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    struct Case {
        FullTile tile;
        bool expected;
    };
    // For stairs, slabs and snow the data decides and not the id alone: stairs count with 4 but
    // not 3, slabs with 8 but not 0, snow with 7 but not 6.
    const Case cases[] = {
        {kStone, true},
        {FullTile(Tile::woodStairs->id, 4), true},
        {FullTile(Tile::woodStairs->id, 3), false},
        {FullTile(Tile::stoneSlab->id, 8), true},
        {FullTile(Tile::stoneSlab->id, 0), false},
        {FullTile(Tile::topSnow->id, 7), true},
        {FullTile(Tile::topSnow->id, 6), false},
        {FullTile(Tile::glass->id, 0), false},
        {FullTile::AIR, false},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(RecordingListener::text(c.tile));
        // Each case gets its own x, so no earlier tile is overwritten.
        const TilePos pos(x++, 60, 0);
        world.fill(pos, pos, c.tile);
        EXPECT_EQ(region.isTopSolidBlocking(pos), c.expected);
    }
}

TEST(TileSourceTest, TileEntitiesAndEvents) {
    RecordingListener listener;
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    region.addListener(listener);
    ScopedTile<RecordingTile> recorder(ScopedTileSlot::spareId(), *Material::stone);
    const TilePos chest(6, 50, 6);

    FullTile tile(Tile::chest->id, 0);
    // Placing the chest through the source is what creates its tile entity and reports it. The
    // checks are fatal because made is dereferenced below.
    ASSERT_TRUE(region.setTileAndData(chest, tile, kUpdateAll));
    TileEntity* made = region.getTileEntity(chest);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type, 2);
    EXPECT_EQ(listener.only("te"), std::vector<std::string>{"te changed 6,50,6"});

    // The chest tile is still in the chunk, but a tile entity marked as removed is no longer
    // handed out.
    made->setRemoved();
    EXPECT_EQ(region.getTileEntity(chest), nullptr);

    world.fill({1, 1, 1}, {1, 1, 1}, FullTile(recorder->id));
    // At a position that holds the recorder, the event reaches both the tile and the listeners.
    region.tileEvent(1, 1, 1, 7, 9);
    region.tileEvent(2, 2, 2, 3, 4); // air: only the listeners hear it
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"event 1,1,1 7 9"});
    EXPECT_EQ(listener.only("event"), (std::vector<std::string>{"event 1,1,1 7 9", "event 2,2,2 3 4"}));

    // A builder's source reports nothing.
    world.chunk(1, 1).state = ChunkState::Generated;
    const auto builder = world.makeSource(false, true);
    builder->addListener(listener);
    FullTile furnace(Tile::furnace->id, 0);
    builder->setTileAndData({20, 50, 20}, furnace, kUpdateAll);
    EXPECT_EQ(listener.only("te").size(), 1u);
    EXPECT_EQ(world.chunk(1, 1).tileEntitiesAge, 0) << "the tile entity is kept, only not reported";
}

TEST(TileSourceTest, BiomesColoursAndFreezing) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    const TilePos pos(7, 62, 9);
    world.chunk(0, 0).setBiome(*Biome::plains, 7, 9);
    EXPECT_EQ(&region.getBiome(pos), Biome::plains);

    // The colour is stored split into bytes: 0x123456 gives red 0x12 and blue 0x56. Column (7, 9)
    // belongs to pos because chunk (0, 0) starts at 0.
    region.setGrassColor(0x123456, pos);
    EXPECT_EQ(region.getStoredGrassColor(pos), 0x123456);
    const ChunkColumn& column = world.chunk(0, 0).columns[LevelChunk::columnIndex(7, 9)];
    EXPECT_EQ(column.red, 0x12);
    EXPECT_EQ(column.blue, 0x56);

    world.fill(pos, pos, FullTile(Tile::stillWater->id, 0));
    EXPECT_FALSE(region.shouldFreeze(pos)) << "plains are too warm";
    Biome cold(200, Biome::kKindPlains);
    cold.temperature = 0.1f;
    world.chunk(0, 0).setBiome(cold, 7, 9);
    // The water and the position are unchanged, so the lower temperature alone turns the answer.
    // Block light of 10 then stops the freezing even in the cold biome.
    EXPECT_TRUE(region.shouldFreeze(pos));
    world.chunk(0, 0).setBrightness(LightLayer::Block, ChunkTilePos(pos), 10);
    EXPECT_FALSE(region.shouldFreeze(pos));
    // cold is a local object, so its entry in the global table must go before the test ends, or
    // the table would point to a dead biome.
    Biome::biomes[200] = nullptr;
}

TEST(TileSourceTest, FindFloorBelow) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    world.fill({0, 0, 0}, {0, 10, 0}, kStone);
    world.fill({0, 30, 0}, {0, 32, 0}, kStone);
    world.fill({0, 20, 0}, {0, 20, 0}, FullTile(Tile::glass->id));

    // The search starts inside the upper stone, which is not taken as the floor. It leaves that
    // block at y 29, passes the glass at 20 and stops at 10, the top of the lower stone. The
    // result is written into pos itself.
    TilePos pos(0, 31, 0);
    ASSERT_TRUE(region.findFloorBelow(pos));
    EXPECT_EQ(pos.y, 10) << "glass is not a floor";
    TilePos open(1, 50, 1);
    // This column holds no tiles at all, so the search reaches the bottom without a floor. The
    // next one is in chunk 6, which does not exist.
    EXPECT_FALSE(region.findFloorBelow(open));
    TilePos missing(100, 50, 0);
    EXPECT_FALSE(region.findFloorBelow(missing));
}

TEST(TileSourceTest, LightColourTakesTheChunkOnlyWithItsNeighbours) {
    ChunkNeighborhood world;
    TileSource& region = *world.region;
    LevelChunk& chunk = world.chunk(0, 0);
    chunk.setBrightness(LightLayer::Sky, ChunkTilePos(8, 40, 8), 9);
    chunk.setBrightness(LightLayer::Block, ChunkTilePos(8, 40, 8), 3);
    // Block light sits in the low half and sky light 16 bits higher, all shifted by 4: 3 and 9
    // give 0x900030. The second argument is a lower limit for block light, so 5 replaces 3 in the
    // next check.
    EXPECT_EQ(region.getLightColor({8, 40, 8}, 0), (3 | 9 << 16) << 4);
    EXPECT_EQ(region.getLightColor({8, 40, 8}, 5), (5 | 9 << 16) << 4);
    // Above the world the sky counts as 15 and block light as 0. Tile x = -16 gives the same below
    // although its chunk (-1, 0) exists, because chunk -2 beside it does not.
    EXPECT_EQ(region.getLightColor({8, 200, 8}, 0), (15 << 16) << 4);
    // At the area's edge the neighbours are missing: the outside values.
    EXPECT_EQ(region.getLightColor({-16, 40, 0}, 0), (15 << 16) << 4);
}
