#pragma once

#include "client/gui/screens/Screen.h"

// The choice of the keyboard layout.
//
// Stand-in until the keyboard-layout screen exists: a classic screen that shows nothing.
class KeyboardLayoutScreen : public Screen {
public:
};
