/*
 * Exercises tile entities from creation by type number, through saving to and loading from
 * compounds, to their ticks in a small test world. Tests that build entities by type number or by
 * the name in a compound first call ChunkNeighborhood::registerAll; the ticking tests build a
 * TileBehaviourWorld and pass its region to tick by hand, so each tick is counted.
 * TileEntity::typeToName and BrewingTable are static state shared by the whole process, so a test
 * that changes one puts it back or clears it before it ends. Packets are checked through the
 * world's recording sender, which is emptied before the step under test.
 */
#include "world/level/tile/entity/TileEntity.h"

#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"
#include "support/ChunkNeighborhood.h"
#include "support/TileBehaviourWorld.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "world/item/alchemy/BrewingTable.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/EnchantingTableEntity.h"
#include "world/level/tile/entity/FlowerPotTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"
#include "world/level/tile/entity/NetherReactorTileEntity.h"
#include "world/level/tile/entity/SignTileEntity.h"
#include "world/level/tile/entity/SkullTileEntity.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TileEntityTest, SaveFormAndLoading) {
    ChunkNeighborhood::registerAll();
    const auto chest = TileEntity::create(2, {5, -3, 7});
    ASSERT_NE(chest, nullptr);
    const auto next = TileEntity::create(9, {0, 0, 0});
    // Run ids go up by one with each entity made, so nothing else may be created between these two
    // calls.
    EXPECT_EQ(next->runId, chest->runId + 1);
    // 0 and 10 lie just outside the registered types 1 to 9, and the factory answers null for
    // both.
    EXPECT_EQ(TileEntity::create(0, {}), nullptr);
    EXPECT_EQ(TileEntity::create(10, {}), nullptr);

    CompoundTag tag;
    ASSERT_TRUE(chest->save(tag));
    EXPECT_EQ(tag.getString("id"), "Chest");
    EXPECT_EQ(tag.getInt("y"), -3);
    const auto loaded = TileEntity::loadFromTag(tag);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->type, 2);
    EXPECT_EQ(loaded->pos, TilePos(5, -3, 7));
    // The box is one tile in size, counted upwards from the position even when that is negative: y
    // runs from -3 to -2.
    EXPECT_EQ(loaded->bb, AABB(5, -3, 7, 6, -2, 8));

    CompoundTag unnamed;
    // Built directly, past the factory, so the type can be one without a registered name. Saving
    // must then answer false and write no "id", since a compound without a known name could not be
    // loaded again.
    TileEntity odd(42, {1, 2, 3});
    EXPECT_FALSE(odd.save(unnamed));
    EXPECT_FALSE(unnamed.contains("id"));

    // Keys of another tag type read as 0; unknown names give nothing.
    CompoundTag shortX;
    shortX.putString("id", "Furnace");
    shortX.putShort("x", 5);
    // The short under "x" is not taken for an int, and "y" and "z" are absent, so the three
    // coordinates all come out as 0 and the furnace is still made.
    EXPECT_EQ(TileEntity::loadFromTag(shortX)->pos, TilePos(0, 0, 0));
    CompoundTag unknown;
    unknown.putString("id", "Cauldron");
    EXPECT_EQ(TileEntity::loadFromTag(unknown), nullptr);
    EXPECT_EQ(TileEntity::loadFromTag(CompoundTag()), nullptr);

    // The distance renderers cull by.
    EXPECT_EQ(TileEntity::create(4, {10, 64, 10})->distanceToSqr(Vec3(10, 64, 74)), 4096.0f);
}

