/*
 * Checks how Options reads, mends, saves and changes its values, using real files in a temporary
 * folder. A test writes options.txt there, builds Options over the folder, and then looks at the
 * fields, the load report or the text a save leaves behind. The memory that the platform reports
 * is shared state: it picks the list of render distances and their default, so a test sets it
 * before it loads. Some later tests skip the file and drive the same object through apply, the
 * setters, toggle, the listeners and the modify conditions.
 */
#include "client/Options.h"

#include "client/OptionsFile.h"
#include "support/TempFolder.h"
#include "support/TestAppPlatform.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Option = Options::Option;

// A platform that reports the memory the test asks for.
class MemoryPlatform : public TestAppPlatform {
public:
    // Read again whenever Options needs a render distance list, so a test can change the field
    // under a living Options and see another list.
    int64_t getAvailableMemory() const override { return memory; }
    // Zero gives the shortest list, 64, 96 and 128, so a test that leaves it alone gets a default
    // render distance of 96.
    int64_t memory = 0;
};

// 64 bits wide because the products are large: 3000 * kMiB is 3145728000, which a 32-bit int
// cannot hold.
constexpr int64_t kMiB = 1024 * 1024;

// A file that does not exist reads as empty text, not as an error. Tests below rely on this to
// show that nothing was written, so an empty result does not tell a missing file from an empty
// one.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before
// Options opens the file. Binary mode keeps "\r\n" exactly as the case gives it.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// GoogleTest builds a new fixture for each test, so no options file and no memory figure carries
// over from one test to the next.
class OptionsTest : public ::testing::Test {
protected:
    // Options over the folder after writing `text` as its file.
    Options loaded(const std::string& text) {
        writeFile(folder / "options.txt", text);
        // The load happens in this constructor, so platform.memory must already hold the figure
        // the case needs.
        return Options(folder.path);
    }

    TempFolder folder;
    // No test passes it to Options, yet its memory field decides what Options offers as render
    // distances.
    MemoryPlatform platform;
};

// Pins the defaults as well as the order. The render distance is 96 because the platform reports
// no memory, and the world size limit is the one value that depends on the machine, being on with
// at most one hardware thread.
TEST_F(OptionsTest, SaveWritesTheThirtyFourKeysInTheirOrder) {
    Options options(folder.path);
    options.save();
    EXPECT_EQ(readFile(folder / "options.txt"), "mp_username:Rowan\n"
                                                "game_difficulty:1\n"
                                                "game_thirdperson:0\n"
                                                "gfx_dpadscale:0.5\n"
                                                "mp_server_visible:1\n"
                                                "game_flatworldlayers:[7,3,3,2]\n"
                                                "game_limitworldsize:" +
                                                    std::string(options.hardwareThreads <= 1 ? "1" : "0") +
                                                    "\n"
                                                    "game_language:en_US\n"
                                                    "game_skintypefull:\n"
                                                    "game_lastcustomskinnew:\n"
                                                    "ctrl_sensitivity:0.33\n"
                                                    "ctrl_invertmouse:0\n"
                                                    "ctrl_islefthanded:0\n"
                                                    "ctrl_usetouchscreen:1\n"
                                                    "ctrl_usetouchjoypad:0\n"
                                                    "feedback_vibration:1\n"
                                                    "ctrl_autojump:0\n"
                                                    "ctrl_keyboardlayout:0\n"
                                                    "gfx_renderdistance_new:96\n"
                                                    "gfx_viewbobbing:1\n"
                                                    "gfx_fancygraphics:1\n"
                                                    "gfx_fancyskies:1\n"
                                                    "gfx_animatetextures:1\n"
                                                    "gfx_hidegui:0\n"
                                                    "gfx_gamma:0\n"
                                                    "audio_sound:1\n"
                                                    "audio_music:1\n"
                                                    "dev_autoloadlevel:0\n"
                                                    "dev_showchunkmap:0\n"
                                                    "dev_disablefilesystem:0\n"
                                                    "old_game_version_major:0\n"
                                                    "old_game_version_minor:0\n"
                                                    "old_game_version_patch:0\n"
                                                    "old_game_version_beta:0\n");
}

