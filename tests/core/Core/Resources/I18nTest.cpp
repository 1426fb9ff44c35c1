/*
 * Checks translation at three levels: the static parser and parameter substitution on plain
 * strings, one Language filled from an in-memory platform, and the global I18n list built from a
 * JSON file of language codes. The first two levels need no shared state. The I18n tests do, so
 * they run in a fixture that empties the list again after each test. One last test reads a real
 * language file through the test platform.
 */
#include "Core/Resources/I18n.h"

#include "Core/Threading/WorkerPool.h"
#include "support/MapAssetPlatform.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The table starts empty, so the result holds only what this text produced, and tests can compare
// it whole.
Language::Table parsed(const std::string& text) {
    Language::Table table;
    Language::parse(text, table);
    return table;
}

// A loaded language of these entries.
class TableLanguage {
public:
    explicit TableLanguage(const std::string& text) {
        // The file must be in the map before load() runs; its name starts with the code "xx" that
        // the language is built with.
        platform.files["lang/xx-vessu.lang"] = text;
        language.load();
    }
    MapAssetPlatform platform;
    // Declared after the platform, whose address it takes, so it is built after it and destroyed
    // before it.
    Language language{"xx", &platform};
};

TEST(LanguageTest, ParsesTheFileGrammar) {
    // Each line tries one rule. Blanks before a key go, but blanks before '=' stay in the key. The
    // first '=' splits, so "eq=a=b" gives "a=b". A tab or "##" ends the value, while a single '#'
    // is ordinary text.
    const Language::Table table = parsed("plain=Text\n"
                                         "  \tindented=Yes\n"
                                         "tab=Before\tafter\n"
                                         "space=Kept ## comment\n"
                                         "   ## a comment line=no\n"
                                         "#single=Hash # inside\n"
                                         "key with space =v\n"
                                         "empty=\n"
                                         "=no key\n"
                                         "no equals sign\n"
                                         "eq=a=b\n"
                                         "twice=first\n"
                                         "twice=second\n"
                                         "cut=##all\n"
                                         " ends=  both  ");
    // Nine entries come from fifteen lines: a repeated key keeps its last value, and the comment
    // line, the lines without a key, value or '=', and "cut=", whose value is all comment, leave
    // nothing.
    const Language::Table expected = {
        {"plain", "Text"},  {"indented", "Yes"},          {"tab", "Before"},
        {"space", "Kept "}, {"#single", "Hash # inside"}, {"key with space ", "v"},
        {"eq", "a=b"},      {"twice", "second"},          {"ends", "  both  "},
    };
    EXPECT_EQ(table, expected);
}

TEST(LanguageTest, ByteOrderMarkAndCarriageReturnsParseAlike) {
    const std::string plain = "a=One\n## note\nb=Two\n";
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // "\xBFa" would be read as one escape.
    const std::string marked = "\xEF\xBB\xBF"
                               "a=One\r\n## note\r\nb=T\rwo\r\n";
    // The '\r' in the middle of "T\rwo" has to vanish as well, not only those at line ends.
    EXPECT_EQ(parsed(marked), parsed(plain));
    EXPECT_EQ(parsed(plain).size(), 2u);
}

