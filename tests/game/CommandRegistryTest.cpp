#include "game/CommandRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A form whose handler answers with its name, the number of arguments it got
// and their texts: "pad 3: /pad x|x|".
std::unique_ptr<CommandOverload> form(const std::string& name, std::vector<int32_t> kinds, int32_t required) {
    return std::make_unique<CommandOverload>(
        std::move(kinds), required, [name](const std::vector<ArgumentToken>& arguments) {
            std::string text = name + " " + std::to_string(arguments.size()) + ":";
            for (size_t i = 0; i < arguments.size(); ++i) {
                text += (i == 0 ? " " : "|") + arguments[i].text;
            }
            return text;
        });
}

} // namespace

TEST(CommandRegistryTest, CommandLines) {
    CommandRegistry registry;
    registry.add("num", form("num", {1}, 1));
    registry.add("pad", form("pad", {0, 1}, 1));
    registry.add("say", form("say", {0, 0}, 2));
    registry.add("two", form("first", {1}, 1));
    registry.add("two", form("second", {0, 0}, 2));

    const struct {
        std::string line;
        std::string result;
    } cases[] = {
        {"/", "Error: no command provided"},
        {"/   ", "Error: no command provided"},
        {"/time set 100", "\u00a7cError: Command time not found"},
        {"/num abc", "\u00a7cError: Expected a number for parameter 0"},
        {"/num", "\u00a7cError: Not enough parameters, expected 1"},
        {"/num 7", "num 2: /num 7|7"},
        {"/num [1:5]", "num 2: /num [1:5]|[1:5]"},
        // The second parameter is absent: the check passes, the list is padded.
        {"/pad x", "pad 3: /pad x|x|"},
        {"/pad x y", "\u00a7cError: Expected a number for parameter 1"},
        {"/pad x 3 extra", "pad 4: /pad x 3 extra|x|3|extra"},
        {"/say \"hello there\" you", "say 3: /say \"hello there\" you|hello there|you"},
        {"/say\t\"one\ttwo", "\u00a7cError: Not enough parameters, expected 2"},
        // Forms of one name are tried in order; the last one's error stands.
        {"/two 7", "first 2: /two 7|7"},
        {"/two a b", "second 3: /two a b|a|b"},
        {"/two word", "\u00a7cError: Not enough parameters, expected 2"},
        {"/Num 7", "\u00a7cError: Command Num not found"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(registry.execute(c.line), c.result) << c.line;
    }
}
