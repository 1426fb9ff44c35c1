// The real kubrin window saves the world it plays for certain every half
// minute. Killed (-9) while walking after such a save, its database's log
// is then cut short at several lengths, each on a copy of the world, as a
// power cut leaves it: the real program opens each copy and says what was
// lost with the figures of the loss itself (the two readings of the
// database, before the cut and after the open, tell it apart), and what the
// save held is there.

#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/KubrinProcess.h"
#include "support/LossFigures.h"
#include "support/PictureColours.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

// Last: Xlib's macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

namespace fs = std::filesystem;
using LossFigures::Figures;
using LossFigures::Records;

bool inWorld(const XScreen::Picture& p) {
    return p.share(isSky, 0, 0, p.width, p.height / 5) > 0.5;
}

int64_t saveNumberOf(const std::string& world) {
    LevelData data;
    return LevelStorage::_readLevelDat(world, data).isOk() ? data.saveMarker : -1;
}

// The log that holds the last writes.
std::string lastLog(const std::string& world) {
    std::string log;
    for (const fs::directory_entry& entry : fs::directory_iterator(world + "/db")) {
        if (entry.path().extension() == ".log" && (log.empty() || entry.path().string() > log)) {
            log = entry.path().string();
        }
    }
    return log;
}

class RealPeriodicSaveTest : public RealWindowTest {
protected:
    RealPeriodicSaveTest() : RealWindowTest("real-periodic-save") {}

    std::string worldFolder() const { return worldsFolder() + "/Ada"; }
};

} // namespace

TEST_F(RealPeriodicSaveTest, AKilledWindowLosesOnlyWhatCameAfterItsLastSaveAndSaysWhat) {
    {
        HeadlessTestWorld world(storage.path, {.worldName = "Ada"});
        ASSERT_EQ(world.open(), "");
        world.host.getLevel()->getLevelData().time = 6000;
        world.host.tickNow(2);
        ASSERT_TRUE(world.host.close().isOk());
    }
    const int64_t opened = saveNumberOf(worldFolder());
    ASSERT_GT(opened, 0);
    writeFile(optionsFile(), "dev_autoloadlevel:1\n");

    KubrinProcess game({}, storage.path, environment());
    ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
    waitForPicture(game, "1-world", inWorld);
    // Walking: the chunks walked into are generated, and written as they
    // age, before the save and after it.
    screen->key(XK_w, true);
    const auto poll = [&] {
        game.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    };
    Deadline::waitUntil([&] { return saveNumberOf(worldFolder()) > opened || !game.isRunning(); }, poll);
    ASSERT_TRUE(game.isRunning()) << game.err;
    const int64_t saved = saveNumberOf(worldFolder());
    // The save moved the log into a table: what the log holds now came
    // after it.
    Deadline::waitUntil([&] { return fs::file_size(lastLog(worldFolder())) > 300000 || !game.isRunning(); },
                        poll);
    ASSERT_TRUE(game.isRunning()) << game.err;
    screen->key(XK_w, false);
    game.signal(SIGKILL);
    EXPECT_EQ(game.finish(), 128 + SIGKILL);
    // A later save may have come meanwhile: the log then holds what came
    // after that one.
    ASSERT_GE(saveNumberOf(worldFolder()), saved);

    const Records killed = LossFigures::readAll(worldFolder());
    const std::string log = fs::path(lastLog(worldFolder())).filename().string();
    const uintmax_t logBytes = fs::file_size(worldFolder() + "/db/" + log);
    const KubrinProcess::Environment anyPort{{"KUBRIN_GAME_PORT", "0"}, {"KUBRIN_LOG", nullptr}};
    bool lostSome = false;
    for (const double share : {0.97, 0.7, 0.4, 0.02}) {
        SCOPED_TRACE(share);
        TempFolder root;
        const std::string copy = root.path + "/games/com.lumeno/kubrinWorlds/Ada";
        fs::create_directories(fs::path(copy).parent_path());
        fs::copy(worldFolder(), copy, fs::copy_options::recursive);
        fs::resize_file(copy + "/db/" + log, static_cast<uintmax_t>(static_cast<double>(logBytes) * share));
        // What the cut database holds as it opens, read by leveldb on a copy.
        const Records cut = LossFigures::readAll(copy);
        const auto [lost, older] = LossFigures::trueLoss(killed, cut);
        lostSome = lostSome || !(lost == Figures{}) || !(older == Figures{});
        // What the save held is there: its number, and everything else was
        // written after it.
        ASSERT_TRUE(cut.contains(DBStorage::kSaveMarkerKey));
        EXPECT_EQ(cut.at(DBStorage::kSaveMarkerKey), killed.at(DBStorage::kSaveMarkerKey));

        KubrinProcess program({"--headless", "Ada", "--ticks", "1"}, root.path, anyPort);
        const int status = program.finish();
        const auto [toldLost, toldOlder] = LossFigures::told(program.err);
        std::ostringstream figures;
        figures << "lost " << lost << "; older " << older;
        RecordProperty("cut_" + std::to_string(static_cast<int>(share * 100)), figures.str());
        EXPECT_EQ(toldLost, lost) << program.err;
        EXPECT_EQ(toldOlder, older) << program.err;
        const bool anyLoss = !(lost == Figures{}) || !(older == Figures{});
        EXPECT_EQ(status, anyLoss ? 1 : 0) << program.err;
        if (anyLoss) {
            EXPECT_NE(program.err.find("did not keep its last writes"), std::string::npos) << program.err;
        }
    }
    EXPECT_TRUE(lostSome) << "no cut lost anything";
}
