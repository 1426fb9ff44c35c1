#pragma once

#include "client/gui/screens/AbstractScreen.h"

// The list of the player's active effects.
//
// Stand-in until the screens exist: an empty screen.
class MobEffectsScreen : public AbstractScreen {};
