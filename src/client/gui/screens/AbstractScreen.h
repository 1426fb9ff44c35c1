#pragma once

#include "Input/InputMode.h"

#include <cstdint>
#include <memory>
#include <string>

class KubrinClient;
class UIControl;
class UIRenderContext;

// The base of every screen; the client shows at most one at a time and
// drives it through these operations. Each does nothing here (handleBack
// answers false: not handled). The classic screens (Screen) and the
// data-driven view (ScreenViewAdapter) implement them. The client, the GUI
// size and the owner are what widgets read of any screen.
//
// Frame thread only.
class AbstractScreen {
public:
    virtual ~AbstractScreen() = default;

    // Once, when the screen becomes current; the size in GUI units.
    virtual void init(KubrinClient& owner, int32_t guiWidth, int32_t guiHeight) {
        client = &owner;
        setSize(guiWidth, guiHeight);
    }
    // On every size change.
    virtual void setSize(int32_t guiWidth, int32_t guiHeight) {
        width = guiWidth;
        height = guiHeight;
    }
    // The on-screen keyboard's height in GUI units (0 when hidden).
    virtual void setKeyboardHeight(int32_t keyboardHeight) { (void)keyboardHeight; }
    virtual void onFocusLost() {}
    // The screen stops being current.
    virtual void removed() {}
    virtual void onContainerChanged() {}
    virtual void tick() {}
    virtual void updateInput() {}
    virtual void render(UIRenderContext& context, int32_t pointerX, int32_t pointerY, float partialTicks) {
        (void)context;
        (void)pointerX;
        (void)pointerY;
        (void)partialTicks;
    }
    virtual void setInputMode(InputMode mode) { (void)mode; }
    // Every button action that goes down or up while the screen is current.
    virtual void handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
        (void)owner;
        (void)buttonId;
    }
    virtual void handleButtonRelease(KubrinClient& owner, uint16_t buttonId) {
        (void)owner;
        (void)buttonId;
    }
    // Every pointer position, in pixels.
    virtual void handlePointerLocation(int16_t x, int16_t y) {
        (void)x;
        (void)y;
    }
    virtual void handlePointerButton(bool pressed) { (void)pressed; }
    // Every stick report: index 0 and 1 are the game pad's two sticks, 2
    // the mouse wheel (y).
    virtual void handleDirection(int32_t stick, float x, float y) {
        (void)stick;
        (void)x;
        (void)y;
    }
    virtual void handleTextChar(const std::string& text, bool provisional) {
        (void)text;
        (void)provisional;
    }
    // True when handled.
    virtual bool handleBack(bool isDown) {
        (void)isDown;
        return false;
    }
    virtual void setTextboxText(const std::string& text) { (void)text; }
    // Whether the world is drawn behind the screen.
    virtual bool renderGameBehind() const { return false; }
    virtual bool closeOnPlayerHurt() const { return false; }
    virtual bool allowsHotbarSelection() const { return false; }
    // The focused control of a data-driven screen, or null.
    virtual std::shared_ptr<UIControl> getFocusedControl() const { return nullptr; }

    KubrinClient* client = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};