TEST(TileEntityTest, EachTypeIsMadeAsItsOwnClassAndCastsCheckTheType) {
    ChunkNeighborhood::registerAll();
    // One row per type. The class is a template argument and cannot be stored as data, so each row
    // carries a captureless lambda that does the cast for its class.
    struct Case {
        int32_t type;
        int32_t rendererId;
        bool (*isClass)(TileEntity*);
    };
    const std::vector<Case> cases = {
        {1, 0, [](TileEntity* t) { return TileEntity::as<FurnaceTileEntity>(t) != nullptr; }},
        {2, 1, [](TileEntity* t) { return TileEntity::as<ChestTileEntity>(t) != nullptr; }},
        {3, 0, [](TileEntity* t) { return TileEntity::as<NetherReactorTileEntity>(t) != nullptr; }},
        {4, 2, [](TileEntity* t) { return TileEntity::as<SignTileEntity>(t) != nullptr; }},
        {5, 3, [](TileEntity* t) { return TileEntity::as<MobSpawnerTileEntity>(t) != nullptr; }},
        {6, 4, [](TileEntity* t) { return TileEntity::as<SkullTileEntity>(t) != nullptr; }},
        {7, 0, [](TileEntity* t) { return TileEntity::as<FlowerPotTileEntity>(t) != nullptr; }},
        {8, 0, [](TileEntity* t) { return TileEntity::as<BrewingStandTileEntity>(t) != nullptr; }},
        {9, 5, [](TileEntity* t) { return TileEntity::as<EnchantingTableEntity>(t) != nullptr; }},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TileEntity> made = TileEntity::create(c.type, {1, 2, 3});
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type, c.type);
        // Four of the types share renderer id 0, so this id does not identify a type; only the
        // casts below do that.
        EXPECT_EQ(made->rendererId, c.rendererId) << c.type;
        EXPECT_TRUE(c.isClass(made.get())) << c.type;
        // A cast that ignored the type would pass the check above, so each entity is also tried as
        // the eight other classes, 72 casts in all, and each must give null.
        for (const Case& other : cases) {
            if (other.type != c.type) {
                EXPECT_FALSE(other.isClass(made.get())) << c.type << " as " << other.type;
            }
        }
    }
    // Null passes through as null, which lets other tests here hand the result of getTileEntity
    // straight to the cast.
    EXPECT_EQ(TileEntity::as<ChestTileEntity>(nullptr), nullptr);
}

