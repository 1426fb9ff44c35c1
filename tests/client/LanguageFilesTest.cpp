// The package's language files: "lang/languages.json" and every language's
// "-vessu.lang" file read as the localisation reads them, and every key the
// code asks for present in the English one.
#include "support/ItemTestEnvironment.h"
#include "support/TestAppPlatform.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/EnchantHelper.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A ".lang" file by its grammar: a leading byte order mark skipped; '\r'
// ignored; blanks at a line's start skipped; "##" there makes a comment;
// the key runs to the first '='; the text to the end of the line, the first
// tab or the first "##". `problems` gets every line that stores nothing
// although it is no comment or blank, every key given twice, and every text
// that a tab or "##" cut short: all fine for the reader, all mistakes in
// our own file.
std::map<std::string, std::string> readLang(std::string text, std::vector<std::string>& problems) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    std::map<std::string, std::string> table;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::erase(line, '\r');
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 2, "##") == 0) {
            continue;
        }
        const size_t equals = line.find('=', start);
        const std::string where = "line " + std::to_string(number) + ": " + line;
        if (equals == std::string::npos) {
            problems.push_back(where + " (no '=')");
            continue;
        }
        const std::string key = line.substr(start, equals - start);
        std::string value = line.substr(equals + 1);
        const size_t cut = std::min(value.find('\t'), value.find("##"));
        if (cut != std::string::npos) {
            problems.push_back(where + " (text cut at a tab or \"##\")");
            value.resize(cut);
        }
        if (key.empty() || value.empty()) {
            problems.push_back(where + " (empty key or text)");
            continue;
        }
        if (key.find_first_of(" \t") != std::string::npos) {
            problems.push_back(where + " (blank inside the key)");
        }
        if (!table.insert_or_assign(key, value).second) {
            problems.push_back(where + " (key given twice)");
        }
    }
    return table;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path repositoryRoot() {
    return fs::path(TestAppPlatform::repositoryAssetRoot()).parent_path().parent_path();
}

constexpr const char* kKeyBytes = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._";

// Keys handed to I18n::get as a whole literal anywhere in the sources:
// "I18n::get(", blanks, a string literal, blanks, then ',' or ')'.
void addLiteralKeys(const std::string& source, std::set<std::string>& keys) {
    const std::string call = "I18n::get(";
    for (size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
        size_t i = source.find_first_not_of(" \t\r\n", at + call.size());
        if (i == std::string::npos || source[i] != '"') {
            continue;
        }
        std::string key;
        for (++i; i < source.size() && source[i] != '"'; ++i) {
            if (source[i] == '\\' && i + 1 < source.size()) {
                ++i;
            }
            key += source[i];
        }
        const size_t after =
            i < source.size() ? source.find_first_not_of(" \t\r\n", i + 1) : std::string::npos;
        if (after != std::string::npos && (source[after] == ',' || source[after] == ')')) {
            keys.insert(key);
        }
    }
    // A message the host sends for each player to translate: a literal
    // "%" and a dotted key, such as "%multiplayer.player.joined".
    for (size_t at = source.find("\"%"); at != std::string::npos; at = source.find("\"%", at + 1)) {
        const size_t end = source.find('"', at + 2);
        const std::string key = source.substr(at + 2, end == std::string::npos ? 0 : end - at - 2);
        if (!key.empty() && std::isalpha(static_cast<unsigned char>(key[0])) != 0 &&
            key.find('.') != std::string::npos && key.find_first_not_of(kKeyBytes) == std::string::npos) {
            keys.insert(key);
        }
    }
}

std::set<std::string> literalKeys() {
    std::set<std::string> keys;
    for (const char* folder : {"src", "src-deps"}) {
        for (const auto& entry : fs::recursive_directory_iterator(repositoryRoot() / folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                addLiteralKeys(readFile(entry.path()), keys);
            }
        }
    }
    return keys;
}

// The keys that names of tiles (through their item forms), items, the
// creative catalogue's stacks and enchantments are made of: with no language loaded, I18n::get gives the
// key back, so a name is its key.
std::set<std::string> nameKeys() {
    ItemTestEnvironment::registerItems();
    std::set<std::string> keys;
    // A tile registered without a description id (95, the invisible
    // bedrock, and 255) names no key. The skull's name is a plain text, and
    // the wood slab of kind 6 names a key that is shown as it stands.
    const auto addKey = [&](const std::string& key) {
        if (!key.empty() && key != ".name" && key != "skull" && key != "tile.woodSlab..name") {
            keys.insert(key);
        }
    };
    // A name composed of several texts (a potion's: "§f" prefix, key,
    // effect, potency and duration) gives the words that look like keys.
    const auto add = [&](const std::string& name) {
        if (name.find("\xC2\xA7") == std::string::npos) {
            addKey(name);
            return;
        }
        std::string plain;
        for (size_t i = 0; i < name.size(); ++i) {
            if (name.compare(i, 2, "\xC2\xA7") == 0) {
                i += 2; // the colour code's letter
                plain += ' ';
                continue;
            }
            plain += name[i];
        }
        std::istringstream words(plain);
        for (std::string word; words >> word;) {
            if (word.find('.') != std::string::npos && word.front() != '(' && word.back() != '.') {
                addKey(word);
            }
        }
    };
    for (const Item* item : Item::items) {
        if (item == nullptr) {
            continue;
        }
        for (int aux = 0; aux < 16; ++aux) {
            add(ItemInstance(*item, 1, aux).getName());
            add(ItemInstance(*item, 1, aux).getHoverName());
        }
    }
    for (const ItemInstance& stack : Item::creativeItems) {
        add(stack.getName());
    }
    for (int id = 0; id < 64; ++id) {
        add(EnchantHelper::getEnchantNameAndLevel(id, 0));
    }
    return keys;
}

