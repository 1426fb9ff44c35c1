#pragma once

#include "client/gui/ScreenRenderer.h"

// The base of every classic widget and classic screen: a screen renderer
// whose six UI materials are resolved when the component is made.
class GuiComponent : public ScreenRenderer {
public:
    GuiComponent() = default;
    virtual ~GuiComponent() = default;
};
