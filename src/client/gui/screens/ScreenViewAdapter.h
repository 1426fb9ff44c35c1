#pragma once

#include "client/gui/screens/AbstractScreen.h"

#include <cstdint>

struct UIEvent;

// Between the generic screen and the data-driven screen view: maps the
// screen operations onto the view's own five (open, render, handleButton,
// handlePointer, handleButtonEvent). Sizes and positions reach the view in
// GUI units.
class ScreenViewAdapter : public AbstractScreen {
public:
    void init(KubrinClient& client, int32_t width, int32_t height) override;
    void setSize(int32_t width, int32_t height) override;
    void render(UIRenderContext& context, int32_t pointerX, int32_t pointerY, float partialTick) override;
    void handleButtonPress(KubrinClient& client, uint16_t buttonId) override;
    void handleButtonRelease(KubrinClient& client, uint16_t buttonId) override;
    // Pixels, turned into GUI units with the inverse GUI scale.
    void handlePointerLocation(int16_t x, int16_t y) override;
    bool handleBack(bool /*isDown*/) override { return false; }
    bool renderGameBehind() const override { return true; }
    bool closeOnPlayerHurt() const override { return false; }
    bool allowsHotbarSelection() const override { return false; }

    virtual void open(float width, float height) = 0;
    virtual void render(UIRenderContext& context) = 0;
    virtual void handleButton(uint16_t buttonId, bool pressed) = 0;
    virtual void handlePointer(float x, float y) = 0;
    virtual void handleButtonEvent(const UIEvent& event) = 0;
};