TEST(LanguageTest, SubstitutesParameters) {
    // %s and %d take the parameters in turn, %1 and %1$s pick by number counting from one, and a
    // number without a parameter gives nothing. %0 repeats what the last %s took: "a" in "%s and
    // %0", nothing when no %s came before. A lone '%' at the end is dropped.
    const struct {
        const char* text;
        std::vector<std::string> params;
        const char* expected;
    } cases[] = {
        {"%s then %d", {"a", "b"}, "a then b"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1$s and %2$s", {"a", "b"}, "a and b"},
        {"%s, then %1", {"a", "b"}, "a, then b"},
        {"%s %s", {"a"}, "a "},
        {"100%% sure%", {}, "100 sure"},
        {"%9 gone", {"a"}, " gone"},
        {"%0 before", {"a", "b"}, " before"},
        {"%s and %0", {"a", "b"}, "a and a"},
        // Inserted parameters are never searched again.
        {"%1", {"%1"}, "%1"},
        {"%s", {"%s"}, "%s"},
        {"%s %s", {"%s", "x"}, "%s x"},
        {"%s!", {"50%"}, "50%!"},
        {"%1 %2", {"$s%2", "y"}, "$s%2 y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Language::substitute(c.text, c.params), c.expected) << c.text;
    }
}

TEST(LanguageTest, GetFindsTextsReferencesAndTranslatedParameters) {
    TableLanguage t("hello=Hello %s\n"
                    "name=World\n"
                    "plain=No %s here\n"
                    "a.b-c_1=Ref\n");
    const Language& language = t.language;
    EXPECT_EQ(language.get("hello", {"you"}), "Hello you");
    // A parameter starting with '%' is looked up as a key first; one without an entry, as on the
    // next line, goes in unchanged, sign included.
    EXPECT_EQ(language.get("hello", {"%name"}), "Hello World");
    EXPECT_EQ(language.get("hello", {"%unknown"}), "Hello %unknown");
    // Without parameters the text stands as it is.
    EXPECT_EQ(language.get("plain", {}), "No %s here");
    // The result is optional, so a missing key can be told from an entry; parameters make no
    // difference to that.
    EXPECT_EQ(language.get("missing", {"x"}), std::nullopt);
    // A key holding '%' is a template of references and is always found.
    EXPECT_EQ(language.get("%name!", {}), "World!");
    // Dots, dashes, underscores and digits belong to a reference's name; the ']' ends it.
    EXPECT_EQ(language.get("[%a.b-c_1]", {}), "[Ref]");
    // An unknown reference loses only its '%', and its name stays as text.
    EXPECT_EQ(language.get("%nothing here", {}), "nothing here");
    EXPECT_EQ(language.get("50%%", {}), "50%");
    EXPECT_EQ(language.get("end %name", {}), "end World");
    // The parameters reach the text that the reference brings in: "%hello" becomes "Hello %s",
    // then "Hello x".
    EXPECT_EQ(language.get("%hello", {"x"}), "Hello x");
    ASSERT_NE(language.find("name"), nullptr);
    EXPECT_EQ(*language.find("name"), "World");
    // find compares the key literally and does not resolve references as get does.
    EXPECT_EQ(language.find("%name"), nullptr);
}

class I18nTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The language list and the worker pool are global, so without this a later test would
        // start with this one's. TearDown runs while the fixture's own platform is still alive.
        MapAssetPlatform empty;
        I18n::loadLanguages(empty);
        WorkerPool::shutdown();
    }

    MapAssetPlatform platform;
};

TEST_F(I18nTest, LanguageChoiceByCode) {
    platform.files["lang/languages.json"] = R"(["en_US", "pt_BR", "pt_PT", "es"])";
    I18n::loadLanguages(platform);
    // An exact code wins. Otherwise the first listed language with the same base is taken: "pt_AO"
    // has base "pt", and pt_BR stands before pt_PT. With no common base the choice is en_US.
    const struct {
        const char* code;
        const char* chosen;
    } cases[] = {
        {"pt_PT", "pt_PT"}, {"pt_AO", "pt_BR"}, {"pt", "pt_BR"},
        {"es_MX", "es"},    {"xx_YY", "en_US"}, {"", "en_US"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(I18n::getLanguage(c.code), nullptr);
        EXPECT_EQ(I18n::getLanguage(c.code)->getCode(), c.chosen) << c.code;
    }
    EXPECT_EQ(I18n::_baseCode("pt_BR"), "pt");
    EXPECT_EQ(I18n::_baseCode("es"), "es");
}

TEST_F(I18nTest, LanguageListForms) {
    // The members of an object count like the elements of an array. A number becomes its text,
    // "5", while nested arrays and objects are skipped. A bare string, broken JSON and empty text
    // each give no languages.
    const struct {
        const char* json;
        std::vector<std::string> codes;
    } cases[] = {
        {R"({"a": "en_US", "b": "de_DE"})", {"en_US", "de_DE"}},
        {R"(["en_US", 5, ["x"], {"y": 1}])", {"en_US", "5"}},
        {R"("en_US")", {}},
        {"[\"en_US\"", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        platform.files["lang/languages.json"] = c.json;
        // Loading must replace the list: each case expects only its own codes, although the same
        // global list is used for all of them.
        I18n::loadLanguages(platform);
        std::vector<std::string> codes;
        for (const auto& language : I18n::getLanguages()) {
            codes.push_back(language->getCode());
        }
        EXPECT_EQ(codes, c.codes) << c.json;
    }
    // Without languages there is nothing to choose and keys stand for
    // themselves.
    EXPECT_EQ(I18n::getLanguage("en_US"), nullptr);
    // Relies on the last case of the table having left the list empty.
    EXPECT_EQ(I18n::getFallback(), nullptr);
    EXPECT_EQ(I18n::get("key.x", {"p"}), "key.x");
}

TEST(LanguagePackageTest, TheEnglishFileLoadsThroughThePlatform) {
    TestAppPlatform platform;
    Language english("en_US", &platform);
    ASSERT_NE(english.find("options.music"), nullptr);
    // Asks only for some text, so the wording in the language file can change freely.
    EXPECT_FALSE(english.find("options.music")->empty());
}

} // namespace
