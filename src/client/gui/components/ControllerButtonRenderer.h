#pragma once

#include "client/gui/GuiElement.h"

#include <cstdint>
#include <map>
#include <string>

// Game-pad hints: a face-button glyph of "gui/spritesheet.png" with its
// letter and a text, the shoulder glyph with a text, and the selection
// frame of "gui/gui.png". Everything is drawn only in GamePad mode.
class ControllerButtonRenderer : public GuiElement {
public:
    // One glyph: where it lies in the sheet, its size on screen and in the
    // sheet.
    struct GlyphRect {
        int32_t u = 0;
        int32_t v = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t sourceWidth = 0;
        int32_t sourceHeight = 0;

        constexpr bool operator==(const GlyphRect&) const = default;
    };

    explicit ControllerButtonRenderer(KubrinClient& client);

    // Glyphs 4 to 9, moved 128 texels right when the platform uses the
    // alternative glyphs; all zero for any other number.
    GlyphRect getGlyphRect(int32_t glyph) const;
    // The face button's letter colour: its own with the alternative glyphs,
    // else (238, 233, 233).
    Color getLetterColor(int32_t faceButton) const;

    void renderButtonHint(int32_t px, int32_t py, int32_t faceButton, const std::string& hint);
    void renderLeftRightHint(int32_t px, int32_t py, const std::string& text);
    void renderFrame(int32_t px, int32_t py);

private:
    bool _alternativeGlyphs() const;

    KubrinClient& client;
    std::map<int32_t, std::string> letters;
    std::map<int32_t, Color> letterColors;
};