// The "text" of every control in the UI definitions that is a key rather
// than a binding ("#...") or a variable ("$...").
void collectUiTexts(const Json::Value& value, std::set<std::string>& keys) {
    if (value.isObject()) {
        for (const std::string& name : value.getMemberNames()) {
            const Json::Value& member = value[name];
            if (name == "text" && member.isString()) {
                const std::string text = member.asString();
                if (!text.empty() && text[0] != '#' && text[0] != '$') {
                    keys.insert(text);
                }
            }
            collectUiTexts(member, keys);
        }
    } else if (value.isArray()) {
        for (const Json::Value& item : value) {
            collectUiTexts(item, keys);
        }
    }
}

std::set<std::string> uiDefinitionKeys() {
    std::set<std::string> keys;
    const fs::path folder = fs::path(TestAppPlatform::repositoryAssetRoot()) / "ui";
    if (!fs::is_directory(folder)) {
        return keys;
    }
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::string text = readFile(entry.path());
        Json::Value root;
        std::string errors;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors))
            << entry.path() << ": " << errors;
        collectUiTexts(root, keys);
    }
    return keys;
}

std::vector<std::string> languageCodes() {
    const std::string text =
        readFile(fs::path(TestAppPlatform::repositoryAssetRoot()) / "lang/languages.json");
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
    std::vector<std::string> codes;
    EXPECT_TRUE(root.isArray());
    for (const Json::Value& code : root) {
        EXPECT_TRUE(code.isString());
        codes.push_back(code.asString());
    }
    return codes;
}

std::map<std::string, std::string> readLanguage(const std::string& code) {
    const fs::path path = fs::path(TestAppPlatform::repositoryAssetRoot()) / "lang" / (code + "-vessu.lang");
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
    std::vector<std::string> problems;
    auto table = readLang(readFile(path), problems);
    for (const std::string& problem : problems) {
        ADD_FAILURE() << code << ", " << problem;
    }
    return table;
}

TEST(LanguageFilesTest, TheListStartsWithEnglishAndEveryLanguageHasItsFile) {
    const std::vector<std::string> codes = languageCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes[0], "en_US");
    for (const std::string& code : codes) {
        EXPECT_FALSE(readLanguage(code).empty()) << code;
    }
}

TEST(LanguageFilesTest, LiteralKeysAreWholeArguments) {
    std::set<std::string> keys;
    addLiteralKeys(
        R"(I18n::get("gui.done"); I18n::get( "a.\"b\"" , {x}); I18n::get("tile." + name); I18n::get(key);)",
        keys);
    EXPECT_EQ(keys, (std::set<std::string>{"gui.done", "a.\"b\""}));
}

TEST(LanguageFilesTest, TheGrammarCheckCatchesOurMistakes) {
    std::vector<std::string> problems;
    const auto table = readLang("\xEF\xBB\xBF## comment\r\n  a.b=One ##note\r\n\t## also a comment\n"
                                "no equals\nc=\nd=tab\there\na.b=again\n",
                                problems);
    EXPECT_EQ(table.at("a.b"), "again"); // the later line wins
    EXPECT_EQ(table.at("d"), "tab");
    EXPECT_EQ(table.count("c"), 0u);
    EXPECT_EQ(problems.size(), 5u);
}

TEST(LanguageFilesTest, EnglishHasEveryKeyTheCodeAsksFor) {
    const auto english = readLanguage("en_US");
    std::set<std::string> wanted = literalKeys();
    const std::set<std::string> names = nameKeys();
    const std::set<std::string> ui = uiDefinitionKeys();
    wanted.insert(names.begin(), names.end());
    wanted.insert(ui.begin(), ui.end());
    // Enough of them that the collection itself works.
    EXPECT_GT(names.size(), 150u);
    EXPECT_TRUE(names.count("tile.glass.name") == 1) << "names are not their keys: has I18n::get a language?";
    std::string missing;
    for (const std::string& key : wanted) {
        if (english.count(key) == 0) {
            missing += key + "\n";
        }
    }
    EXPECT_TRUE(missing.empty()) << "lang/en_US-vessu.lang lacks:\n" << missing;
}

} // namespace
