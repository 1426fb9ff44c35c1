/*
 * Checks how a command line is cut into argument tokens and how a token's text becomes a number.
 * One table sends whole lines through Util::tokenizeArguments and compares text, emptiness, number
 * flag and value. The other tests build bracketed ranges, whose value is drawn at random, alone
 * and nested many levels deep.
 */
#include "util/ArgumentToken.h"
#include "util/Util.h"

#include <gtest/gtest.h>

#include <set>

TEST(ArgumentTokenTest, Tokenizes) {
    struct Expected {
        std::string text;
        int32_t isNumber;
        int32_t value;
    };
    struct Case {
        std::string line;
        std::vector<Expected> tokens;
    };
    const Case cases[] = {
        {"/give  \"a b\"  12 x", {{"give", 0, 0}, {"a b", 0, 0}, {"12", 1, 12}, {"x", 0, 0}}},
        {"/set \"\"", {{"set", 0, 0}, {"", 1, 0}}},
        {"x\"ab\"cd", {{"ab", 0, 0}, {"cd", 0, 0}}},
        {"/a\tb\"c", {{"a", 0, 0}, {"b\"c", 0, 0}}},
        {"/say \"open", {{"say", 0, 0}, {"open", 0, 0}}},
        {"/n 12abc -7 +3 - 99999999999",
         {{"n", 0, 0},
          {"12abc", 1, 12},
          {"-7", 1, -7},
          {"+3", 1, 3},
          {"-", 0, 0},
          {"99999999999", 1, INT32_MAX}}},
        {"/r [5:5] [7:3] [a:3] [3:] [1:2",
         {{"r", 0, 0}, {"[5:5]", 0, 0}, {"[7:3]", 0, 0}, {"[a:3]", 0, 0}, {"[3:]", 0, 0}, {"[1:2", 0, 0}}},
        {"/one [4:5] [:1] [-2:-1]", {{"one", 0, 0}, {"[4:5]", 1, 4}, {"[:1]", 1, 0}, {"[-2:-1]", 1, -2}}},
        {"/line\nnext", {{"line\nnext", 0, 0}}},
        {"/", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::vector<ArgumentToken> tokens = Util::tokenizeArguments(c.line);
        // Stops the test on a count mismatch, since the loop below indexes the expected list by
        // the position in the actual one.
        ASSERT_EQ(tokens.size(), c.tokens.size()) << c.line;
        for (size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(tokens[i].text, c.tokens[i].text) << c.line << " #" << i;
            EXPECT_EQ(tokens[i].isEmpty, c.tokens[i].text.empty()) << c.line << " #" << i;
            EXPECT_EQ(tokens[i].isNumber, c.tokens[i].isNumber) << c.line << " #" << i;
            EXPECT_EQ(tokens[i].value, c.tokens[i].value) << c.line << " #" << i;
        }
    }
}

TEST(ArgumentTokenTest, RangesDrawInsideTheirBounds) {
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const std::vector<ArgumentToken> tokens = Util::tokenizeArguments("/give [3:5]");
        ASSERT_EQ(tokens.size(), 2u);
        ASSERT_EQ(tokens[1].isNumber, 1);
        seen.insert(tokens[1].value);
    }
    // The right bound is exclusive, so [3:5] yields 3 or 4. With 200 draws it is practically
    // certain that both turn up.
    EXPECT_EQ(seen, (std::set<int32_t>{3, 4}));

    // The whole int32 span: right - left is taken unsigned.
    const ArgumentToken wide("[-2147483648:2147483647]");
    EXPECT_EQ(wide.isNumber, 1);
    EXPECT_LT(wide.value, INT32_MAX);
}

TEST(ArgumentTokenTest, DeeplyNestedRangesAreNoNumber) {
    // The inner [2:3] can only give 2, which makes the outer range [1:2], and that can only give
    // 1.
    EXPECT_EQ(ArgumentToken("[1:[2:3]]").isNumber, 1);
    EXPECT_EQ(ArgumentToken("[1:[2:3]]").value, 1);
    std::string nested = "5";
    // Each wrap draws from 1 up to but not including the inner value, so the value shrinks at
    // every level. Starting from 5 it soon reaches [1:1], which is empty and therefore no number.
    for (int i = 0; i < 100; ++i) {
        nested = "[1:" + nested + "]";
    }
    EXPECT_EQ(ArgumentToken(nested).isNumber, 0);
    // A very long hostile command stays cheap and does not recurse deeply.
    std::string hostile = "/x ";
    for (int i = 0; i < 20000; ++i) {
        hostile += "[1:";
    }
    hostile += "2";
    hostile.append(20000, ']');
    // The brackets balance and contain no blank, so the whole nest stays one token after the x.
    const std::vector<ArgumentToken> tokens = Util::tokenizeArguments(hostile);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].isNumber, 0);
}
