#pragma once

#include "client/renderer/model/SignModel.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/tileentity/TileEntityRenderer.h"

#include <array>
#include <memory>
#include <string>

class Font;
class SignTileEntity;

// Standing and wall signs: the board (with the stick when standing) and
// the four lines of text in black, the line being edited between "> " and
// " <".
class SignRenderer : public TileEntityRenderer {
public:
    // Text at 1/96 of a block a font unit.
    static constexpr float kTextScale = 1.0f / 96.0f;
    // The width in font units a line may take on the board, here and in the
    // sign editor: fifteen glyphs of six. Wider lines are narrowed to it.
    static constexpr float kLineWidth = 90.0f;

    SignRenderer();

    void render(TileSource& region, TileEntity& tileEntity, const Vec3& position, float partialTicks,
                const MaterialPtr& material, const std::string& textureOverride) override;
    // One line of text as drawn, in font units on the board: at (x, y) in
    // a space narrowed by xScale about the board's middle.
    struct TextLine {
        std::string text;
        float x;
        float y;
        float xScale;
    };

    // The text as drawn on line `line`.
    static std::string lineText(const SignTileEntity& sign, int line);
    // The four lines, each centred.
    static std::array<TextLine, 4> layoutText(const SignTileEntity& sign, const Font& font);
    // How much a text of that width is narrowed to stay within kLineWidth:
    // 1 for a text that fits.
    static float fitScale(float width);

    std::unique_ptr<SignModel> signModel;
    MaterialPtr signTextMaterial;

private:
    void _renderText(const SignTileEntity& sign);
};
