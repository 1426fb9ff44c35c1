/*
 * Feeds packets straight into a LegacyClientNetworkHandler, with no connection, and checks how a
 * joining client reacts before and after its world exists. join() puts the handler into a client's
 * session, and startGame() builds the packet that makes the level and the local player; tests that
 * need a world handle that packet before sending more. Ahead of the start, chunks and the time are
 * kept for later, while settings and difficulty are dropped. The session owns the handler, so the
 * reference from join() is good only as long as that session lives.
 */
#include "client/network/LegacyClientNetworkHandler.h"

#include "client/KubrinClient.h"
#include "game/GameSession.h"
#include "network/RakNetPacketSender.h"
#include "support/RecordingListener.h"
#include "support/WidgetTestEnvironment.h"
#include "world/entity/player/Player.h"
#include "world/level/MultiPlayerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/NetworkChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/LevelPackets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A chunk's network form with one tile set at (0, 10, 0), no extra data and
// no tile entities.
std::string chunkWithTile(uint8_t tile) {
    std::string data(83200 + 4, '\0');
    // At (0, 10, 0) the formula gives 0 | 0 | 10 = 10; at (1, 10, 0) it would give 2048 + 10 =
    // 2058.
    data[10] = static_cast<char>(tile); // x << 11 | z << 7 | y
    return data;
}

class LegacyClientNetworkHandlerTest : public WidgetTestEnvironment {
protected:
    // A started client joining through a handler of its own session.
    LegacyClientNetworkHandler& join() {
        RecordingClient& made = makeClient();
        auto owned = std::make_unique<LegacyClientNetworkHandler>(
            made, made.getPeer(), made.getPacketSender(), made.getSoundPlayer());
        // Saved before the move below hands the handler to the client.
        LegacyClientNetworkHandler* handler = owned.get();
        made.setupClientGame(std::move(owned));
        return *handler;
    }

    // The id becomes the local player's uniqueId and pos its position. Tests change single fields
    // on the returned copy.
    static StartGamePacket startGame(int32_t gameType = 0) {
        StartGamePacket start;
        start.seed = 1234;
        start.gameType = gameType;
        start.generator = 2;
        start.id = 42;
        start.spawn = TilePos(8, 4, 8);
        start.pos = Vec3(8.5f, 5.62f, 8.5f);
        return start;
    }

    // Finds a chunk at either stage: first among the live ones, then among those received but
    // still waiting in the source. Null means it is in neither.
    LevelChunk* chunkAt(const ChunkPos& pos) const {
        auto& network =
            dynamic_cast<NetworkChunkSource&>(client->getLevel()->getDimension(0)->getChunkSource());
        if (LevelChunk* live = network.getExistingChunk(pos)) {
            return live;
        }
        const auto waiting = network.receivedChunks.find(pos);
        return waiting != network.receivedChunks.end() ? waiting->second.get() : nullptr;
    }

    const RakNet::RakNetGUID host{77};
};

TEST_F(LegacyClientNetworkHandlerTest, TheStartMakesTheWorldAndReplaysTheLastChunkThatCameFirst) {
    LegacyClientNetworkHandler& handler = join();
    FullChunkDataPacket first(ChunkPos(0, 0), chunkWithTile(1));
    FullChunkDataPacket second(ChunkPos(0, 0), chunkWithTile(2));
    // Both chunks have the same position and sender, and no world exists yet. The handler keeps
    // the later one, which is why tile 2 and not tile 1 turns up after the start.
    handler.handle(host, first);
    handler.handle(host, second);
    SetTimePacket time(200000, true);
    handler.handle(host, time);
    // So far all three packets are merely held back; none of them makes a level.
    EXPECT_EQ(client->getLevel(), nullptr);

    StartGamePacket start = startGame(5);
    handler.handle(host, start);
    Level* level = client->getLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isClientSide());
    EXPECT_EQ(level->getLevelData().gameType, 1) << "a type other than 0 or 1 is creative";
    EXPECT_EQ(level->getLevelData().seed, 1234);
    EXPECT_EQ(handler.level, level);
    Player* player = client->getLocalPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isLocalPlayer());
    EXPECT_EQ(player->uniqueId, 42);
    EXPECT_EQ(player->clientId, static_cast<int64_t>(client->getClientId()));
    EXPECT_FLOAT_EQ(player->getPos().x, 8.5f);
    EXPECT_TRUE(player->respawnReady);
    // A client id other than 0 starts with the slim Wren skin.
    EXPECT_EQ(player->rendererId, 28);
    EXPECT_EQ(level->players.size(), 1u);

    LevelChunk* chunk = chunkAt(ChunkPos(0, 0));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->getTile(ChunkTilePos(0, 10, 0)), 2) << "the second packet replaced the first";
    EXPECT_EQ(chunk->getState(), ChunkState::PostProcessed);
    // The start has used up what was waiting, so nothing is replayed a second time.
    EXPECT_TRUE(handler.pendingChunks.empty());

    EXPECT_NE(level->getTime(), 46400) << "the early time waits for the player";
    // Called by hand to separate the two moments: the start alone leaves the time unset, and the
    // ready player brings it in. The 200000 that was sent shows up as 46400, not as the raw
    // number.
    handler.onPlayerReady(*player);
    EXPECT_EQ(level->getTime(), 46400);
}

