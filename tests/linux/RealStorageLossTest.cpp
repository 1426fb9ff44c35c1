// The real kubrin with worlds whose saved files are out of bounds or cut
// short: a player record far outside the world costs no memory and the
// world is shown, the player at the spawn with a line that names the record;
// a database log cut short, losing what only it held, is told when the
// world opens, in the window and by the headless host with its exit status,
// for a world played in the window before too (its local player saved, awake
// or asleep in bed).

#include "linux/HeadlessHost.h"
#include "nbt/CompoundTag.h"
#include "nbt/FloatTag.h"
#include "nbt/ListTag.h"
#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/KubrinProcess.h"
#include "support/LevelDatFixtures.h"
#include "support/PictureColours.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// Last: Xlib's macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

namespace fs = std::filesystem;

// The most memory the process has held, in KiB (its peak resident size).
int64_t peakKiB(const KubrinProcess& game) {
    std::ifstream status("/proc/" + std::to_string(game.getPid()) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stoll(line.substr(6));
        }
    }
    return -1;
}

// The log of the world's database that holds the last writes.
std::string lastLog(const std::string& world) {
    std::string log;
    for (const fs::directory_entry& entry : fs::directory_iterator(world + "/db")) {
        if (entry.path().extension() == ".log" && entry.file_size() > 0 &&
            (log.empty() || entry.path().string() > log)) {
            log = entry.path().string();
        }
    }
    return log;
}

// A record that only the database's log holds: the world was closed, and
// its close's save moved the log into a table.
void writeToTheLog(const std::string& world) {
    DBStorage database("w", world);
    database.saveData("villages", std::string(20000, 'v'));
}

class RealStorageLossTest : public RealWindowTest {
protected:
    RealStorageLossTest() : RealWindowTest("real-game") {}

    std::string worldFolder() const { return worldsFolder() + "/Ada"; }

    // A flat world made by the headless host, saved and closed again.
    void makeWorld() {
        HeadlessTestWorld world(storage.path, {.worldName = "Ada"});
        ASSERT_EQ(world.open(), "");
        HeadlessHost& host = world.host;
        host.getLevel()->getLevelData().time = 6000;
        host.tickNow(2);
        ASSERT_TRUE(host.close().isOk());
    }
};

bool inWorld(const XScreen::Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.5;
}

// The chat's yellow line at the world's upper left.
bool isYellowText(uint8_t r, uint8_t g, uint8_t b) {
    return r > 180 && g > 180 && b < 90;
}

bool inWorldWithAYellowLine(const XScreen::Picture& p) {
    return inWorld(p) && p.share(isYellowText, 0, 0, p.width / 2, p.height / 4) > 0.002;
}

bool isDirt(uint8_t r, uint8_t g, uint8_t b) {
    return r < 70 && g < 70 && b < 70 && r > b;
}

// The message screen: white text on the dirt a third of the way down; no sky.
bool isMessageScreen(const XScreen::Picture& p) {
    return p.share(isDirt, 0, 0, p.width, p.height / 10) > 0.5 &&
           p.share(isSky, 0, 0, p.width, p.height) < 0.01 &&
           p.share(isWhite, p.width / 20, p.height * 34 / 100, p.width * 19 / 20, p.height * 40 / 100) >
               0.005;
}

} // namespace

// A saved position of 1e12 used to make the game load chunks around it
// without end (gigabytes within seconds, "Building terrain" for ever).
TEST_F(RealStorageLossTest, AFarSavedPositionCostsNoMemoryAndThePlayerStartsAtTheSpawn) {
    makeWorld();
    {
        DBStorage database("Ada", worldFolder());
        CompoundTag player;
        auto pos = std::make_unique<ListTag>();
        for (const float v : {1e12f, 70.0f, 0.0f}) {
            pos->add(std::make_unique<FloatTag>(v));
        }
        player.put("Pos", std::move(pos));
        player.putInt("DimensionId", 0);
        ASSERT_TRUE(database._put(DBStorage::kLocalPlayerKey, rootTagBytes(player)));
    }
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "1-world-with-the-notice", inWorldWithAYellowLine);
    const int64_t peak = peakKiB(game);
    RecordProperty("peakKiB", std::to_string(peak));
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 1024 * 1024) << "KiB at the most";
    quit(game);
    // The player was saved at the spawn.
    LevelData settings;
    ASSERT_TRUE(LevelStorage::_readLevelDat(worldFolder(), settings).isOk());
    DBStorage database("Ada", worldFolder());
    std::unique_ptr<CompoundTag> saved = database.loadPlayerData("");
    ASSERT_NE(saved, nullptr);
    EXPECT_LT(std::abs(saved->getList("Pos").getFloat(0) - static_cast<float>(settings.spawn.x)), 16.0f);
    EXPECT_LT(std::abs(saved->getList("Pos").getFloat(2) - static_cast<float>(settings.spawn.z)), 16.0f);
}

// The window: the loss is shown once the world is ready, on the message
// screen that shows repairs; OK goes on to the world.
TEST_F(RealStorageLossTest, ALogCutShortIsShownWhenTheWorldOpens) {
    makeWorld();
    writeToTheLog(worldFolder());
    const std::string log = lastLog(worldFolder());
    ASSERT_FALSE(log.empty());
    fs::resize_file(log, fs::file_size(log) / 2);
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "1-notice", isMessageScreen);
    EXPECT_FALSE(fs::exists(worldFolder() + DBStorage::kRepairReport)) << "shown: cleared";
    screen->tap(XK_Escape);
    waitForPicture(game, "2-world", inWorld);
    quit(game);
}

