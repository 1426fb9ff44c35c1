#pragma once

#include "client/gui/screens/Screen.h"

#include <memory>

namespace Touch {
class TButton;
}

// Shown while the local player sleeps: one button, and back, to leave the
// bed.
class InBedScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    InBedScreen();
    ~InBedScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    // On release the local player stops sleeping. Always used.
    bool handleBack(bool isDown) override;
    void buttonClicked(Button* button) override;

    std::unique_ptr<Touch::TButton> stopSleepingButton;
};
