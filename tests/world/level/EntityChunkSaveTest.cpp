// Entities that move in and between the chunks of a hosted world on disk,
// saved and read back: each comes back once, where it was at the save, and
// what the disk holds between the writes of two chunks (all a stopped
// process leaves) holds it once too.

#include "support/HostLevelTest.h"
#include "support/TempFolder.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "nbt/Tag.h"
#include "util/StringByteInput.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/item/Minecart.h"
#include "world/item/ItemInstance.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkRecords.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rails along +z at x 8, through the chunks (0, 0), (0, 1) and (0, 2).
constexpr int32_t kRailX = 8;
constexpr int32_t kRailStart = 2;
constexpr int32_t kRailEnd = 40;

class EntityChunkSaveTest : public HostLevelTest {
protected:
    // The flat world of the folder's `world` sub-folder, made or opened, and
    // a player whose view holds the rails and what is about them.
    TestPlayer& openWorld(const std::string& world) {
        level.reset();
        LevelSettings settings;
        settings.generator = GeneratorType::Flat;
        settings.spawnPos = TilePos(kRailX, 4, 20);
        level = std::make_unique<ServerLevel>(sounds, std::make_unique<DBStorage>("w", folder / world), "World",
                                              settings);
        level->packetSender = &sender;
        TestPlayer& watcher = join("w", 9, Vec3(0.5f, 8.0f, 20.5f), 0, 64);
        pumpUntil([&] { return readyAround(watcher, 40); });
        ground = watcher.region->getHeightmap(kRailX, kRailStart);
        return watcher;
    }

    ChunkSource& chunks() { return level->getDimension(0)->getChunkSource(); }

    void tick(int32_t ticks = 1) {
        for (int32_t i = 0; i < ticks; ++i) {
            level->tick();
            runJobs();
        }
    }

    // A cart on the rails at z, in the level.
    Minecart& placeCart(TileSource& region, float z) {
        for (int32_t at = kRailStart; at < kRailEnd; ++at) {
            region.setTile(kRailX, ground, at, Tile::rail->id, 3);
        }
        std::unique_ptr<Minecart> made = Minecart::createMinecart(region, kRailX + 0.5f, ground + 0.5f, z);
        Minecart& cart = *made;
        EXPECT_TRUE(level->addEntity(std::move(made)));
        return cart;
    }

    // The entities of a kind about the rails in the open level, once their
    // chunks have read them.
    std::vector<Entity*> found(TestPlayer& player, EntityType type) {
        tick(3);
        const AABB around(Vec3(kRailX - 16.0f, 0.0f, kRailStart - 16.0f),
                          Vec3(kRailX + 16.0f, 128.0f, kRailEnd + 16.0f));
        std::vector<Entity*> out;
        for (Entity* entity : player.region->getEntities(nullptr, around)) {
            if (entity->getEntityTypeId() == type) {
                out.push_back(entity);
            }
        }
        return out;
    }

    // Where the entity records of the chunks about the rails, as the
    // database holds them now, have the entity: one place per copy.
    std::vector<Vec3> stored(EntityUniqueID id) {
        auto& storage = static_cast<DBStorage&>(*level->getLevelStorage());
        std::vector<Vec3> copies;
        for (int32_t x = -1; x <= 1; ++x) {
            for (int32_t z = -1; z <= 3; ++z) {
                DBChunkRecords records;
                EXPECT_TRUE(storage._loadRecords(DBChunkKey(ChunkPos(x, z), 0).prefix(), records).isReadable());
                for (const DBChunkRecords::Entry& entry : records.entries) {
                    if (entry.tag != std::string(1, DBChunkKey::kEntities)) {
                        continue;
                    }
                    StringByteInput in(records.buffer, entry.start, entry.end);
                    while (in.numBytesLeft() > 0) {
                        const std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(in);
                        if (tag == nullptr) {
                            break;
                        }
                        if (tag->getInt64("UniqueID") == id) {
                            const ListTag& pos = tag->getList("Pos");
                            copies.emplace_back(pos.getFloat(0), pos.getFloat(1), pos.getFloat(2));
                        }
                    }
                }
            }
        }
        return copies;
    }

    TempFolder folder;
    int32_t ground = 0;
};

} // namespace

