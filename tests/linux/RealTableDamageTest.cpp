// The real kubrin with a played world one of whose database tables was
// damaged while it was closed: random bytes of the table's own size, a
// zeroed footer, a damaged index or data block, a cut, or the newest table
// (the last save's) lost, which brings older copies of its records back.
// The damage is found when the world opens, with no compaction needed, and
// told then with its true figures: by the headless host on its error output,
// and in the window on the notice screen (whose text the game logs as it
// shows it). The true figures: every record read with leveldb before the
// damage, and from a twin of the damaged world once a storage opened it.

#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/HeadlessTestWorld.h"
#include "support/KubrinProcess.h"
#include "support/LossFigures.h"
#include "support/PictureColours.h"
#include "support/TempFolder.h"
#include "world/level/ServerLevel.h"
#include "world/level/storage/DBStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Last: Xlib's macros would clash with the game's names.
#include "support/RealWindowTest.h"

namespace {

namespace fs = std::filesystem;
using LossFigures::Figures;
using LossFigures::readAll;
using LossFigures::Records;
using LossFigures::told;
using LossFigures::trueLoss;

std::vector<std::string> tables(const std::string& db) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(db)) {
        if (entry.path().extension() == ".ldb") {
            names.push_back(entry.path().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string largestTable(const std::string& db) {
    std::string largest;
    for (const std::string& table : tables(db)) {
        if (largest.empty() || fs::file_size(table) > fs::file_size(largest)) {
            largest = table;
        }
    }
    return largest;
}

// The last save's table: the newest that holds more than the save's number.
std::string newestTable(const std::string& db) {
    const std::vector<std::string> all = tables(db);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (fs::file_size(*it) > 4096) {
            return *it;
        }
    }
    return {};
}

void writeRandomBytes(const std::string& table) {
    std::mt19937 random(11);
    std::string bytes(fs::file_size(table), '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    writeFile(table, bytes);
}

uint64_t varint(std::string_view& in) {
    uint64_t value = 0;
    for (int shift = 0; !in.empty(); shift += 7) {
        const auto byte = static_cast<uint8_t>(in.front());
        in.remove_prefix(1);
        value |= uint64_t(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    return value;
}

void flip(const std::string& table, uint64_t at, uint64_t count) {
    std::string bytes = readFile(table);
    for (uint64_t i = at; i < at + count && i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(~bytes[i]);
    }
    writeFile(table, bytes);
}

struct Damage {
    const char* what;
    std::function<void(const std::string& db)> apply;
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"random bytes of its size", [](const std::string& db) { writeRandomBytes(largestTable(db)); }},
        {"a zeroed footer",
         [](const std::string& db) {
             const std::string table = largestTable(db);
             std::string bytes = readFile(table);
             std::fill(bytes.end() - 48, bytes.end(), '\0');
             writeFile(table, bytes);
         }},
        {"a damaged index block",
         [](const std::string& db) {
             const std::string table = largestTable(db);
             const std::string bytes = readFile(table);
             std::string_view footer = std::string_view(bytes).substr(bytes.size() - 48);
             varint(footer); // the meta-index block
             varint(footer);
             const uint64_t offset = varint(footer);
             flip(table, offset + varint(footer) / 2, 1);
         }},
        {"a damaged data block",
         [](const std::string& db) {
             const std::string table = largestTable(db);
             flip(table, fs::file_size(table) / 3, 8);
         }},
        {"a cut",
         [](const std::string& db) {
             const std::string table = largestTable(db);
             fs::resize_file(table, fs::file_size(table) * 2 / 3);
         }},
        {"the newest table lost", [](const std::string& db) { writeRandomBytes(newestTable(db)); }},
    };
    return all;
}

bool isDirt(uint8_t r, uint8_t g, uint8_t b) {
    return r < 70 && g < 70 && b < 70 && r > b;
}

// The notice: text on the dirt, no sky.
bool isNoticeScreen(const XScreen::Picture& p) {
    return p.share(isDirt, 0, 0, p.width, p.height / 10) > 0.3 &&
           p.share(isSky, 0, 0, p.width, p.height) < 0.01 &&
           p.share(isWhite, 0, 0, p.width, p.height / 2) > 0.003;
}

bool isHeartRed(uint8_t r, uint8_t g, uint8_t b) {
    return r > 170 && g < 70 && b < 70;
}

// The world with the HUD: the hearts above the hotbar (a survival world's
// terrain, trees or sky, varies with its seed).
bool inWorld(const XScreen::Picture& p) {
    return p.share(isHeartRed, p.width * 18 / 100, p.height * 76 / 100, p.width * 47 / 100,
                   p.height * 81 / 100) > 0.1;
}

class RealTableDamageTest : public RealWindowTest {
protected:
    RealTableDamageTest() : RealWindowTest("real-game") {}

    std::string worldFolder() const { return worldsFolder() + "/Ada"; }

    KubrinProcess::Environment logging() const {
        KubrinProcess::Environment with = environment();
        for (auto& [name, value] : with) {
            if (name == "KUBRIN_LOG") {
                value = "1";
            }
        }
        return with;
    }

    // A world played in the window twice (so that its last save's table
    // holds newer copies of records that older tables hold too), closed,
    // and kept aside as it is.
    void SetUp() override {
        RealWindowTest::SetUp();
        {
            HeadlessTestWorld world(storage.path, {.worldName = "Ada", .generator = GeneratorType::Infinite});
            ASSERT_EQ(world.open(), "");
            world.host.getLevel()->getLevelData().time = 6000;
            world.host.tickNow(2);
            ASSERT_TRUE(world.host.close().isOk());
        }
        writeFile(optionsFile(), "dev_autoloadlevel:1\n");
        for (const char* name : {"0-played", "0-played-again"}) {
            KubrinProcess game({}, storage.path, environment());
            ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
            waitForPicture(game, name, inWorld);
            quit(game);
        }
        ASSERT_GT(tables(worldFolder() + "/db").size(), 1u);
        fs::copy(worldFolder(), played / "Ada", fs::copy_options::recursive);
        before = readAll(played / "Ada");
    }

    // A fresh copy of the played world, damaged, at the world's place; and
    // the records a storage's open leaves of its twin, damaged the same way.
    Records damageCopy(const Damage& damage) {
        fs::remove_all(worldFolder());
        fs::copy(played / "Ada", worldFolder(), fs::copy_options::recursive);
        damage.apply(worldFolder() + "/db");
        TempFolder twin;
        fs::copy(played / "Ada", twin / "Ada", fs::copy_options::recursive);
        damage.apply(twin / "Ada/db");
        { DBStorage opened("Ada", twin / "Ada"); }
        return readAll(twin / "Ada");
    }

    // Whether the damage lost or set back anything.
    bool lostAny(const Records& after) const {
        return trueLoss(before, after) != std::pair<Figures, Figures>{};
    }

    void expectTrueFigures(const std::string& report, const Records& after) {
        const auto [lost, older] = trueLoss(before, after);
        const auto [toldLost, toldOlder] = told(report);
        EXPECT_EQ(toldLost, lost) << report;
        EXPECT_EQ(toldOlder, older) << report;
    }

    TempFolder played;
    Records before;
};

// The line of the program's output that holds `start`, from there on.
std::string lineFrom(const std::string& output, const std::string& start) {
    const size_t at = output.find(start);
    if (at == std::string::npos) {
        return {};
    }
    const size_t end = output.find('\n', at);
    return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace

TEST_F(RealTableDamageTest, TheHeadlessHostTellsATableDamagedWithItsTrueFigures) {
    int32_t toldCases = 0;
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        const Records after = damageCopy(damage);
        KubrinProcess program({"--headless", "Ada", "--ticks", "1"}, storage.path, environment());
        const int status = program.finish();
        const std::string told =
            lineFrom(program.err, "The world in " + worldFolder() + " was found damaged");
        if (!lostAny(after)) {
            EXPECT_EQ(status, 0) << program.err;
            EXPECT_EQ(told, "");
            continue;
        }
        EXPECT_EQ(status, 1) << program.out << program.err;
        ASSERT_FALSE(told.empty()) << program.err;
        expectTrueFigures(told, after);
        EXPECT_FALSE(fs::exists(worldFolder() + DBStorage::kRepairReport)) << "told: cleared";
        ++toldCases;
    }
    EXPECT_GE(toldCases, 4) << "random bytes, a data block, a cut and the newest table lose records";
}

TEST_F(RealTableDamageTest, TheWindowShowsATableDamagedWithItsTrueFigures) {
    int32_t index = 0;
    int32_t toldCases = 0;
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        const Records after = damageCopy(damage);
        KubrinProcess game({}, storage.path, logging());
        ASSERT_TRUE(game.waitFor("The game window is open")) << game.err;
        const std::string name = std::to_string(++index) + "-";
        if (!lostAny(after)) {
            bool noticed = false;
            waitForPicture(game, name + "world-untold", [&](const XScreen::Picture& p) {
                noticed = noticed || isNoticeScreen(p);
                return inWorld(p);
            });
            EXPECT_FALSE(noticed);
            quit(game);
            EXPECT_EQ(game.err.find("shown: "), std::string::npos) << game.err;
            continue;
        }
        XScreen::Picture shown = waitForPicture(game, name + "notice", isNoticeScreen);
        ASSERT_TRUE(game.waitForError("shown: ")) << game.err;
        expectTrueFigures(lineFrom(game.err, "shown: "), after);
        EXPECT_FALSE(fs::exists(worldFolder() + DBStorage::kRepairReport)) << "shown: cleared";
        // Return presses the button: More, page after page, then OK goes on
        // to the world.
        for (int32_t page = 2; !inWorld(shown); ++page) {
            ASSERT_LT(page, 10);
            const XScreen::Picture previous = shown;
            screen->tap(XK_Return);
            shown =
                waitForPicture(game, name + "page-" + std::to_string(page), [&](const XScreen::Picture& p) {
                    return inWorld(p) || (isNoticeScreen(p) && p.rgb != previous.rgb);
                });
        }
        quit(game);
        ++toldCases;
    }
    EXPECT_GE(toldCases, 4) << "random bytes, a data block, a cut and the newest table lose records";
}