TEST(TileEntityTest, SmallTileEntitiesSaveAndLoadTheirKeys) {
    ChunkNeighborhood::registerAll();
    // A skull.
    SkullTileEntity skull({0, 0, 0});
    // The two values differ, so a save or load that mixed up the keys would show.
    skull.skullType = 3;
    skull.rotation = 11;
    CompoundTag skullTag;
    ASSERT_TRUE(skull.save(skullTag));
    SkullTileEntity skullBack({0, 0, 0});
    skullBack.load(skullTag);
    EXPECT_EQ(skullBack.skullType, 3);
    EXPECT_EQ(skullBack.rotation, 11);
    CompoundTag wrongKind;
    wrongKind.putInt("SkullType", 2);
    // The key is there but as an int, so it reads as 0 and replaces the 3 loaded before; load does
    // not keep an old value when the kind is wrong.
    skullBack.load(wrongKind);
    EXPECT_EQ(skullBack.skullType, 0);

    // A flower pot: empty saves no plant keys and loads empty; an id without
    // a tile leaves it empty; a compound without "item" leaves it as it was.
    FlowerPotTileEntity pot({0, 0, 0});
    CompoundTag emptyPot;
    ASSERT_TRUE(pot.save(emptyPot));
    EXPECT_FALSE(emptyPot.contains("item"));
    EXPECT_FALSE(emptyPot.contains("data"));
    pot.setPlant(Tile::sapling, 2);
    CompoundTag planted;
    pot.save(planted);
    EXPECT_EQ(planted.getShort("item"), 6);
    EXPECT_EQ(planted.getInt("data"), 2);
    FlowerPotTileEntity potBack({0, 0, 0});
    potBack.load(planted);
    EXPECT_EQ(potBack.getPlant(), Tile::sapling);
    EXPECT_EQ(potBack.getPlantData(), 2);
    // potBack still holds the sapling from the load above, which is what tells "left as it was"
    // apart from "emptied".
    potBack.load(emptyPot);
    EXPECT_EQ(potBack.getPlant(), Tile::sapling);
    CompoundTag noTile;
    noTile.putShort("item", 300);
    potBack.load(noTile);
    EXPECT_EQ(potBack.getPlant(), nullptr);

    // A nether reactor reads progress and finish only when initialised.
    CompoundTag reactorTag;
    reactorTag.putByte("IsInitialized", 0);
    reactorTag.putShort("Progress", 40);
    reactorTag.putByte("HasFinished", 1);
    NetherReactorTileEntity reactor({0, 0, 0});
    reactor.load(reactorTag);
    EXPECT_FALSE(reactor.isInitialized);
    EXPECT_EQ(reactor.progress, 0);
    EXPECT_FALSE(reactor.hasFinished);
    // Only the flag changes; the same progress and finish values that were ignored a moment ago
    // are now taken.
    reactorTag.putByte("IsInitialized", 1);
    reactor.load(reactorTag);
    EXPECT_EQ(reactor.progress, 40);
    EXPECT_TRUE(reactor.hasFinished);
    // Without a name for type 3 the base class cannot save, as with type 42 in the first test. The
    // reactor must write its own keys and answer true all the same.
    TileEntity::typeToName.erase(3);
    CompoundTag unregistered;
    EXPECT_TRUE(reactor.save(unregistered)) << "its keys whatever the base answers";
    EXPECT_EQ(unregistered.getShort("Progress"), 40);
    // The map is static, so the name has to return or type 3 would stay nameless for whatever runs
    // next.
    TileEntity::typeToName[3] = "NetherReactor";

    // A spawner keeps its spawner's keys in the same compound, at the
    // tile entity's position.
    MobSpawnerTileEntity spawner({4, 60, 9});
    spawner.spawner->setEntityId(32);
    EXPECT_EQ(spawner.spawner->getPos(), TilePos(4, 60, 9));
    CompoundTag spawnerTag;
    ASSERT_TRUE(spawner.save(spawnerTag));
    const auto spawnerBack = TileEntity::loadFromTag(spawnerTag);
    EXPECT_EQ(TileEntity::as<MobSpawnerTileEntity>(spawnerBack.get())->spawner->getEntityId(), 32);
    CompoundTag bare;
    bare.putString("id", "MobSpawner");
    const auto defaults = TileEntity::loadFromTag(bare);
    EXPECT_EQ(TileEntity::as<MobSpawnerTileEntity>(defaults.get())->spawner->getEntityId(), 0)
        << "a missing type reads as 0";
}

TEST(TileEntityTest, TheEnchantingBookOpensNearAPlayerAndClosesWithoutOne) {
    TileBehaviourWorld world;
    EnchantingTableEntity table({0, 64, 2});
    // Nine ticks must leave the book short of open and the tenth must finish it. The comparison
    // with 1.0f is exact, so the opening has to stop at 1 and not run past it.
    for (int i = 0; i < 9; ++i) {
        table.tick(world.region());
    }
    EXPECT_LT(table.open, 1.0f);
    table.tick(world.region());
    EXPECT_EQ(table.open, 1.0f);
    EXPECT_EQ(table.time, 10);

    // Moves the player about twenty tiles away along both x and z, out of the table's reach. Ten
    // ticks then close the book fully, the same time it took to open.
    world.player.setPos(Vec3(20.5f, 64.0f, 20.5f));
    const float turn = table.tRot;
    for (int i = 0; i < 10; ++i) {
        table.tick(world.region());
    }
    EXPECT_EQ(table.open, 0.0f);
    // With no player near, the target rotation advances 0.2 over ten ticks, or 0.02 a tick. The
    // tolerance covers the rounding of repeated float additions.
    EXPECT_NEAR(table.tRot, turn + 0.2f, 1e-4f);
}

