#pragma once

#include "Input/InputRenderContext.h"
#include "client/gui/GuiComponent.h"

#include <string>
#include <vector>

class Font;
class KubrinClient;

// The game's context for drawing the touch controls, made for one drawing
// pass: it binds "gui/gui.png" and collects every glyph into one batch; its
// destruction draws the batch at 65% opacity and then the queued texts, so
// texts always lie above the glyphs.
class KubrinInputRenderContext : public InputRenderContext, public GuiComponent {
public:
    explicit KubrinInputRenderContext(KubrinClient& client);
    ~KubrinInputRenderContext() override;

    void setColor(const Color& color) override;
    void drawGlyph(const RectangleArea& area, int32_t u, int32_t v, int32_t width, int32_t height) override;
    // Around `point`: the text's width (at least 40 GUI units, 0 for no text)
    // plus 10 GUI units wide, 20 GUI units high.
    RectangleArea measureText(const ScreenPoint& point, const std::string& text) override;
    void drawText(const RectangleArea& area, const std::string& text) override;

    KubrinClient& client;

private:
    struct QueuedText {
        RectangleArea area;
        Color color;
        std::string text;
    };

    void _drawTexts();

    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    Font* font;
    std::vector<QueuedText> texts;
};
