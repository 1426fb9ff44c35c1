/*
 * Runs the free functions in Util for text, paths, numbers and UTF-8 against expected results. A
 * large share of the cases sits in one table of named lambdas that return strings, so counts and
 * lists are first turned into text by std::to_string or joined. The later tests cover comparison,
 * decimal parsing, wide text and the release of storage.
 */
#include "util/Util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Wraps each piece in brackets so that empty pieces stay visible: a, an empty piece and b become
// [a][][b].
std::string joined(const std::vector<std::string>& pieces) {
    std::string out;
    for (const std::string& piece : pieces) {
        out += "[" + piece + "]";
    }
    return out;
}

// Begins with one piece in the list to show that splitString appends and does not clear. An empty
// piece between two delimiters is kept, but none is added after a final delimiter, so "a,,b,"
// gives a, an empty piece and b.
std::string split(std::string_view text, char delimiter) {
    std::vector<std::string> pieces{"kept"};
    Util::splitString(text, delimiter, pieces);
    return joined(pieces);
}

} // namespace

TEST(UtilTest, TextHelpers) {
    using Util::substituteParams;
    struct Case {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    // getExtension takes what follows the last dot even if that dot is in a folder name, so
    // "a.b/c" gives "b/c". getFileName drops only the last extension and leaves a name that begins
    // with its only dot whole. toCompactString divides without rounding: 12345 gives 12k and
    // 9999999 gives 9999k. formatTickTime counts 20 ticks a second and has no hours, so 73200
    // ticks are 3660 seconds, shown as 61:00.
    const Case cases[] = {
        {"getExtension png", [] { return Util::getExtension("a/b.png"); }, "png"},
        {"getExtension none", [] { return Util::getExtension("a/b"); }, ""},
        {"getExtension dot in folder", [] { return Util::getExtension("a.b/c"); }, "b/c"},
        {"getFileName mixed separators", [] { return Util::getFileName("x/y\\z.tar.gz"); }, "z.tar"},
        {"getFileName bare", [] { return Util::getFileName("name"); }, "name"},
        {"getFileName hidden", [] { return Util::getFileName(".hidden"); }, ".hidden"},
        {"getFileName hidden in folder", [] { return Util::getFileName("dir/.cfg"); }, ".cfg"},
        {"getFileName trailing separator", [] { return Util::getFileName("dir/"); }, ""},
        {"getDirectory", [] { return Util::getDirectory("x/y/z.txt"); }, "x/y"},
        {"getDirectory backslash", [] { return Util::getDirectory("x\\y"); }, "x"},
        {"getDirectory none", [] { return Util::getDirectory("z.txt"); }, "z.txt"},
        {"stringTrim", [] { return Util::stringTrim(" \t a b \r\n"); }, "a b"},
        {"stringTrim blank", [] { return Util::stringTrim("   "); }, ""},
        {"toLower", [] { return Util::toLower("AbC-\xC3\x84"); }, "abc-\xC3\x84"},
        {"toString min", [] { return Util::toString(INT32_MIN); }, "-2147483648"},
        {"toStringTruncated", [] { return Util::toStringTruncated(-2.9f); }, "-2"},
        {"toStringTruncated NaN", [] { return Util::toStringTruncated(std::nanf("")); }, "-2147483648"},
        {"toCompactString 9999", [] { return Util::toCompactString(9999); }, "9999"},
        {"toCompactString 10000", [] { return Util::toCompactString(10000); }, "10k"},
        {"toCompactString 12345", [] { return Util::toCompactString(12345); }, "12k"},
        {"toCompactString 9999999", [] { return Util::toCompactString(9999999); }, "9999k"},
        {"toCompactString 10000000", [] { return Util::toCompactString(10000000); }, "10M"},
        {"toCompactString 23456789", [] { return Util::toCompactString(23456789); }, "23M"},
        {"toCompactString negative", [] { return Util::toCompactString(-50000); }, "-50000"},
        {"formatTickTime 0", [] { return Util::formatTickTime(0); }, "0:00"},
        {"formatTickTime 1300", [] { return Util::formatTickTime(1300); }, "1:05"},
        {"formatTickTime 15080", [] { return Util::formatTickTime(15080); }, "12:34"},
        {"formatTickTime 73200", [] { return Util::formatTickTime(73200); }, "61:00"},
        {"version", [] { return Util::getGameVersionString(); }, "0.12.0"},
        {"version alpha", [] { return Util::getGameVersionStringAlpha(); }, "v0.12.0 alpha"},
        {"substituteParams",
         [] {
             // A single % takes the next parameter and %% gives a literal percent sign. Here the
             // first % becomes X, b stays, %% becomes %, c stays and the last % becomes Y. Without
             // parameters a single % vanishes, and a % right after the byte 0x7F is left alone.
             return substituteParams("a%b%%c%", {"X", "Y"});
         },
         "aXb%cY"},
        {"substituteParams no params", [] { return substituteParams("a%b%%c%", {}); }, "ab%c"},
        {"substituteParams shield", [] { return substituteParams("\x7F%a%", {"X"}); }, "\x7F%aX"},
        {"substituteParams spare params",
         [] {
             // The s is not a format letter. The % alone is replaced by X, the s stays as text and
             // Y is not used.
             return substituteParams("%s", {"X", "Y"});
         },
         "Xs"},
        {"utf8Length colour codes", [] { return std::to_string(Util::utf8Length("a\xC2\xA7lb")); }, "2"},
        {"utf8Length colour only",
         [] {
             // The mark C2 A7 and the character after it count for nothing, so the a here is a
             // colour code and the length is 0. The literal is split because the a would otherwise
             // become part of the hex escape.
             return std::to_string(Util::utf8Length("\xC2\xA7"
                                                    "a"));
         },
         "0"},
        {"utf8Length trailing mark", [] { return std::to_string(Util::utf8Length("ab\xC2\xA7")); }, "2"},
        {"utf8Length multibyte",
         [] { return std::to_string(Util::utf8Length("\xE2\x82\xAC\xF0\x9F\x98\x80")); }, "2"},
        {"utf8Length stops at invalid", [] { return std::to_string(Util::utf8Length("ab\xFFxyz")); }, "2"},
        {"utf8Length stops at truncated", [] { return std::to_string(Util::utf8Length("a\xE2\x82")); }, "1"},
        {"utf8Substring",
         [] {
             // The limit counts characters, not bytes: 2 keeps the three-byte character and the b,
             // four bytes in all.
             return Util::utf8Substring("\xE2\x82\xAC"
                                        "bc",
                                        2);
         },
         "\xE2\x82\xAC"
         "b"},
        {"utf8Substring all", [] { return Util::utf8Substring("abc", -1); }, "abc"},
        {"utf8Substring invalid",
         [] {
             // A limit of -1 means no limit, but the text still ends at the first invalid byte. C0
             // can never begin a valid sequence, so the c after it is lost as well.
             return Util::utf8Substring("ab\xC0\xAF"
                                        "c",
                                        -1);
         },
         "ab"},
        {"utf8Substring counts colour codes",
         [] {
             // Unlike utf8Length, the limit counts the colour mark and its code as ordinary
             // characters, so 2 is used up by the mark and the a.
             return Util::utf8Substring("\xC2\xA7"
                                        "ab",
                                        2);
         },
         "\xC2\xA7"
         "a"},
        {"splitString", [] { return split("a,,b,", ','); }, "[kept][a][][b]"},
        {"splitString empty", [] { return split("", ','); }, "[kept]"},
        {"splitString lone delimiter", [] { return split(",", ','); }, "[kept][]"},
        {"splitBySpace", [] { return joined(Util::splitBySpace(" a  b ")); }, "[][a][][b]"},
        {"splitByTokens", [] { return joined(Util::splitByTokens("50%+2px")); }, "[50][%][+][2][px]"},
        {"splitByTokens lone token", [] { return joined(Util::splitByTokens("x")); }, "[x]"},
        {"splitByTokens lines", [] { return joined(Util::splitByTokens("100%-4\n3*y")); },
         "[100][%][-][4][3][*][y]"},
        {"splitByTokens no token", [] { return joined(Util::splitByTokens("default")); }, "[default]"},
        {"format", [] { return Util::format("%s=%d", "k", 7); }, "k=7"},
        {"format cut", [] { return std::to_string(Util::format("%2000d", 1).size()); }, "1023"},
        {"toNarrow", [] { return Util::toNarrow(L"a\u00E9\u4E00"); }, "a\xE9?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

TEST(UtilTest, CompareNoCase) {
    EXPECT_TRUE(Util::compareNoCase("abc", "ABD"));
    EXPECT_FALSE(Util::compareNoCase("ABD", "abc"));
    // When one text is the beginning of the other, the shorter sorts first.
    EXPECT_TRUE(Util::compareNoCase("ab", "AB c"));
    // The function is a strict less-than, so texts that differ only in case must give false both
    // ways round. A sorted container would otherwise treat them as two keys.
    EXPECT_FALSE(Util::compareNoCase("Abc", "aBC"));
    EXPECT_FALSE(Util::compareNoCase("aBC", "Abc"));
    // Bytes compare unsigned: 0xC3 sorts after every ASCII letter.
    EXPECT_TRUE(Util::compareNoCase("a", "\xC3"));
}

TEST(UtilTest, ParseDecimal) {
    struct Case {
        const char* text;
        int32_t result;
        int32_t value; // what the output holds after, starting from 42
    };
    // Success returns 0 and writes the value, refusal returns 1 and leaves the output as it was.
    // An empty text is accepted as 0, and leading zeros do not count towards the range.
    const Case cases[] = {
        {"0123", 0, 123},
        {"", 0, 0},
        {"-1", 1, 42},
        {"12a", 1, 42},
        {"2147483647", 0, 2147483647},
        {"002147483647", 0, 2147483647},
        // Out of range: refused, never wrapped.
        {"2147483648", 1, 42},
        {"4294967295", 1, 42},
        {"4294967296", 1, 42},
        {"4294967548", 1, 42}, // 252 when wrapped
        {"99999999999999999999999", 1, 42},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so a refused text shows up as an untouched 42.
        int32_t value = 42;
        EXPECT_EQ(Util::parseDecimal(c.text, value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(UtilTest, ReplaceAllAndWideText) {
    // Inserted text is not searched again. If it were, replacing X by XX would never end.
    EXPECT_EQ(Util::replaceAll(L"aXbXX", L"X", L"XX"), L"aXXbXXXX");
    // Matches do not overlap: after the first pair the search goes on behind it, so four letters
    // give two replacements.
    EXPECT_EQ(Util::replaceAll(L"aaaa", L"aa", L"b"), L"bb");
    EXPECT_EQ(Util::replaceAll(L"abc", L"zz", L"y"), L"abc");
    EXPECT_EQ(Util::toWide("a\xE9"), std::wstring(L"a\u00E9"));
    // Each byte maps to the wide character of the same number, so even bytes that are not valid
    // UTF-8 survive the round trip.
    EXPECT_EQ(Util::toNarrow(Util::toWide("path/\xFF")), "path/\xFF");
}

TEST(UtilTest, ReleaseStringGivesStorageBack) {
    std::string text(4096, 'x');
    Util::releaseString(text);
    EXPECT_TRUE(text.empty());
    // Being empty is not enough, since clear() would normally keep the 4096 bytes reserved.
    EXPECT_LT(text.capacity(), 4096u);
}
