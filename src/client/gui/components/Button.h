#pragma once

#include "client/gui/GuiElement.h"

#include <cstdint>
#include <string>

// The plain button of the classic screens, drawn from the 200-texel strips
// of "gui/gui.png" (v 46 inactive, 66 normal, 86 hovered): its two halves
// come from the strip's two ends, so any width up to 200 joins. The owning
// screen sets and clears the pressed state; a toggle stays pressed until
// pressed again and draws as hovered whenever it is.
class Button : public GuiElement {
public:
    // Active, at (0, 0), 200 by 24.
    Button(int32_t id, const std::string& text, bool toggle = false);
    // The header form: at (x, 4), 38 by 18.
    Button(int32_t id, int32_t x, const std::string& text, bool toggle);

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    // A white outline from (x + 3, y + 3) to (x + width - 3 + n,
    // y + height - 3 + n).
    void drawInsetFrame(int32_t n) override;

    // Active and the point inside.
    virtual bool clicked(KubrinClient& client, int32_t px, int32_t py);
    // Clears pressed unless the button is a toggle.
    virtual void release();
    virtual void setPressed(bool value);
    // Flips pressed; the new value.
    virtual bool togglePressed();
    // The translation of the text, or empty.
    virtual void setMessage(const std::string& text);
    // 0 inactive, 2 hovered, else 1.
    virtual int32_t getYImage(bool hovered) const;
    virtual void renderBg(KubrinClient& client, int32_t pointerX, int32_t pointerY);
    virtual void renderLabel(KubrinClient& client, int32_t pointerX, int32_t pointerY);

    int32_t id;
    std::string message;
    bool toggle;
    bool pressed = false;
    // No strip; a pressed button gets an inset frame instead.
    bool noBackground = false;
    // Drawn by its screen itself, so the screen's render passes it by.
    bool ownerDrawn = false;
    Color normalColor{224.0f / 255.0f, 224.0f / 255.0f, 224.0f / 255.0f, 1.0f};
    Color hoverColor{1.0f, 1.0f, 160.0f / 255.0f, 1.0f};
    Color disabledColor{160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f};

protected:
    // Active, pressed and the pointer inside.
    bool _pressedInside(int32_t pointerX, int32_t pointerY) const {
        return active && pressed && pointInside(pointerX, pointerY);
    }
    // Pressed, with the pointer inside or as a toggle.
    bool _drawnPressed(int32_t pointerX, int32_t pointerY) const {
        return pressed && (pointInside(pointerX, pointerY) || toggle);
    }
};

// An undrawn hit area: no text, not visible.
class BlankButton : public Button {
public:
    explicit BlankButton(int32_t id);
};