TEST_F(LegacyClientNetworkHandlerTest, AChunkAlreadyThereIsReplacedAndItsAreaAnnounced) {
    LegacyClientNetworkHandler& handler = join();
    StartGamePacket start = startGame();
    handler.handle(host, start);
    FullChunkDataPacket chunk(ChunkPos(0, 0), chunkWithTile(1));
    handler.handle(host, chunk);
    ASSERT_NE(chunkAt(ChunkPos(0, 0)), nullptr);
    ASSERT_EQ(chunkAt(ChunkPos(0, 0))->getState(), ChunkState::PostProcessed);

    RecordingListener listener;
    Player* player = client->getLocalPlayer();
    ASSERT_NE(player->region, nullptr);
    // Added after the first chunk has settled, so the single area change counted below belongs to
    // the replacement.
    player->region->addListener(listener);
    FullChunkDataPacket again(ChunkPos(0, 0), chunkWithTile(3));
    handler.handle(host, again);
    EXPECT_EQ(chunkAt(ChunkPos(0, 0))->getTile(ChunkTilePos(0, 10, 0)), 3);
    EXPECT_EQ(listener.areaChanges, 1);
    EXPECT_EQ(listener.lastArea, TilePos(0, 0, 0));
    // The listener is a local and the region outlives it, so it has to be taken out before this
    // scope ends.
    player->region->removeListener(listener);
}

TEST_F(LegacyClientNetworkHandlerTest, ASecondStartKeepsTheWorldAndResetsInventoryAndMode) {
    LegacyClientNetworkHandler& handler = join();
    StartGamePacket start = startGame(0);
    handler.handle(host, start);
    Level* level = client->getLevel();
    Player* player = client->getLocalPlayer();
    ItemInstance kept(1, 7, 0);
    player->inventory.setItem(40, &kept);
    // Proves that the slot was filled, so the null after the second start means cleared and not
    // never set.
    ASSERT_NE(player->inventory.getItem(40), nullptr);

    StartGamePacket again = startGame(1);
    // A different id shows that the second start does not renumber the player, who stays 42.
    again.id = 99;
    handler.handle(host, again);
    EXPECT_EQ(client->getLevel(), level);
    EXPECT_EQ(client->getLocalPlayer(), player);
    EXPECT_EQ(player->uniqueId, 42);
    EXPECT_EQ(player->gameType, 1) << "the game mode follows the packet";
    EXPECT_EQ(player->inventory.getItem(40), nullptr) << "cleared";
    EXPECT_NE(player->inventory.getLinked(0), nullptr) << "the creative defaults are back";
}

