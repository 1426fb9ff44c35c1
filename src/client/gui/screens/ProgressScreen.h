#pragma once

#include "client/gui/screens/Screen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class LocalPlayer;

namespace Touch {
class TButton;
}

// Shown while a local world loads or builds and while a game is joined: a
// heading, the loading step of the local player (with a turning spinner
// while it may be cancelled), the terrain progress bar, and a cancel button
// once locating the host takes 100 ticks or the hosted-server service keeps
// it waiting. It runs its caller's callback once, after its first frame was
// drawn; it closes when the player is ready and hands over to the
// disconnection screen when it cannot connect. While it shows, the worker
// pool's main thread works a fixed budget per frame.
class ProgressScreen : public Screen {
public:
    using Screen::init;
    using Screen::render;

    static constexpr int32_t kCancelAfterTicks = 100;

    // `kind` is non-zero when a local world loads; `onFirstFrame` may be
    // empty.
    ProgressScreen(int32_t kind, std::function<void()> onFirstFrame);
    ~ProgressScreen() override;

    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    // The pool's budget goes back to unlimited here, not only when the
    // screen is destroyed: a caller may hold the old screen past the next
    // one's init.
    void removed() override;
    void buttonClicked(Button* button) override;
    // Cancels when cancellable; always used.
    bool handleBack(bool isDown) override;

    // Without a local player: 1 for a local world, else 0.
    int32_t _getLoadingState() const;
    // The localised message of a loading state (empty past 5).
    static const std::string& _getMessage(int32_t state);
    bool _isCancellable() const;

    int32_t kind;
    std::function<void()> onFirstFrame;
    bool rendered = false;
    int32_t locatingTicks = 0;
    std::unique_ptr<Touch::TButton> cancelButton;
    // Set the pool's loading budget and has not put it back yet.
    bool budgetSet = false;

private:
    LocalPlayer* _localPlayer() const;
    void _restoreBudget();
    void _cancel();
};
