#pragma once

#include "client/gui/screens/Screen.h"

// The creative inventory: the item catalogue by category and the hot bar.
//
// Stand-in until the creative inventory exists: a classic screen that shows nothing.
class CreativeInventoryScreen : public Screen {
public:
};
