#pragma once

#include "client/gui/controls/renderers/UICustomRenderer.h"

#include <string>

// The tooltip of "#hover_text": a framed box beside the mouse pointer, or at
// the focused control while the game pad drives the screen. It stays on the
// screen: near the right edge it goes left of its anchor (centred on it when
// that would start left of 0), near the bottom it moves up.
class HoverTextRenderer : public UICustomRenderer {
public:
    bool update(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;
    void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;

    const std::string& getText() const { return text; }
    float getOffsetX() const { return offsetX; }
    float getOffsetY() const { return offsetY; }
    float getBoxWidth() const { return boxWidth; }
    float getBoxHeight() const { return boxHeight; }

private:
    void _layout(KubrinClient& client);

    std::string text;
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    float offsetX = 5.0f;
    float offsetY = -10.0f;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
};
