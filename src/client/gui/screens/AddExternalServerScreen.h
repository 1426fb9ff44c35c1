#pragma once

#include "client/gui/screens/Screen.h"

// The form that adds an external server to the play list.
//
// Stand-in until the external-server form exists: a classic screen that shows nothing.
class AddExternalServerScreen : public Screen {
public:
};
