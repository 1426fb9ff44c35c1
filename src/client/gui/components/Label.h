#pragma once

#include "client/gui/GuiElement.h"

#include <string>

// Wrapped text. Without a fixed width the label is as wide as its text
// plus the x margin; it is as high as the wrapped text plus the y margin.
class Label : public GuiElement {
public:
    // A wrap width above 0 fixes the width. A non-empty text is set as a
    // key (translated).
    Label(KubrinClient& client, const std::string& text, const Color& color, int32_t marginX, int32_t marginY,
          int32_t wrapWidth, bool shadow);

    void setupPositions() override;
    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void pointerPressed(KubrinClient& client, int32_t px, int32_t py) override;
    void pointerReleased(KubrinClient& client, int32_t px, int32_t py) override;

    virtual std::string getText() const { return text; }
    // The translation of the key; then a new layout.
    virtual void setText(const std::string& key);
    // The text as it stands; then a new layout.
    virtual void setTextRaw(const std::string& raw);
    // Fixes the width (no new layout).
    virtual void setWidth(int32_t value);
    virtual void setColor(const Color& value);
    const Color& getColor() const { return color; }

    bool centred = false;
    bool pressedInside = false;

private:
    KubrinClient& client;
    std::string text;
    Color color;
    int32_t marginX;
    int32_t marginY;
    bool fixedWidth;
    bool shadow;
};
