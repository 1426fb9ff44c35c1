/*
 * Checks that a chunk holding many kinds of tile entity comes back from its saved records byte for
 * byte. The test places the tiles, gives their tile entities distinctive state, and records each
 * one's saved form with savedForms. It then writes the chunk into records, clears its tile
 * entities, reads the records back and compares. No tick runs before that comparison, as ticking
 * could change timers; one tick afterwards rejoins the chest pair.
 */
#include "world/level/tile/entity/TileEntity.h"

#include "nbt/CompoundTag.h"
#include "support/TileBehaviourWorld.h"
#include "util/StringByteOutput.h"
#include "world/level/storage/DBChunkRecords.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FlowerPotTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"
#include "world/level/tile/entity/NetherReactorTileEntity.h"
#include "world/level/tile/entity/SignTileEntity.h"
#include "world/level/tile/entity/SkullTileEntity.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

template <class T>
T& at(TileBehaviourWorld& world, const TilePos& pos) {
    T* found = TileEntity::as<T>(world.region().getTileEntity(pos));
    EXPECT_NE(found, nullptr) << pos.x << "," << pos.y << "," << pos.z;
    return *found;
}

// Keyed by the position's index in the chunk, so the order in which tile entities are stored does
// not matter. Comparing raw bytes also catches a changed tag type, not just a changed value.
std::map<int32_t, std::string> savedForms(const LevelChunk& chunk) {
    std::map<int32_t, std::string> out;
    for (const auto& [pos, tileEntity] : chunk.tileEntities) {
        CompoundTag tag;
        EXPECT_TRUE(tileEntity->save(tag));
        std::string bytes;
        StringByteOutput stream(bytes);
        Tag::writeRootCompound(&tag, stream);
        out[LevelChunk::tileIndex(pos)] = bytes;
    }
    return out;
}

} // namespace

TEST(TileEntitySaveTest, AChunkWithEveryKindSavesAndReloadsIdentically) {
    TileBehaviourWorld world;
    ScopedItem<Item> ingot(265);
    ScopedItem<Item> potion(373);
    world.set({1, 64, 1}, {61, 2});
    world.set({2, 64, 1}, {54, 2});
    // Placed beside the chest at x 2 with the same facing, so the two pair, and this later one
    // leads.
    world.set({3, 64, 1}, {54, 2});
    world.set({4, 64, 1}, {247, 1});
    world.set({5, 64, 1}, {63, 4});
    world.set({6, 64, 1}, {52, 0});
    world.set({7, 64, 1}, {144, 1});
    world.set({8, 64, 1}, {140, 1});
    world.set({9, 64, 1}, {117, 2});

    auto& furnace = at<FurnaceTileEntity>(world, {1, 64, 1});
    ItemInstance ore(*Tile::ironOre, 5);
    ItemInstance ingots(265, 3, 0);
    furnace.setItem(0, &ore);
    furnace.setItem(2, &ingots);
    furnace.burnTime = 123;
    furnace.burnDuration = 1600;
    furnace.cookTime = 45;
    auto& lead = at<ChestTileEntity>(world, {3, 64, 1});
    ASSERT_TRUE(lead.isLeadHalf());
    ItemInstance named(*Tile::stone, 20);
    named.setCustomName("Stones");
    lead.setItem(4, &named);
    // Index 40 lies past the lead's own 27 slots and falls into slot 13 of the partner, so the
    // partner's contents are tested too.
    lead.setItem(40, &ingots);
    at<NetherReactorTileEntity>(world, {4, 64, 1}).isInitialized = true;
    at<NetherReactorTileEntity>(world, {4, 64, 1}).progress = 9;
    at<SignTileEntity>(world, {5, 64, 1}).lines = {"one", "",
                                                   "\xC2\xA7"
                                                   "cred",
                                                   "four"};
    at<MobSpawnerTileEntity>(world, {6, 64, 1}).spawner->setEntityId(33);
    at<SkullTileEntity>(world, {7, 64, 1}).skullType = 4;
    at<SkullTileEntity>(world, {7, 64, 1}).rotation = 12;
    at<FlowerPotTileEntity>(world, {8, 64, 1}).setPlant(Tile::sapling, 3);
    ItemInstance bottle(373, 1, 7);
    at<BrewingStandTileEntity>(world, {9, 64, 1}).setItem(2, &bottle);
    at<BrewingStandTileEntity>(world, {9, 64, 1}).brewTime = 250;

    LevelChunk& source = world.world.chunk(0, 0);
    const std::map<int32_t, std::string> before = savedForms(source);
    // Nine tiles were placed, and both halves of the large chest count separately.
    ASSERT_EQ(before.size(), 9u);

    // The records the level writes, read into a fresh chunk at the same place.
    DBChunkRecords records;
    // Appends whatever write produces to the shared buffer and notes its tag with start and end
    // offsets. The start must be read before writing: the first record begins at 0, the second
    // where the first ended.
    const auto add = [&](const std::string& tag, const std::function<void(IDataOutput&)>& write) {
        const auto start = static_cast<int32_t>(records.buffer.size());
        StringByteOutput out(records.buffer);
        write(out);
        records.entries.push_back({tag, start, static_cast<int32_t>(records.buffer.size())});
    };
    add("0", [&](IDataOutput& out) { source.serializeTerrain(out); });
    add("1", [&](IDataOutput& out) { source.serializeTileEntities(out); });
    // Without this, tile entities left in the chunk could hide a record that failed to load.
    source.tileEntities.clear();
    ASSERT_TRUE(source.deserialize(records).isOk());
    // The chests are not joined again at this point. The forms still match because the lead saves
    // its partner's remembered position even while it is single.
    EXPECT_EQ(savedForms(source), before);

    // The pair comes back on the first tick; the large chest reads as before.
    source.tickTileEntities(world.region());
    auto* loadedLead = TileEntity::as<ChestTileEntity>(source.getTileEntity({3, 64, 1}));
    ASSERT_NE(loadedLead, nullptr);
    ASSERT_NE(loadedLead->getPaired(), nullptr);
    EXPECT_EQ(loadedLead->getPaired()->pos, TilePos(2, 64, 1));
    // A single chest ends at index 26, so index 40 can be read again only through the restored
    // pair.
    EXPECT_EQ(loadedLead->getItem(40)->count, 3);
    EXPECT_TRUE(loadedLead->getItem(4)->hasCustomName()) << "kept in the saved form";
}