TEST(TileEntityTest, TheBrewingStandBrewsFourHundredTicksAndShowsItsBottles) {
    TileBehaviourWorld world;
    ScopedItem<Item> bottle(373);
    ScopedItem<Item> splash(438);
    ScopedItem<Item> powder(289);
    ScopedItem<Item> other(353);
    // Two ingredients lead to the same result, so the swap further down is between two that both
    // brew. A mix given with aux -1 matches the ingredient below, whose aux is 0.
    BrewingTable::addContainerMix(373, {289, -1}, 438);
    BrewingTable::addContainerMix(373, {353, -1}, 438);
    const TilePos at(0, 64, 0);
    world.set(at, {117, 0});
    auto& stand = *TileEntity::as<BrewingStandTileEntity>(world.region().getTileEntity(at));
    const auto tick = [&](int times) {
        for (int i = 0; i < times; ++i) {
            stand.tick(world.region());
        }
    };
    ItemInstance potion(373, 1, 5);
    ItemInstance ingredient(289, 3, 0);
    stand.setItem(1, &potion);
    stand.setItem(3, &potion);
    tick(1);
    // The tile's data is a mask of the filled bottle slots: slot 1 gives 1 and slot 3 gives 4,
    // together 5.
    EXPECT_EQ(world.at(at), FullTile(117, 5)) << "bottles in slots 1 and 3";
    EXPECT_EQ(stand.brewTime, 0);

    stand.setItem(0, &ingredient);
    tick(1); // starts
    EXPECT_EQ(stand.brewTime, 400);
    // The starting tick sets 400 without counting down, so 399 more leave 1 and the bottles
    // unchanged. The next tick reaches 0 and applies the mix.
    tick(399);
    EXPECT_FALSE(stand.isFinished());
    EXPECT_EQ(stand.getItem(1)->getId(), 373);
    tick(1);
    EXPECT_TRUE(stand.isFinished());
    EXPECT_EQ(stand.getItem(1)->getId(), 438);
    // A container mix changes the item id and keeps the aux, so 373:5 becomes 438:5.
    EXPECT_EQ(stand.getItem(1)->aux, 5);
    EXPECT_EQ(stand.getItem(3)->getId(), 438);
    EXPECT_EQ(stand.getItem(0)->count, 2) << "one ingredient, however many bottles";
    // The finished state lasts for one tick. Nothing restarts although two ingredients remain, as
    // no mix was added for bottle 438.
    tick(1);
    EXPECT_FALSE(stand.isFinished());

    // Swapping the ingredient abandons the brew at once, even for another
    // brewable one; a new brew starts on the next tick.
    stand.setItem(1, &potion);
    // The first tick starts the brew at 400 and the second counts down to 399.
    tick(2);
    EXPECT_EQ(stand.brewTime, 399);
    ItemInstance swapped(353, 1, 0);
    stand.setItem(0, &swapped);
    tick(1);
    EXPECT_EQ(stand.brewTime, 0);
    tick(1);
    EXPECT_EQ(stand.brewTime, 400);
    // Taking the bottles abandons it too.
    stand.setItem(1, nullptr);
    stand.setItem(3, nullptr);
    tick(1);
    EXPECT_EQ(stand.brewTime, 0);
    // The mask follows the slots back to 0 once the bottles are gone.
    EXPECT_EQ(world.at(at), FullTile(117, 0));

    // Saved and loaded, slots outside 0..3 dropped and unreachable.
    stand.setItem(2, &potion);
    CompoundTag saved;
    ASSERT_TRUE(stand.save(saved));
    BrewingStandTileEntity back(at);
    back.load(saved);
    EXPECT_EQ(back.getItem(2)->aux, 5);
    EXPECT_EQ(back.getItem(0)->getId(), 353);
    EXPECT_EQ(back.getItem(4), nullptr);
    EXPECT_EQ(back.getItem(-1), nullptr);
    // Nothing to compare: removing from a slot that does not exist only has to return without
    // touching memory.
    back.removeItem(9, 1);
    // The mixes are kept statically and would otherwise outlive this test.
    BrewingTable::clear();
}

