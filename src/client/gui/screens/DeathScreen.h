#pragma once

#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <memory>

namespace Touch {
class TButton;
}

// Shown when the local player dies: the message over a red veil, and after
// 30 ticks the respawn and quit buttons. Respawn stays greyed out until the
// player is ready to respawn; presses count only after the button delay
// (twice as long with a game pad). Left and right move the focus.
class DeathScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    static constexpr int32_t kButtonDelay = 30;

    DeathScreen();
    ~DeathScreen() override;

    void init() override;
    void setupPositions() override;
    void tick() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void buttonClicked(Button* button) override;
    // Either stick: right forward, left back.
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;

    // 0 waiting, 1 allowed; 2 until init.
    int32_t respawnAllowed = 2;
    int32_t tickCount = 0;
    int32_t buttonDelay = kButtonDelay;
    std::unique_ptr<Touch::TButton> respawnButton;
    std::unique_ptr<Touch::TButton> quitButton;
};