TEST_F(OptionsTest, WhatSaveWritesLoadsBack) {
    // The distance 288 set below is only in the list for large memory. With the fixture's zero the
    // list ends at 128, and the reloaded value would differ from the saved one.
    platform.memory = 3000 * kMiB;
    Options options(folder.path);
    options.setString(&Option::name, "Ann (2)_x");
    options.setFloat(&Option::music, 0.125f);
    options.setFloat(&Option::sensitivity, 0.7f);
    options.setFloat(&Option::dpadscale, 0.25f);
    options.setInt(&Option::difficulty, 3);
    options.setInt(&Option::renderDistance, 288);
    options.cameraMode = 2;
    options.fancyGraphics = false;
    options.invertYAxis = true;
    options.language = "fr_FR";
    options.selectedSkinId = "Standard_Wren";
    options.flatWorldLayers = "[7,1]";
    options.devAutoLoadLevel = true;
    options.oldGameVersion = {0, 12, 0, 3};
    options.useTouchPad = true;
    options.useTouchScreen = false; // never read back as on
    options.save();

    const Options back(folder.path);
    // Comparing the pairs covers every saved key at once, also those this test did not touch.
    EXPECT_EQ(back.toPairs(), options.toPairs());
    // The derived value has no key in the file, so loading has to work it out again from the
    // sensitivity.
    EXPECT_FLOAT_EQ(back.derivedSensitivity, Options::deriveSensitivity(0.7f));
}

// Each row: the file's text, then what the loaded options must say.
struct LoadCase {
    const char* name;
    // Memory in MiB while the row is loaded. It matters to the render distance rows, where the
    // list's length changes the answer.
    int64_t memoryMiB;
    std::string text;
    // Gets the options after loading and makes its own expectations, so a row can look at several
    // fields.
    std::function<void(const Options&)> check;
};