// A world played in the window, whose local player was saved (awake, or
// asleep in bed), then its newest log cut: loading the player changes no
// screen, so the notice shows once the world is ready, whole on the 854 by
// 480 window, and the report is cleared once it showed.
TEST_F(RealStorageLossTest, APlayedWorldsCutLogIsShownWhenTheWorldOpens) {
    for (const bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "asleep" : "awake");
        const std::string name = asleep ? "asleep-" : "awake-";
        fs::remove_all(worldsFolder());
        makeWorld();
        writeFile(optionsFile(), "dev_autoloadlevel:1\n");
        {
            KubrinProcess game({}, storage.path, environment());
            ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
            waitForPicture(game, name + "1-played", inWorld);
            quit(game);
        }
        {
            DBStorage database("Ada", worldFolder());
            std::unique_ptr<CompoundTag> player = database.loadPlayerData("");
            ASSERT_NE(player, nullptr) << "the window saved its player";
            if (asleep) {
                const ListTag& pos = player->getList("Pos");
                player->putByte("Sleeping", 1);
                player->putShort("SleepTimer", 40);
                player->putInt("BedPositionX", static_cast<int32_t>(std::floor(pos.getFloat(0))));
                player->putInt("BedPositionY", static_cast<int32_t>(std::floor(pos.getFloat(1))) - 1);
                player->putInt("BedPositionZ", static_cast<int32_t>(std::floor(pos.getFloat(2))));
                ASSERT_TRUE(database._put(DBStorage::kLocalPlayerKey, rootTagBytes(*player)));
            }
        }
        writeToTheLog(worldFolder());
        const std::string log = lastLog(worldFolder());
        ASSERT_FALSE(log.empty());
        fs::resize_file(log, fs::file_size(log) / 2);
        KubrinProcess game({}, storage.path, environment());
        ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
        const XScreen::Picture notice = waitForPicture(game, name + "2-notice", isMessageScreen);
        EXPECT_EQ(notice.width, 854);
        EXPECT_EQ(notice.height, 480);
        EXPECT_FALSE(fs::exists(worldFolder() + DBStorage::kRepairReport)) << "shown: cleared";
        screen->tap(XK_Escape);
        waitForPicture(game, name + "3-world", inWorld);
        quit(game);
    }
}

// A world that cannot be opened, as the headless host says it: the window's
// failure screen names the file and the system's cause. Here another
// program holds the world's database, then both its settings files are
// damaged.
TEST_F(RealStorageLossTest, AWorldThatCannotOpenIsShownWithItsFileAndCause) {
    makeWorld();
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");
    KubrinProcess::Environment logging = environment();
    for (auto& [name, value] : logging) {
        if (name == "KUBRIN_LOG") {
            value = "1";
        }
    }
    {
        DBStorage held("Ada", worldFolder());
        KubrinProcess game({}, storage.path, logging);
        ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
        waitForPicture(game, "1-in-use", isMessageScreen);
        ASSERT_TRUE(game.waitForError("shown: ")) << game.err;
        const std::string shown = game.err.substr(game.err.find("shown: "));
        EXPECT_NE(shown.find("The world is in use by another program (IO error: " + worldFolder() +
                             "/db/LOCK: held by another open"),
                  std::string::npos)
            << shown;
        quit(game);
    }
    writeFile(worldFolder() + "/level.dat", "bad");
    writeFile(worldFolder() + "/level.dat_old", "bad");
    KubrinProcess game({}, storage.path, logging);
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "2-damaged", isMessageScreen);
    ASSERT_TRUE(game.waitForError("shown: ")) << game.err;
    const std::string shown = game.err.substr(game.err.find("shown: "));
    EXPECT_NE(shown.find("The world is damaged and could not be opened ("), std::string::npos) << shown;
    EXPECT_NE(shown.find(worldFolder() + "/level.dat is damaged: it is shorter than its header"),
              std::string::npos)
        << shown;
    quit(game);
}

// The headless host: said on its error output, and the exit status is 1.
TEST_F(RealStorageLossTest, ALogCutShortIsToldByTheHeadlessHostAndIsItsExitStatus) {
    constexpr const char* kReady = "Press Ctrl-C to save it and stop.\n";
    const KubrinProcess::Environment anyPort{{"KUBRIN_GAME_PORT", "0"}};
    const std::string folder = worldsFolder() + "/World";
    {
        KubrinProcess program({"--headless"}, storage.path, anyPort);
        ASSERT_TRUE(program.waitFor(kReady)) << program.out << program.err;
        program.signal(SIGTERM);
        ASSERT_EQ(program.finish(), 0) << program.err;
    }
    writeToTheLog(folder);
    const std::string log = lastLog(folder);
    ASSERT_FALSE(log.empty());
    fs::resize_file(log, fs::file_size(log) / 2);
    KubrinProcess program({"--headless"}, storage.path, anyPort);
    ASSERT_TRUE(program.waitFor(kReady)) << program.out << program.err;
    program.signal(SIGTERM);
    EXPECT_EQ(program.finish(), 1) << program.err;
    EXPECT_NE(program.err.find("did not keep its last writes"), std::string::npos) << program.err;
    EXPECT_NE(program.out.find("Opened the world \"World\""), std::string::npos) << program.out;
}
