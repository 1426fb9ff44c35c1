#pragma once

#include "client/gui/screens/Screen.h"

// The list of the languages to choose from.
//
// Stand-in until the language screen exists: a classic screen that shows nothing.
class LanguageScreen : public Screen {
public:
};
