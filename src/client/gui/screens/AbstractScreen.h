#pragma once

#include "Input/InputMode.h"

#include <cstdint>
#include <string>

class KubrinClient;
class UIRenderContext;

// The base of every screen; the client shows at most one at a time.
//
// Stand-in until the screen framework exists: the operations the client
// calls, each doing nothing (handleBack answers false: not handled).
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
    virtual void handlePointerButton(bool pressed) { (void)pressed; }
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

    KubrinClient* client = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};