TEST(TileEntityTest, ALoadedTileEntityIsKeptOnlyOnItsOwnTileInItsOwnChunk) {
    TileBehaviourWorld world;
    LevelChunk& chunk = world.world.chunk(0, 0);
    world.put({1, 64, 1}, {61, 2});
    world.put({2, 64, 1}, {54, 2});
    const auto compoundAt = [](const char* id, const TilePos& pos) {
        CompoundTag tag;
        tag.putString("id", id);
        tag.putInt("x", pos.x);
        tag.putInt("y", pos.y);
        tag.putInt("z", pos.z);
        return tag;
    };
    std::string record;
    StringByteOutput out(record);
    std::vector<CompoundTag> tags;
    tags.push_back(compoundAt("Chest", {1, 64, 1}));        // on a furnace
    tags.push_back(compoundAt("EnchantTable", {2, 64, 1})); // on a chest
    // Chunks are 16 wide, so x 18 belongs to chunk 1 while chunk 0 does the loading.
    tags.push_back(compoundAt("Chest", {18, 64, 1}));       // in the next chunk
    tags.push_back(compoundAt("Furnace", {3, 64, 1}));      // on air
    for (CompoundTag& tag : tags) {
        Tag::writeRootCompound(&tag, out);
    }
    // Drops what the chunk already holds, so the count below comes from the load alone.
    chunk.tileEntities.clear();
    StringByteInput in(record);
    EXPECT_TRUE(chunk.loadTileEntities(in));
    // The wrong kinds are replaced by fresh ones of the tiles' own kinds.
    EXPECT_EQ(chunk.tileEntities.size(), 2u) << "nothing from the next chunk or on air";
    EXPECT_NE(TileEntity::as<FurnaceTileEntity>(chunk.getTileEntity({1, 64, 1})), nullptr);
    EXPECT_NE(TileEntity::as<ChestTileEntity>(chunk.getTileEntity({2, 64, 1})), nullptr);
    EXPECT_EQ(chunk.getTileEntity({3, 64, 1}), nullptr);
}

TEST(TileEntityTest, ChangedChestsAndSkullsSendTheirStateToTheDimension) {
    TileBehaviourWorld world;
    world.region().addListener(world.world.dimension); // as a dimension's own source has it
    world.set({0, 64, 0}, {144, 1});
    auto& skull = *TileEntity::as<SkullTileEntity>(world.region().getTileEntity({0, 64, 0}));
    skull.skullType = 2;
    // The field was written directly, so the flag that makes tick send the state is set by hand;
    // the chest below needs no such step after setItem.
    skull.changed = true;
    world.sender.sent.clear();
    skull.tick(world.region());
    std::vector<const RecordingPacketSender::Sent*> sent = world.sender.of<TileEntityDataPacket>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->as<TileEntityDataPacket>()->data.getByte("SkullType"), 2);

    world.set({3, 64, 0}, {54, 2});
    auto& chest = *TileEntity::as<ChestTileEntity>(world.region().getTileEntity({3, 64, 0}));
    // Uses up any change left over from placing the chest, so the packet counted later belongs to
    // setItem.
    chest.tick(world.region());
    world.sender.sent.clear();
    ItemInstance stone(*Tile::stone, 1);
    chest.setItem(0, &stone);
    chest.tick(world.region());
    sent = world.sender.of<TileEntityDataPacket>();
    ASSERT_EQ(sent.size(), 1u);
    // Refers into a recorded packet, so it must not be used once the sender's list is cleared
    // below.
    const CompoundTag& data = sent[0]->as<TileEntityDataPacket>()->data;
    EXPECT_EQ(data.getString("id"), "Chest");
    EXPECT_FALSE(data.contains("Items")) << "the items go in container packets";
    world.sender.sent.clear();
    chest.tick(world.region());
    EXPECT_TRUE(world.sender.of<TileEntityDataPacket>().empty()) << "only after a change";
    world.region().removeListener(world.world.dimension);
}
