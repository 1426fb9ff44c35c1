/*
 * Draws a sign's board and then its text. render places and turns a frame for the standing or wall
 * form, draws the board in a scaled frame nested in it, and calls _renderText while the outer
 * frame is still in place. layoutText works purely in font units, and the scale to blocks is
 * applied only when drawing.
 */
#include "client/renderer/tileentity/SignRenderer.h"

#include "Core/Math/Color.h"
#include "Renderer/MatrixStack.h"
#include "client/gui/Font.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/SignTileEntity.h"

namespace {

constexpr TileID kStandingSign = 63;

} // namespace

SignRenderer::SignRenderer()
    : signModel(std::make_unique<SignModel>()), signTextMaterial(RenderMaterialGroup::common, "sign_text") {}

// The index is not checked, so line must be within sign.lines. A selectedLine that matches no line
// leaves the text unmarked.
std::string SignRenderer::lineText(const SignTileEntity& sign, int line) {
    const std::string& text = sign.lines[static_cast<size_t>(line)];
    return line == sign.selectedLine ? "> " + text + " <" : text;
}

std::array<SignRenderer::TextLine, 4> SignRenderer::layoutText(const SignTileEntity& sign, const Font& font) {
    std::array<TextLine, 4> out;
    for (int i = 0; i < SignTileEntity::kLines; ++i) {
        TextLine& line = out[static_cast<size_t>(i)];
        line.text = lineText(sign, i);
        // Measured with the selection marks included, so a selected line stays centred but may be
        // narrowed more. The lines sit at y -20, -10, 0 and 10.
        const auto width = static_cast<float>(font.width(line.text));
        line.x = -width * 0.5f;
        line.y = static_cast<float>(-20 + 10 * i);
        line.xScale = fitScale(width);
    }
    return out;
}

// A width of 120 gives 0.75: the text starts at x -60 and ends up spanning -45 to 45. An empty
// line gives 1, with no division by zero.
float SignRenderer::fitScale(float width) {
    return width > kLineWidth ? kLineWidth / width : 1.0f;
}

void SignRenderer::render(TileSource& region, TileEntity& tileEntity, const Vec3& p, float,
                          const MaterialPtr& material, const std::string& textureOverride) {
    auto* sign = TileEntity::as<SignTileEntity>(&tileEntity);
    if (sign == nullptr) {
        return;
    }
    const FullTile tile = region.getTileAndData(sign->pos);
    zge::MatrixStack::Ref outer = zge::worldMatrixStack.push();
    if (tile.id == kStandingSign) {
        outer->translate(Vec3(p.x + 0.5f, p.y + 0.5f, p.z + 0.5f));
        // Sixteen steps of 22.5 degrees; data 4 turns the sign by -90.
        outer->rotate(-(static_cast<float>(tile.data) * 360.0f / 16.0f), Vec3(0.0f, 1.0f, 0.0f));
        signModel->stick.visible = true;
    } else {
        const float angle = tile.data == 2 ? 180.0f : tile.data == 4 ? 90.0f : tile.data == 5 ? -90.0f : 0.0f;
        outer->translate(Vec3(p.x + 0.5f, p.y + 0.5f, p.z + 0.5f));
        outer->rotate(-angle, Vec3(0.0f, 1.0f, 0.0f));
        // Applied after the turn, so the shift back goes toward the wall whichever way the sign
        // faces.
        outer->translate(Vec3(0.0f, -0.3125f, -0.4375f));
        // Both branches set the stick, since the one model serves standing and wall signs alike.
        signModel->stick.visible = false;
    }
    {
        // The block ends this frame before the text is drawn, keeping the board's flipped
        // two-thirds scale off it.
        zge::MatrixStack::Ref board = zge::worldMatrixStack.push();
        board->scale(Vec3(2.0f / 3.0f, -2.0f / 3.0f, -2.0f / 3.0f));
        setupShaderParameters(region, sign->pos);
        renderModel(*signModel, "item/sign.png", material, textureOverride);
    }
    _renderText(*sign);
}

void SignRenderer::_renderText(const SignTileEntity& sign) {
    // Without a dispatcher or font the sign keeps its board and shows no text.
    Font* font = dispatcher != nullptr ? dispatcher->font : nullptr;
    if (font == nullptr) {
        return;
    }
    zge::MatrixStack::Ref text = zge::worldMatrixStack.push();
    text->translate(Vec3(0.0f, 1.0f / 3.0f, 0.046666667f));
    // Font y runs downward, so it is negated: the first line, at y -20, lands about 0.21 of a
    // block above this origin.
    text->scale(Vec3(kTextScale, -kTextScale, kTextScale));
    for (const TextLine& line : layoutText(sign, *font)) {
        // A fresh frame for each line keeps one line's narrowing from carrying over to the next.
        zge::MatrixStack::Ref narrowed = zge::worldMatrixStack.push();
        narrowed->scale(Vec3(line.xScale, 1.0f, 1.0f));
        font->draw(line.text, line.x, line.y, Color(0.0f, 0.0f, 0.0f, 1.0f), false, &signTextMaterial);
    }
}