TEST_F(OptionsTest, LoadsEveryEdgeCaseOfTheFile) {
    // An old render distance counts backwards: 0 takes index 3 of the list or the last entry of a
    // shorter one, and 3 takes index 0. With six entries 0 gives 224, with three it gives 128, and
    // 3 gives 128 from the six. A new distance outside the list takes the nearer end. A bad
    // difficulty becomes 0, which is not the default of 1.
    const std::vector<LoadCase> cases = {
        {"empty name", 0, "mp_username:\n", [](const Options& o) { EXPECT_EQ(o.playerName, "Rowan"); }},
        {"name of 17 characters", 0, "mp_username:abcdefghijklmnopq\n",
         [](const Options& o) { EXPECT_EQ(o.playerName, "Rowan"); }},
        {"name with '!'", 0, "mp_username:Hey!\n",
         [](const Options& o) { EXPECT_EQ(o.playerName, "Rowan"); }},
        {"name of 16 allowed characters", 0, "mp_username:Ab 9_(x) yz01234\n",
         [](const Options& o) { EXPECT_EQ(o.playerName, "Ab 9_(x) yz01234"); }},
        {"CRLF lines keep numbers and bools, not strings", 0,
         "mp_username:Ann\r\ngfx_viewbobbing:0\r\ngame_difficulty:2\r\naudio_music:0.5\r\n",
         [](const Options& o) {
             // The '\r' stays part of a string value, and as it is not allowed in a name, "Ann\r"
             // falls back to the default. The numbers and the bool below are read in spite of it.
             EXPECT_EQ(o.playerName, "Rowan");
             EXPECT_FALSE(o.viewBobbing);
             EXPECT_EQ(o.difficulty, 2);
             EXPECT_FLOAT_EQ(o.music, 0.5f);
         }},
        {"d-pad scale above 1", 0, "gfx_dpadscale:2.5\n",
         [](const Options& o) { EXPECT_EQ(o.dpadScale, 1.0f); }},
        {"d-pad scale below 0", 0, "gfx_dpadscale:-1\n",
         [](const Options& o) { EXPECT_EQ(o.dpadScale, 0.0f); }},
        {"d-pad scale not a number", 0, "gfx_dpadscale:abc\n",
         [](const Options& o) { EXPECT_EQ(o.dpadScale, 0.5f); }},
        {"d-pad scale NaN", 0, "gfx_dpadscale:nan\n", [](const Options& o) { EXPECT_EQ(o.dpadScale, 0.5f); }},
        {"d-pad scale true", 0, "gfx_dpadscale:true\n",
         [](const Options& o) { EXPECT_EQ(o.dpadScale, 1.0f); }},
        {"render distance below the list", 3000, "gfx_renderdistance_new:40\n",
         [](const Options& o) { EXPECT_EQ(o.renderDistance, 128); }},
        {"render distance above the list", 3000, "gfx_renderdistance_new:1000\n",
         [](const Options& o) { EXPECT_EQ(o.renderDistance, 352); }},
        {"old render distance 0, six entries", 3000, "gfx_renderdistance:0\n",
         [](const Options& o) { EXPECT_EQ(o.renderDistance, 224); }},
        {"old render distance 0, three entries", 0, "gfx_renderdistance:0\n",
         [](const Options& o) { EXPECT_EQ(o.renderDistance, 128); }},
        {"old render distance 0, four entries", 300, "gfx_renderdistance:0\n",
         [](const Options& o) { EXPECT_EQ(o.renderDistance, 160); }},
        {"old render distance 3", 3000, "gfx_renderdistance:3\n",
         [](const Options& o) { EXPECT_EQ(o.renderDistance, 128); }},
        {"old render distance outside 0..3 is ignored", 3000, "gfx_renderdistance:7\ngfx_renderdistance:x\n",
         [](const Options& o) { EXPECT_EQ(o.renderDistance, 160); }},
        {"the new key after the old one wins", 3000, "gfx_renderdistance:0\ngfx_renderdistance_new:192\n",
         [](const Options& o) { EXPECT_EQ(o.renderDistance, 192); }},
        {"difficulty 0", 0, "game_difficulty:0\n", [](const Options& o) { EXPECT_EQ(o.difficulty, 0); }},
        {"difficulty 7", 0, "game_difficulty:7\n", [](const Options& o) { EXPECT_EQ(o.difficulty, 0); }},
        {"difficulty not a number", 0, "game_difficulty:hard\n",
         [](const Options& o) { EXPECT_EQ(o.difficulty, 0); }},
        {"camera mode 2", 0, "game_thirdperson:2\n", [](const Options& o) { EXPECT_EQ(o.cameraMode, 2); }},
        {"camera mode 3", 0, "game_thirdperson:3\n", [](const Options& o) { EXPECT_EQ(o.cameraMode, 0); }},
        {"camera mode -1", 0, "game_thirdperson:-1\n", [](const Options& o) { EXPECT_EQ(o.cameraMode, 0); }},
        {"touch screen is never kept on", 0, "ctrl_usetouchscreen:1\n",
         [](const Options& o) { EXPECT_FALSE(o.useTouchScreen); }},
        {"bools in every spelling", 0,
         "gfx_hidegui:YES\nctrl_autojump: true \ngfx_fancyskies:NO\ngfx_fancygraphics:maybe\n",
         [](const Options& o) {
             // The first three differ from their defaults, which proves the lines were read: case
             // does not matter and blanks around the word are dropped. "maybe" is neither on nor
             // off, so the last keeps its default, on.
             EXPECT_TRUE(o.hideGui);
             EXPECT_TRUE(o.autoJump);
             EXPECT_FALSE(o.fancySkies);
             EXPECT_TRUE(o.fancyGraphics);
         }},
        {"a value keeps its colons; lines without one and unknown keys are skipped", 0,
         "game_language:a:b\nno colon here\nnot_a_key:1\n:\n",
         [](const Options& o) { EXPECT_EQ(o.language, "a:b"); }},
        {"empty flat layers", 0, "game_flatworldlayers:\n",
         [](const Options& o) { EXPECT_EQ(o.flatWorldLayers, "[7,3,3,2]"); }},
        {"an int beyond int32 is held at its end", 0, "old_game_version_patch:99999999999\n",
         [](const Options& o) { EXPECT_EQ(o.oldGameVersion[2], 2147483647); }},
        {"sensitivity and its derived value", 0, "ctrl_sensitivity:1\n",
         [](const Options& o) {
             // 1 is far from the default of 0.33, so a derived value left over from the defaults,
             // about 0.412, would fail the next check.
             EXPECT_EQ(o.sensitivity, 1.0f);
             EXPECT_NEAR(o.derivedSensitivity, 0.775f, 0.001f);
         }},
        {"a later line wins; the last line needs no line end", 0, "audio_sound:0.25\naudio_sound:0.75",
         [](const Options& o) { EXPECT_FLOAT_EQ(o.sound, 0.75f); }},
        {"version keys", 0, "old_game_version_minor:11\nold_game_version_beta:true\n",
         [](const Options& o) {
             EXPECT_EQ(o.oldGameVersion[1], 11);
             // A number key also takes the words of a bool: "true" is stored as 1.
             EXPECT_EQ(o.oldGameVersion[3], 1);
         }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the load, which checks render distances against the list for this
        // memory.
        platform.memory = c.memoryMiB * kMiB;
        c.check(loaded(c.text));
    }
}

// A value that would break the game at every start (a render distance
// beyond memory, NaN volumes) takes the default or the nearest allowed value,
// and the player is told which line was mended.
TEST_F(OptionsTest, ValuesOutOfRangeAreMendedAndReported) {
    // Gives the list from 128 to 352 with 160 as its default, so the rows can tell a value moved
    // to the nearest end (352 or 128) from one replaced by the default (160).
    platform.memory = 3000 * kMiB;
    // Which mending applies depends on the key. A d-pad scale of 2.5 is moved to 1, but a volume
    // of -0.5 or a sensitivity of 7 goes back to its default instead of the nearest end. Text that
    // is no number gives the default for a render distance and 0 for the difficulty.
    const struct {
        const char* line;
        std::function<void(const Options&)> check;
    } cases[] = {
        {"gfx_renderdistance_new:2147483647", [](const Options& o) { EXPECT_EQ(o.renderDistance, 352); }},
        {"gfx_renderdistance_new:-5", [](const Options& o) { EXPECT_EQ(o.renderDistance, 128); }},
        {"gfx_renderdistance_new:far", [](const Options& o) { EXPECT_EQ(o.renderDistance, 160); }},
        {"gfx_renderdistance:9", [](const Options& o) { EXPECT_EQ(o.renderDistance, 160); }},
        {"audio_music:nan", [](const Options& o) { EXPECT_EQ(o.music, 1.0f); }},
        {"audio_sound:inf", [](const Options& o) { EXPECT_EQ(o.sound, 1.0f); }},
        {"audio_sound:-0.5", [](const Options& o) { EXPECT_EQ(o.sound, 1.0f); }},
        {"gfx_gamma:1e30", [](const Options& o) { EXPECT_EQ(o.gamma, 0.0f); }},
        {"gfx_gamma:bright", [](const Options& o) { EXPECT_EQ(o.gamma, 0.0f); }},
        {"ctrl_sensitivity:-inf",
         [](const Options& o) {
             EXPECT_EQ(o.sensitivity, 0.33f);
             EXPECT_EQ(o.derivedSensitivity, Options::deriveSensitivity(0.33f));
         }},
        {"ctrl_sensitivity:7", [](const Options& o) { EXPECT_EQ(o.sensitivity, 0.33f); }},
        {"gfx_dpadscale:inf", [](const Options& o) { EXPECT_EQ(o.dpadScale, 0.5f); }},
        {"gfx_dpadscale:2.5", [](const Options& o) { EXPECT_EQ(o.dpadScale, 1.0f); }},
        {"gfx_pixeldensity:nan", [](const Options& o) { EXPECT_EQ(o.oldPixelDensity, 0.0f); }},
        {"ctrl_keyboardlayout:4", [](const Options& o) { EXPECT_EQ(o.keyboardLayout, 0); }},
        {"game_difficulty:7", [](const Options& o) { EXPECT_EQ(o.difficulty, 0); }},
        {"game_thirdperson:3", [](const Options& o) { EXPECT_EQ(o.cameraMode, 0); }},
        {"gfx_fancygraphics:maybe", [](const Options& o) { EXPECT_TRUE(o.fancyGraphics); }},
        // Not whole numbers: never read as the digits before the rest.
        {"game_difficulty:1e39", [](const Options& o) { EXPECT_EQ(o.difficulty, 0); }},
        {"ctrl_keyboardlayout:2.5", [](const Options& o) { EXPECT_EQ(o.keyboardLayout, 0); }},
        {"game_thirdperson:1x", [](const Options& o) { EXPECT_EQ(o.cameraMode, 0); }},
        {"gfx_renderdistance_new:192e3", [](const Options& o) { EXPECT_EQ(o.renderDistance, 160); }},
        {"old_game_version_major:1e39", [](const Options& o) { EXPECT_EQ(o.oldGameVersion[0], 0); }},
        {"mp_username:Ada\x1b[2J", [](const Options& o) { EXPECT_EQ(o.playerName, "Rowan"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Options options = loaded(std::string(c.line) + "\n");
        c.check(options);
        // Stops the test here if the count is wrong, because the next line takes the first entry.
        // Exactly one entry also means that one bad line is not reported twice.
        ASSERT_EQ(options.getLoadReport().size(), 1u);
        const std::string& report = options.getLoadReport()[0];
        // Takes the characters before the colon: "gfx_gamma:1e30" gives "gfx_gamma". The report
        // must name that key so the player can find the line.
        const std::string key(c.line, std::string(c.line).find(':'));
        EXPECT_NE(report.find(key), std::string::npos) << report;
        // Matters for the user name row, whose value holds an escape byte that the report may not
        // repeat as it is.
        EXPECT_EQ(report.find('\x1b'), std::string::npos) << "control bytes reach the terminal raw";
        // What is saved is the mended value, so the next start is clean.
        options.save();
        // A second Options over the same folder reads the file just saved. An entry here would
        // mean that the player is told about the same line at every start.
        EXPECT_TRUE(Options(folder.path).getLoadReport().empty()) << readFile(folder / "options.txt");
    }
    // The counterpart to the rows above: allowed values, some at the edge of their range, must
    // give no report. Layout 3 is kept where 4 was mended.
    const Options whole =
        loaded("gfx_renderdistance_new:224\naudio_music:0\ngfx_gamma:1\nctrl_keyboardlayout:3\n");
    EXPECT_TRUE(whole.getLoadReport().empty());
    EXPECT_EQ(whole.renderDistance, 224);
    EXPECT_EQ(whole.keyboardLayout, 3);
}

TEST_F(OptionsTest, AnUnreadableFileIsKeptBesideTheNewOneAndReported) {
    const std::string path = folder / "options.txt";
    // Makes a directory named options.txt with another one inside it. Opening that as a file fails
    // whatever rights the test runs with, which removing read permission would not ensure for
    // root.
    std::filesystem::create_directories(path + "/unexpected");
    Options options(folder.path);
    EXPECT_EQ(options.playerName, "Rowan");
    ASSERT_EQ(options.getLoadReport().size(), 1u);
    EXPECT_NE(options.getLoadReport()[0].find(path + " could not be read"), std::string::npos)
        << options.getLoadReport()[0];
    EXPECT_NE(options.getLoadReport()[0].find("kept as " + path + ".unreadable"), std::string::npos)
        << options.getLoadReport()[0];
    // The inner directory is still there under the new name, so the whole thing was moved and
    // nothing in it was lost.
    EXPECT_TRUE(std::filesystem::is_directory(path + ".unreadable/unexpected"));
    // Loading has freed the name, so a plain file can now be written there.
    options.save();
    EXPECT_NE(readFile(path).find("mp_username:Rowan\n"), std::string::npos);

    EXPECT_TRUE(Options(folder / "absent").getLoadReport().empty()) << "a missing file is no problem";
}

// A pipe where the file should be is never waited on (the window would
// never open): it is set aside like any file that cannot be read, and the
// next save writes a file in its place.
TEST_F(OptionsTest, APipeInPlaceOfTheFileIsReportedAndNeverWaitedOn) {
    const std::string path = folder / "options.txt";
    // Opening a pipe to read normally blocks until someone opens it to write. Nobody does here, so
    // a constructor that simply opened the file would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    Options options(folder.path);
    EXPECT_EQ(options.playerName, "Rowan");
    ASSERT_EQ(options.getLoadReport().size(), 1u);
    EXPECT_NE(options.getLoadReport()[0].find(path + " could not be read (it is not a regular file)"),
              std::string::npos)
        << options.getLoadReport()[0];
    EXPECT_TRUE(std::filesystem::is_fifo(path + ".unreadable"));
    options.save();
    EXPECT_NE(readFile(path).find("mp_username:Rowan\n"), std::string::npos);

    // A pipe put there later is left alone by a save, which never blocks.
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Opening a pipe to write blocks in the same way while it has no reader. The pipe must still
    // be there afterwards, so this save neither waits nor replaces it.
    options.save();
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

// Lines past the first MiB are not read, and that is said; the line the
// limit cuts through is not taken in part.
TEST_F(OptionsTest, AFileBeyondItsSizeLimitIsReadToItsLastWholeLineAndReported) {
    std::string text = "mp_username:Ada\n";
    // Each padding line is 109 bytes, so with the name line's 16 the loop stops at 1048596 bytes,
    // a little past the limit of 1048576. The key is unknown and adds nothing to the report.
    while (text.size() < OptionsFile::kMaxFileSize - 10) {
        text += "padding:" + std::string(100, 'x') + "\n";
    }
    // Cuts the last padding line so that the text ends 5 bytes before the limit. The line end
    // added next takes one, and the 4 left hold just "game" of "game_difficulty:3", so the limit
    // falls inside that line.
    text.resize(OptionsFile::kMaxFileSize - 5);
    text += "\ngame_difficulty:3\n" + std::string("gfx_viewbobbing:0\n");
    const Options options = loaded(text);
    EXPECT_EQ(options.playerName, "Ada");
    // 1 is the default; 3 would mean that the line was finished beyond the limit.
    EXPECT_EQ(options.difficulty, 1) << "a line past the limit was read";
    EXPECT_TRUE(options.viewBobbing);
    ASSERT_EQ(options.getLoadReport().size(), 1u);
    EXPECT_NE(options.getLoadReport()[0].find("is larger than 1 MiB"), std::string::npos)
        << options.getLoadReport()[0];
    EXPECT_TRUE(loaded("mp_username:Ada\n").getLoadReport().empty());
}

TEST_F(OptionsTest, WorldSizeLimitFollowsTheHardwareThreads) {
    Options options;
    options.hardwareThreads = 8;
    // apply takes key and value pairs directly, so no file is needed. The key asks for the limit
    // both times, but with 8 threads it stays off and with 1 it is on.
    options.apply({{"game_limitworldsize", "1"}});
    EXPECT_FALSE(options.worldSizeLimit);
    options.hardwareThreads = 1;
    options.apply({{"game_limitworldsize", "1"}});
    EXPECT_TRUE(options.worldSizeLimit);
    options.hardwareThreads = 1;
    // The defaults must come to the same answer from the thread count alone, without the key.
    options.setDefaults();
    EXPECT_TRUE(options.worldSizeLimit);
}

TEST_F(OptionsTest, MissingOrUnwritableFileKeepsTheDefaults) {
    Options options(folder / "absent");
    EXPECT_EQ(options.playerName, "Rowan");
    EXPECT_EQ(options.renderDistance, 96);
    options.save(); // its folder does not exist: nothing happens
    EXPECT_TRUE(readFile(folder / "absent/options.txt").empty());
}

TEST_F(OptionsTest, RenderDistanceListsFollowTheMemory) {
    const struct {
        int64_t memory;
        std::vector<int32_t> list;
    } cases[] = {
        {0, {64, 96, 128}},
        {230 * kMiB, {64, 96, 128}},
        {231 * kMiB, {64, 96, 128, 160}},
        {491 * kMiB, {96, 128, 160, 192, 224}},
        {2301 * kMiB, {128, 160, 192, 224, 288, 352}},
        {4901 * kMiB, {128, 160, 192, 224, 288, 352}},
    };
    // A single object serves all rows, so the list must follow the memory at the time of the call
    // and not the memory at construction.
    Options options;
    for (const auto& c : cases) {
        platform.memory = c.memory;
        EXPECT_EQ(options.getValueList(&Option::renderDistance), c.list) << c.memory;
        options.setDefaults();
        // The default is the second entry of the list: 96 for the first four rows, 128 for the
        // fifth wherever its list starts at 96, and 160 for the longest.
        EXPECT_EQ(options.renderDistance, c.list[1]) << c.memory;
    }
    EXPECT_EQ(options.getValueList(&Option::difficulty), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(options.getValueList(&Option::music).empty());
}

TEST_F(OptionsTest, SettersTellTheirListenersAndOnlyToggleSaves) {
    Options options(folder.path);
    std::vector<std::string> heard;
    // Only the addresses of these two are used, as the marks by which removeListeners finds whose
    // listeners to drop. Their values do not matter.
    int owner = 0;
    int other = 0;
    options.addNameListener(&owner, [&](const std::string& name) { heard.push_back("name " + name); });
    options.addFloatListener(&owner, &Option::music,
                             [&](float v) { heard.push_back("music " + std::to_string(v)); });
    options.addFloatListener(&other, &Option::music, [&](float) { heard.push_back("other music"); });
    options.addBoolListener(&owner, &Option::thirdperson,
                            [&](bool v) { heard.push_back(v ? "3rd on" : "3rd off"); });
    options.addIntListener(&owner, &Option::difficulty,
                           [&](int32_t v) { heard.push_back("diff " + std::to_string(v)); });

    // The listener hears the empty text as it was passed, while reading the option back gives the
    // default name.
    options.setString(&Option::name, "");
    EXPECT_EQ(options.getStringValue(&Option::name), "Rowan");
    options.setFloat(&Option::music, 0.5f);
    options.setInt(&Option::difficulty, 2);
    options.setFloat(&Option::difficulty, 9.0f); // of another kind: nothing
    // Four setter calls have been made and there is still no file, so setting a value does not
    // save it.
    EXPECT_TRUE(readFile(folder / "options.txt").empty());

    options.toggle(&Option::thirdperson, 0);
    EXPECT_EQ(options.cameraMode, 1);
    EXPECT_NE(readFile(folder / "options.txt").find("game_thirdperson:1\n"), std::string::npos);
    // Assigned directly, so no listener hears it. Mode 2 counts as on, and the toggle therefore
    // goes to 0 and reports off.
    options.cameraMode = 2;
    options.toggle(&Option::thirdperson, 0);
    EXPECT_EQ(options.cameraMode, 0);

    // Drops the listeners of one owner for all options at once. The other owner's music listener
    // stays and hears the last change.
    options.removeListeners(&owner);
    options.setFloat(&Option::music, 0.25f);
    // Listeners of one option are called in the order they were added. The ignored setFloat on the
    // difficulty leaves no entry, and std::to_string gives the six decimals.
    EXPECT_EQ(heard, (std::vector<std::string>{"name ", "music 0.500000", "other music", "diff 2", "3rd on",
                                               "3rd off", "other music"}));
}

TEST_F(OptionsTest, ModifyConditionsAndUnknownOptions) {
    Options options;
    bool allowed = true;
    int owner = 0;
    // The lambda holds a reference to `allowed` and is asked again at each canModify, so changing
    // the variable is enough to change the answer.
    options.addNameModifyCondition(&owner, [&] { return allowed; });
    EXPECT_TRUE(options.canModify(&Option::name));
    allowed = false;
    EXPECT_FALSE(options.canModify(&Option::name));
    EXPECT_TRUE(options.canModify(&Option::music));
    options.removeListeners(&owner); // conditions stay
    EXPECT_FALSE(options.canModify(&Option::name));
    // Takes no owner: it removes the condition added first, here the only one.
    options.removeFirstModifyCondition();
    EXPECT_TRUE(options.canModify(&Option::name));

    // An option that Options does not know. Changing it must do nothing, and each getter must give
    // the empty value of its own type.
    const Option unknown{Option::Bool, "options.unknown", 99};
    options.toggle(&unknown, 0);
    options.setInt(&unknown, 3);
    EXPECT_FALSE(options.getBooleanValue(&unknown));
    EXPECT_EQ(options.getIntValue(&unknown), 0);
    EXPECT_EQ(options.getFloatValue(&unknown), 0.0f);
    EXPECT_EQ(options.getStringValue(&unknown), "");
}

TEST_F(OptionsTest, OldPixelDensityBecomesTheDpadScaleOnce) {
    // h = 960: h * 0.5 / 48 - 3 = 7.
    const struct {
        const char* density;
        float scale;
    } cases[] = {{"6.5", 0.5f}, {"20", 1.0f}, {"2", 0.0f}, {"3", 0.0f}};
    // The scale is (density - 3) / 7, held within 0 and 1. So 6.5 gives 3.5 / 7 = 0.5, 20 gives
    // about 2.4 and ends at 1, and 2 gives a negative value and ends at 0.
    for (const auto& c : cases) {
        Options options;
        options.apply({{"gfx_pixeldensity", c.density}});
        options.convertPixelDensity(960);
        EXPECT_FLOAT_EQ(options.dpadScale, c.scale) << c.density;
        // Zero marks the old density as used up. The second conversion below finds nothing to
        // convert and must leave the player's 0.3 alone.
        EXPECT_EQ(options.oldPixelDensity, 0.0f);
        options.dpadScale = 0.3f;
        options.convertPixelDensity(960);
        EXPECT_EQ(options.dpadScale, 0.3f);
    }
    // At h = 288 the divisor is 0: s is infinite or NaN.
    Options options;
    options.apply({{"gfx_pixeldensity", "3"}});
    // 288 * 0.5 / 48 - 3 is 0, and a density of 3 makes the dividend 0 too. The NaN that results
    // must end as 0, not reach the scale.
    options.convertPixelDensity(288);
    EXPECT_EQ(options.dpadScale, 0.0f);
}

TEST(OptionsSensitivityTest, DerivedValues) {
    EXPECT_FLOAT_EQ(Options::deriveSensitivity(0.0f), 0.3f);
    // The curve is not a straight line: one from 0.3 to 0.775 would give about 0.457 here.
    EXPECT_NEAR(Options::deriveSensitivity(0.33f), 0.412f, 0.001f);
    EXPECT_NEAR(Options::deriveSensitivity(1.0f), 0.775f, 0.001f);
}

} // namespace
