#pragma once

#include "client/gui/screens/Screen.h"

#include <cstdint>

namespace Touch {

// The classic start menu: the title, a splash text and the play, hosted
// servers, options and language buttons.
//
// Stand-in until the classic start menu exists: the splash choice, which
// the progress screen makes for the next start menu.
class StartMenuScreen : public Screen {
public:
    // A Random seeded with the clock in milliseconds picks the splash text
    // of the next start menu: its first output modulo the table's length (0
    // for an empty table).
    static void _pickSplash(double nowSeconds);

    static int32_t splashIndex;
};

} // namespace Touch
