#pragma once

#include <cstdint>
#include <memory>
#include <string>

class KubrinClient;
class UIControl;
class UIRenderContext;

// Stand-in for the base of every screen until the screens are built: the
// operations the input code and the screen view use, each doing nothing by
// default. The client calls init once when the screen is shown and setSize
// on every size change (GUI units), tick once per game tick, render once
// per frame, the button operations for every button action that goes down
// or up while the screen is current, handlePointerLocation for every pointer
// position (pixels) and handleDirection for every stick report.
class AbstractScreen {
public:
    virtual ~AbstractScreen() = default;

    virtual void init(KubrinClient& client, int32_t width, int32_t height);
    virtual void setSize(int32_t width, int32_t height);
    virtual void onContainerChanged() {}
    virtual void tick() {}
    virtual void render(UIRenderContext& context, int32_t pointerX, int32_t pointerY, float partialTick);
    virtual void setInputMode(int32_t mode);
    virtual void handleButtonPress(KubrinClient& client, uint16_t buttonId);
    virtual void handleButtonRelease(KubrinClient& client, uint16_t buttonId);
    virtual void handlePointerLocation(int16_t x, int16_t y);
    virtual void handlePointerButton(bool pressed);
    // Sticks 0 and 1 are the game pad's two sticks.
    virtual void handleDirection(int32_t stick, float x, float y);
    // True when handled.
    virtual bool handleBack() { return false; }
    virtual void handleTextChar(const std::string& text, bool provisional);
    virtual bool renderGameBehind() const { return false; }
    virtual bool closeOnPlayerHurt() const { return false; }
    virtual bool allowsHotbarSelection() const { return false; }
    // The focused control of a data-driven screen, or null.
    virtual std::shared_ptr<UIControl> getFocusedControl() const { return nullptr; }
};
