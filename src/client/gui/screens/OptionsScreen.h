#pragma once

#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <string>
#include <utility>

// The options: its categories and their panes; `mode` 0 classic, 1 the skins pane only, 2 the layout of the
// data-driven platforms.
//
// Stand-in until the options screen exists: what it was opened with.
class OptionsScreen : public Screen {
public:
    OptionsScreen(int32_t first, int32_t second, std::string text, int32_t mode)
        : first(first), second(second), text(std::move(text)), mode(mode) {}

    int32_t first;
    int32_t second;
    std::string text;
    int32_t mode;
};
