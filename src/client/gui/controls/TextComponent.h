#pragma once

#include "Core/Math/Color.h"
#include "client/gui/controls/UIComponent.h"

#include <cstdint>
#include <string>

class UIRenderContext;

// A localised text in its control's rectangle. A text starting with "#"
// shows the control's property-bag member of that name instead.
class TextComponent : public UIComponent {
public:
    void render(UIRenderContext& context);
    // Worked out on every draw: the bag member (for "#" texts) or the text,
    // localised; a key without translation shows unchanged.
    std::string getDisplayText() const;

    std::string text;
    Color color = Color::WHITE;
    float alpha = 1.0f;
    bool shadow = false;
    // 0 left, 1 right, 2 centred.
    int32_t alignment = 2;
    // 0 small, 1 normal.
    int32_t fontSize = 1;
};
