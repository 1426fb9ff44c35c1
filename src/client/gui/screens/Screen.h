#pragma once

#include "client/gui/screens/AbstractScreen.h"

#include <cstdint>

// A classic screen: it owns its widgets, lays them out and routes pointer,
// button, text and back events to them.
//
// Stand-in until the screen framework exists: the coordinate conversion the
// widgets use.
class Screen : public AbstractScreen {
public:
    // A pointer position in pixels to GUI units of this screen, in integer
    // arithmetic: x = width x x / client width, y = height x y / client
    // height - 1. Unchanged before init or while the client has no size.
    void toGuiCoordinates(int32_t& x, int32_t& y) const;
};
