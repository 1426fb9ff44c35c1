// The real kubrin in its window with a world whose files were repaired: what
// the repair lost is shown once the world is ready, on a message screen whose
// OK goes back to the game, and the world's report of it is cleared then.

#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/KubrinProcess.h"
#include "support/PictureColours.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

// Last: Xlib's macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

namespace fs = std::filesystem;

class RealDamagedWorldTest : public RealWindowTest {
protected:
    RealDamagedWorldTest() : RealWindowTest("real-game") {}

    std::string worldFolder() const { return storage.path + "/games/com.lumeno/kubrinWorlds/Ada"; }

    // A flat world made by the headless host, closed again.
    void makeWorld() {
        HeadlessTestWorld world(storage.path, {.worldName = "Ada"});
        ASSERT_EQ(world.open(), "");
        HeadlessHost& host = world.host;
        host.getLevel()->getLevelData().time = 6000;
        host.tickNow(2);
        ASSERT_TRUE(host.close().isOk());
    }
};

// The darkened dirt behind the message screen.
bool isDirt(uint8_t r, uint8_t g, uint8_t b) {
    return r < 70 && g < 70 && b < 70 && r > b;
}

// The message screen: white text on the dirt a third of the way down, where
// the progress screen has none; no sky.
bool isMessageScreen(const XScreen::Picture& p) {
    return p.share(isDirt, 0, 0, p.width, p.height / 10) > 0.5 && p.share(isSky, 0, 0, p.width, p.height) < 0.01 &&
           p.share(isWhite, p.width / 20, p.height * 34 / 100, p.width * 19 / 20, p.height * 40 / 100) > 0.005;
}

bool inWorld(const XScreen::Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.5;
}

} // namespace

TEST_F(RealDamagedWorldTest, ARepairIsShownOnceWhenTheWorldOpensThenCleared) {
    makeWorld();
    // A repair whose report no one saw: the host was killed before it.
    const std::string report = worldFolder() + DBStorage::kRepairReport;
    writeFile(report, "the database in " + worldFolder() +
                          "/db was repaired: Table #12: 817 entries Corruption: block checksum mismatch; "
                          "Archiving " +
                          worldFolder() + "/db/000012.ldb: OK; Table #12: 817 entries repaired; the damaged "
                                          "files were moved to " +
                          worldFolder() + "/db/lost\n");
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    {
        KubrinProcess game({}, storage.path, environment());
        ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
        waitForPicture(game, "1-notice", isMessageScreen);
        EXPECT_FALSE(fs::exists(report)) << "shown: cleared";
        screen->tap(XK_Escape); // back, as OK: to the game
        waitForPicture(game, "2-world", inWorld);
        game.signal(SIGTERM);
        EXPECT_EQ(game.finish(), 0) << game.err;
    }
    // Shown once: the next open goes straight into the world.
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    bool noticed = false;
    waitForPicture(game, "3-world-again", [&](const XScreen::Picture& p) {
        noticed = noticed || isMessageScreen(p);
        return inWorld(p);
    });
    EXPECT_FALSE(noticed);
    game.signal(SIGTERM);
    EXPECT_EQ(game.finish(), 0) << game.err;
}
