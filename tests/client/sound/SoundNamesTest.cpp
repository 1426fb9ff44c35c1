/*
 * Checks the shipped sound definitions against the game in both directions. One test gathers the
 * event names found in source lines, UI definitions, registered tiles and the music table, and
 * requires files for each in sounds.json. The other walks the defined events and opens each sound
 * file to check its length, channels and streaming flag. Both work on the real asset folder and
 * source tree, so adding a sound call or a definition can change the result.
 */
#include "Audio/OpenAL/OggFile.h"
#include "client/sound/MusicManager.h"
#include "client/sound/SoundEventTable.h"
#include "support/TileTestEnvironment.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The source folders are reached through the parent of this folder, so the asset folder has to sit
// beside src and src-deps.
const std::filesystem::path kData = KUBRIN_ASSET_DIR;

// A file that cannot be opened gives an empty string and no error. For sounds.json the parse in
// definitions() then fails, since empty text is not an object.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A dotted lower-case event name: "random.click", "mob.zombiepig.zpig".
bool isEventName(const std::string& text) {
    // Requiring a letter first also rules out a leading dot, which lets the loop below look at
    // text[i - 1] whenever it meets a dot.
    if (text.empty() || text[0] < 'a' || text[0] > 'z' || text.back() == '.') {
        return false;
    }
    bool dotted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            // Two dots in a row would mean an empty part, as in "random..click".
            if (text[i - 1] == '.') {
                return false;
            }
            // At least one dot is required, so plain words such as "stone" on a matching source
            // line are not taken for events.
            dotted = true;
        } else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return dotted;
}

// The texts between double quotes on a line.
std::vector<std::string> literals(const std::string& line) {
    std::vector<std::string> found;
    // Quotes are paired from left to right, and the search resumes after each closing one, so the
    // text between two literals is not returned. A line with "a", "b" gives a and b; a last quote
    // without a partner is dropped.
    for (size_t open = line.find('"'); open != std::string::npos;) {
        const size_t close = line.find('"', open + 1);
        if (close == std::string::npos) {
            break;
        }
        found.push_back(line.substr(open + 1, close - open - 1));
        open = line.find('"', close + 1);
    }
    return found;
}

SoundEventTable definitions() {
    SoundEventTable table;
    EXPECT_TRUE(table.parse(readFile(kData / "sounds/sounds.json")));
    return table;
}

// Every event name the code and the data play: literals on the lines of the
// sources that play sounds or name them, the UI definitions' "sound_name"
// values, the tiles' step and break sounds and the music table.
std::set<std::string> namesPlayed() {
    std::set<std::string> names;
    // These are plain substrings, tested line by line. A name is found only when its literal
    // stands on the same line as one of them, so a call that is wrapped before its name is not
    // seen here.
    const char* const playing[] = {"playSound(",    "playUI(",    "play(",      "playMusic(",
                                   "Sound() const", "SoundType(", "breakSound", "stepSound"};
    for (const char* root : {"src", "src-deps"}) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(kData / ".." / root)) {
            const std::string extension = file.path().extension().string();
            if (extension != ".cpp" && extension != ".h") {
                continue;
            }
            std::istringstream lines(readFile(file.path()));
            for (std::string line; std::getline(lines, line);) {
                const bool plays = std::any_of(std::begin(playing), std::end(playing), [&](const char* call) {
                    return line.find(call) != std::string::npos;
                });
                if (!plays) {
                    continue;
                }
                for (const std::string& text : literals(line)) {
                    if (isEventName(text)) {
                        names.insert(text);
                    }
                }
            }
        }
    }
    // "sound_name": "random.click" in the UI definitions.
    for (const auto& file : std::filesystem::recursive_directory_iterator(kData / "ui")) {
        std::istringstream lines(readFile(file.path()));
        for (std::string line; std::getline(lines, line);) {
            const std::vector<std::string> texts = literals(line);
            // The key must be the first literal on its line and the value the second. The value is
            // taken as it stands, without isEventName, so an undotted name there must be defined
            // too.
            if (texts.size() >= 2 && texts[0] == "sound_name") {
                names.insert(texts[1]);
            }
        }
    }
    // Tile::tiles is read just below, so the tiles have to be registered first. Unused slots are
    // null and are skipped.
    TileTestEnvironment::registerTiles();
    for (const Tile* tile : Tile::tiles) {
        if (tile != nullptr && tile->soundType != nullptr) {
            names.insert(tile->soundType->stepSound);
            names.insert(tile->soundType->breakSound);
        }
    }
    for (const MusicManager::Entry& entry : MusicManager::kMusic) {
        names.insert(entry.event);
    }
    return names;
}

TEST(SoundNamesTest, EverySoundTheGamePlaysIsDefined) {
    // Names that several places play collapse into one, because the result is a set.
    const std::set<std::string> played = namesPlayed();
    // The search itself works: these are played from code, data and tiles.
    for (const char* known : {"random.click", "random.explode", "random.fizz", "damage.fallbig", "step.stone",
                              "step.gravel", "random.glass", "music.game.nether"}) {
        // Without these known names, a search that found nothing would leave the loop below with
        // nothing to check, and the test would pass.
        EXPECT_EQ(played.count(known), 1u) << known;
    }
    const SoundEventTable table = definitions();
    for (const std::string& name : played) {
        const SoundEvent* event = table.find(name);
        EXPECT_TRUE(event != nullptr && !event->entries.empty())
            << "\"" << name << "\" is played but sounds/sounds.json has no files for it";
    }
}

TEST(SoundNamesTest, EveryDefinedFileExistsAndPositionalOnesAreMono) {
    const SoundEventTable table = definitions();
    // An empty table would skip the loop and pass without opening a file.
    ASSERT_FALSE(table.getEvents().empty());
    for (const auto& [name, event] : table.getEvents()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(event.entries.empty());
        for (const SoundEntry& entry : event.entries) {
            OggFile file;
            // An entry's name is a path below the sounds folder without its extension: "a/b1"
            // becomes sounds/a/b1.ogg.
            const std::string path = (kData / "sounds" / (entry.name + ".ogg")).string();
            // A file that does not open ends the whole test here, because the checks below read
            // from the opened file.
            ASSERT_EQ(file.open(path), 0) << path << " (made by tools/soundgen)";
            EXPECT_GT(file.getPcmBytes(), 0) << path;
            // OpenAL places mono sounds only.
            if (entry.positional && !entry.stream) {
                EXPECT_EQ(file.getChannels(), 1) << path;
            }
            // Music is streamed, the rest decoded once.
            EXPECT_EQ(entry.stream, name.rfind("music.", 0) == 0) << path;
        }
    }
}

} // namespace