TEST_F(LegacyClientNetworkHandlerTest, WorldPacketsWaitOrAreIgnoredBeforeTheStart) {
    LegacyClientNetworkHandler& handler = join();
    AdventureSettingsPacket early;
    // The same bit sets immutableWorld once a world exists, as the third case below shows, so a
    // false after the start means that this packet was dropped and not kept.
    early.flags = 1 << 0;
    handler.handle(host, early);
    SetDifficultyPacket difficulty(3);
    handler.handle(host, difficulty);

    StartGamePacket start = startGame();
    handler.handle(host, start);
    MultiPlayerLevel& level = *handler.multiPlayerLevel;
    EXPECT_FALSE(level.adventureSettings.immutableWorld) << "ignored before the world";
    EXPECT_EQ(level.difficulty, 0);

    struct Case {
        int32_t flags;
        bool dayCycle;
        bool immutable;
        bool mayfly;
        bool flying;
    };
    // Bit 4 switches the day cycle off, so flags of 0 leave it on. Bits 0 and 7 together give an
    // immutable world and mayfly, and bit 8 gives flying.
    for (const Case& c :
         {Case{0, true, false, false, false}, Case{1 << 4, false, false, false, false},
          Case{1 << 0 | 1 << 7, true, true, true, false}, Case{1 << 8, true, false, false, true}}) {
        // Cleared before each case, so a true afterwards comes from the packet at hand.
        client->getLocalPlayer()->abilities.flying = false;
        AdventureSettingsPacket packet;
        packet.flags = c.flags;
        handler.handle(host, packet);
        EXPECT_EQ(level.adventureSettings.dayCycleActive, c.dayCycle) << c.flags;
        EXPECT_EQ(level.adventureSettings.immutableWorld, c.immutable) << c.flags;
        EXPECT_EQ(client->getLocalPlayer()->abilities.mayfly, c.mayfly) << c.flags;
        EXPECT_EQ(client->getLocalPlayer()->abilities.flying, c.flying) << c.flags;
    }
    handler.handle(host, difficulty);
    EXPECT_EQ(level.difficulty, 3);
}

TEST_F(LegacyClientNetworkHandlerTest, WhatWaitsForTheWorldIsBounded) {
    LegacyClientNetworkHandler& handler = join();
    // Each source sends one chunk, and three sources more than the limit try. The count stops at
    // the limit, so the extra ones are turned away or push others out, but never add to it.
    for (uint64_t source = 1; source <= LegacyClientNetworkHandler::kMaxPendingSources + 3; ++source) {
        FullChunkDataPacket chunk(ChunkPos(0, 0), chunkWithTile(1));
        handler.handle(RakNet::RakNetGUID(source), chunk);
    }
    EXPECT_EQ(handler.pendingChunks.size(), LegacyClientNetworkHandler::kMaxPendingSources);
    // One byte over the limit, from a source that already has a small chunk waiting. The large one
    // is refused and the small one stays, so the size found is still that of the first.
    FullChunkDataPacket huge(ChunkPos(0, 0),
                             std::string(LegacyClientNetworkHandler::kMaxPendingChunkBytes + 1, 'x'));
    handler.handle(RakNet::RakNetGUID(1), huge);
    EXPECT_EQ(handler.pendingChunks.at(1).data.size(), chunkWithTile(1).size()) << "too large to keep";
}

TEST_F(LegacyClientNetworkHandlerTest, TheDayCycleSwitchFollowsTheHost) {
    LegacyClientNetworkHandler& handler = join();
    StartGamePacket start = startGame();
    handler.handle(host, start);
    MultiPlayerLevel& level = *handler.multiPlayerLevel;
    // Stopping stores the packet's time as the stop time; -1 stands for a running cycle.
    SetTimePacket stop(1000, false);
    handler.handle(host, stop);
    EXPECT_EQ(level.getLevelData().dayCycleStopTime, 1000);
    // The 5000 in this packet is not taken over: the clock goes on from the stored 1000.
    SetTimePacket run(5000, true);
    handler.handle(host, run);
    EXPECT_EQ(level.getLevelData().dayCycleStopTime, -1);
    EXPECT_EQ(level.getTime(), 1000) << "the clock resumes where it stopped";
}

TEST_F(LegacyClientNetworkHandlerTest, AFailedConnectionAndAHostsGoodbyeAreShown) {
    LegacyClientNetworkHandler& handler = join();
    // No start has been handled, so the screen must work without a world. A failed connection
    // brings its own message key, while a goodbye shows the key from the packet.
    handler.onUnableToConnect();
    EXPECT_EQ(chooser->shown.back(), "disconnection disconnectionScreen.cantConnect");
    DisconnectPacket bye("disconnectionScreen.invalidSkin");
    handler.handle(host, bye);
    EXPECT_EQ(chooser->shown.back(), "disconnection disconnectionScreen.invalidSkin");
}

} // namespace
