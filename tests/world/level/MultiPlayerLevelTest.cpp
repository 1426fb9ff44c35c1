/*
 * Steps a client-side level by hand and watches its entities and its clock. Entities go in under
 * ids picked by the test, then run either through one region with tickEntities or through the
 * whole level with tick. The entities report back through variables of the test, which separates
 * one that is merely marked removed from one that has been freed. The clock is checked with the
 * day cycle on and off.
 */
#include "world/level/MultiPlayerLevel.h"

#include "support/RecordingPacketSender.h"
#include "support/TestEntity.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The level owns the entity and may free it, so ticks and destruction are written through pointers
// and can be read after the object is gone.
class TickedEntity : public TestEntity {
public:
    TickedEntity(TileSource& region, int& ticks, bool& destroyed)
        : TestEntity(region), ticks(&ticks), destroyed(&destroyed) {}
    ~TickedEntity() override { *destroyed = true; }
    void tickInRegion(TileSource&) override { ++*ticks; }
    int* ticks;
    bool* destroyed;
};

} // namespace

TEST(MultiPlayerLevelTest, EntitiesArriveUnderTheHostsIdsAndReplaceEachOther) {
    MultiPlayerLevel client(RecordingSoundPlayer::shared(), "temp", LevelSettings());
    Dimension& overworld = *client.createDimension(0);
    int oldTicks = 0;
    int newTicks = 0;
    bool oldGone = false;
    bool newGone = false;
    client.putEntity(40, std::make_unique<TickedEntity>(overworld.getTileSource(), oldTicks, oldGone));
    Entity* first = client.getEntity(40, false);
    ASSERT_NE(first, nullptr);
    client.tickEntities(overworld.getTileSource());
    EXPECT_EQ(oldTicks, 1);

    client.putEntity(40, std::make_unique<TickedEntity>(overworld.getTileSource(), newTicks, newGone));
    // `first` can still be read here because replacing an entity only marks it; the client.tick()
    // below frees it, after which the pointer dangles.
    EXPECT_TRUE(first->removed);
    EXPECT_FALSE(oldGone) << "kept until the end of the tick";
    EXPECT_NE(client.getEntity(40, false), first);
    // Ticking the region neither frees the replaced entity nor runs it again, so its count stays
    // at 1.
    client.tickEntities(overworld.getTileSource());
    EXPECT_EQ(oldTicks, 1);
    EXPECT_EQ(newTicks, 1);
    client.tick();
    EXPECT_TRUE(oldGone);
    EXPECT_FALSE(newGone);

    auto unnamed = std::make_unique<TestEntity>(overworld.getTileSource());
    Entity& added = *unnamed;
    EXPECT_TRUE(client.addEntity(std::move(unnamed)));
    EXPECT_NE(added.uniqueId, -1);
    EXPECT_EQ(client.getEntity(added.uniqueId, false), &added);
}

// The client's entities tick with its level, through the local player's
// region: a remote player's region does not tick them again.
TEST(MultiPlayerLevelTest, ItsEntitiesTickOncePerTickThroughTheLocalPlayersRegion) {
    MultiPlayerLevel client(RecordingSoundPlayer::shared(), "temp", LevelSettings());
    Dimension& overworld = *client.createDimension(0);
    int ticks = 0;
    bool gone = false;
    client.putEntity(40, std::make_unique<TickedEntity>(overworld.getTileSource(), ticks, gone));
    client.tick();
    EXPECT_EQ(ticks, 0) << "no local player, no region to tick through";

    // Both players share one region, so if the remote one ticked it too, the two ticks below would
    // count 4 instead of 2.
    for (const bool local : {false, true}) {
        Player& player =
            client.addPlayer(TestPlayer::make(client, local ? "Ada" : "Bruno", local ? 1 : 2, local));
        player.tickWorldEnabled = false;
        player.region = &overworld.getTileSource();
    }
    client.tick();
    client.tick();
    EXPECT_EQ(ticks, 2);
}

TEST(MultiPlayerLevelTest, TheClockRunsWhileTheHostsDayCycleDoes) {
    MultiPlayerLevel client(RecordingSoundPlayer::shared(), "temp", LevelSettings());
    RecordingPacketSender packets;
    client.packetSender = &packets;
    // The clock wraps at 153600: 153599 + 1 becomes 0.
    client.levelData.time = 153599;
    client.tick();
    EXPECT_EQ(client.getTime(), 0);
    // With the cycle stopped the next tick leaves 0 in place; a running clock would show 1.
    client.adventureSettings.dayCycleActive = false;
    client.tick();
    EXPECT_EQ(client.getTime(), 0);
    EXPECT_TRUE(packets.sent.empty()) << "a client level never sends";
    EXPECT_EQ(client.getLevelStorage(), nullptr);
}
