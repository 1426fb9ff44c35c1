/*
 * Checks that MultiplayerService reports a presence through its callback on entering and leaving a
 * game, and that joining one is answered with a failure.
 */
#include "network/MultiplayerService.h"

#include "support/ChunkNeighborhood.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MultiplayerServiceTest, PresenceFollowsTheGameAndJoinsFailAtOnce) {
    std::vector<std::string> presences;
    Social::MultiplayerService service([&presences](const std::string& id) { presences.push_back(id); });

    // Leaving a game never entered only sets the presence.
    service.onLeaveGame(0);
    EXPECT_EQ(presences, (std::vector<std::string>{"Menus"}));
    EXPECT_FALSE(service.inRound);

    ChunkNeighborhood world;
    // The second game is entered without leaving the first, so entering has to replace the
    // presence by itself.
    for (const auto& [gameType, presence] : {std::pair{1, "Creative"}, std::pair{0, "Survival"}}) {
        world.level.getLevelData().gameType = gameType;
        service.onEnterGame(world.level);
        EXPECT_EQ(presences.back(), presence);
        EXPECT_TRUE(service.inRound);
        EXPECT_EQ(service.level, &world.level);
    }
    service.onLeaveGame(3);
    EXPECT_EQ(presences.back(), "Menus");

    service.setHostInfo("folder", "World", "survival", "127.0.0.1");
    // No port was passed to setHostInfo().
    EXPECT_EQ(service.hostPort, 19132);
    EXPECT_TRUE(service.getJoinableGames().empty());
    int answers = 0;
    service.joinGame(Social::MPGame{}, [&answers](bool joined) {
        EXPECT_FALSE(joined);
        ++answers;
    });
    // Nothing runs between the call and this line, so an answer that came later, or twice, would
    // fail here.
    EXPECT_EQ(answers, 1);
}

} // namespace