// Ridden along its rails, within its chunk or on past one chunk's edge or
// two, after a save that held it at its start.
TEST_F(EntityChunkSaveTest, ARiddenCartIsSavedOnceWhereItWas) {
    for (const float stopAt : {10.0f, 24.0f, 36.0f}) {
        SCOPED_TRACE(stopAt);
        const std::string world = std::to_string(static_cast<int32_t>(stopAt));
        Vec3 saved;
        {
            TestPlayer& watcher = openWorld(world);
            Minecart& cart = placeCart(*watcher.region, kRailStart + 1.5f);
            TestPlayer& rider = join("r", 10, Vec3(kRailX + 0.5f, ground + 2.0f, kRailStart + 1.5f), 0, 64);
            ASSERT_TRUE(rider.startRiding(cart));
            tick(5);
            ASSERT_TRUE(level->saveToDisk().isOk());

            rider.forwardInput = 1.0f;
            for (int32_t i = 0; i < 1000 && cart.getPos().z < stopAt; ++i) {
                tick();
            }
            ASSERT_GE(cart.getPos().z, stopAt);
            rider.forwardInput = 0.0f;
            rider.stopRiding(true);
            // Off to the side, where it pushes nothing.
            rider.setPos(Vec3(kRailX - 5.5f, ground + 2.0f, cart.getPos().z));
            tick(2);
            cart.motion = Vec3();
            saved = cart.getPos();
            ASSERT_TRUE(level->saveToDisk().isOk());
            EXPECT_EQ(stored(cart.getOrCreateUniqueID()).size(), 1u);
            level.reset();
        }
        TestPlayer& watcher = openWorld(world);
        const std::vector<Entity*> carts = found(watcher, Minecart::kType);
        ASSERT_EQ(carts.size(), 1u);
        EXPECT_NEAR(carts[0]->getPos().x, saved.x, 0.01f);
        EXPECT_NEAR(carts[0]->getPos().z, saved.z, 0.01f);
    }
}

// A dropped item thrown over a chunk's edge lands beyond it.
TEST_F(EntityChunkSaveTest, AnItemThatCrossesOnItsOwnIsSavedOnceWhereItLay) {
    Vec3 saved;
    {
        TestPlayer& watcher = openWorld("item");
        auto made = std::make_unique<ItemEntity>(*watcher.region, kRailX + 0.5f, ground + 1.0f, 14.5f,
                                                 ItemInstance(Tile::cobblestone->id, 1, 0));
        made->motion = Vec3(0.0f, 0.3f, 0.5f);
        ItemEntity& item = *made;
        ASSERT_TRUE(level->addEntity(std::move(made)));
        tick(5);
        ASSERT_TRUE(level->saveToDisk().isOk());
        for (int32_t i = 0; i < 100 && !(item.onGround && item.motion.z < 0.001f); ++i) {
            tick();
        }
        saved = item.getPos();
        ASSERT_GT(saved.z, 16.0f);
        ASSERT_TRUE(level->saveToDisk().isOk());
        level.reset();
    }
    TestPlayer& watcher = openWorld("item");
    const std::vector<Entity*> items = found(watcher, ItemEntity::kType);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0]->getPos().z, saved.z, 0.01f);
}

// A chunk whose earlier save is still on its way when the level is saved
// goes again once that one is written: the save holds where the cart went
// after it.
TEST_F(EntityChunkSaveTest, ALevelSaveWritesAChunkWhoseEarlierSaveIsOnItsWay) {
    TestPlayer& watcher = openWorld("again");
    Minecart& cart = placeCart(*watcher.region, 5.5f);
    const EntityUniqueID id = cart.getOrCreateUniqueID();
    tick(2);
    ASSERT_TRUE(level->saveToDisk().isOk());
    LevelChunk& chunk = *watcher.region->getChunk(0, 0);
    cart.setPos(Vec3(cart.getPos().x, cart.getPos().y, 9.5f));
    chunk.noteEntityMoves();
    // Written by the IO worker; done once the main thread hears of it.
    ASSERT_TRUE(chunks().saveLiveChunk(chunk));
    cart.setPos(Vec3(cart.getPos().x, cart.getPos().y, 12.5f));
    chunk.noteEntityMoves();
    ASSERT_TRUE(level->saveToDisk().isOk());
    const std::vector<Vec3> copies = stored(id);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FLOAT_EQ(copies[0].z, 12.5f);
}
