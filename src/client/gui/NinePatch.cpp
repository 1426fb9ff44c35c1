/*
 * The factory turns a texel rectangle into texture edges and border sizes, and the layer turns
 * those into nine quads for its current size. The quads are kept between draws and recomputed when
 * setSize sees a new size, so drawing only adds the position. Layers and factory hold a reference
 * to the texture manager, which must outlive them.
 */
#include "client/gui/NinePatch.h"

#include "client/renderer/Tessellator.h"
#include "client/renderer/texture/TextureManager.h"

NinePatchLayer::NinePatchLayer(TextureManager& textures, std::string textureName,
                               const std::array<float, 4>& uEdges, const std::array<float, 4>& vEdges,
                               const std::array<float, 4>& borders, float width, float height)
    : GuiElement(true, 0, 0, 24, 24), textures(textures), textureName(std::move(textureName)), uEdges(uEdges),
      vEdges(vEdges), borders(borders) {
    // The target size starts at -1 by -1, so an ordinary first size differs from it and builds the
    // patches.
    setSize(width, height);
}

void NinePatchLayer::setSize(float width, float height) {
    if (width == targetWidth && height == targetHeight) {
        return;
    }
    targetWidth = width;
    targetHeight = height;
    _buildPatches();
}

void NinePatchLayer::_buildPatches() {
    // Four edges bound three columns: a width of 100 with borders of 8 gives 0, 8, 92 and 100. The
    // width must be at least the sum of both borders, or the inner edges cross; the same holds for
    // the height.
    const std::array<float, 4> xs{0.0f, borders[0], targetWidth - borders[1], targetWidth};
    const std::array<float, 4> ys{0.0f, borders[2], targetHeight - borders[3], targetHeight};
    for (size_t i = 0; i < patches.size(); ++i) {
        const size_t c = i % 3;
        const size_t r = i / 3;
        patches[i] = {xs[c],     xs[c + 1],     ys[r],     ys[r + 1],    0.0f,
                      uEdges[c], uEdges[c + 1], vEdges[r], vEdges[r + 1]};
    }
}

void NinePatchLayer::draw(float px, float py) {
    textures.bindTexture(textureName, 0);
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 36);
    // The position is added to whatever offset the shared tessellator already has, and taken off
    // again below so that later drawing is not shifted.
    t.offset.x += px;
    t.offset.y += py;
    for (size_t i = 0; i < patches.size(); ++i) {
        // A mask of 16, for example, leaves out patch 4 and draws just the border.
        if ((skipMask & (1 << i)) != 0) {
            continue;
        }
        const Patch& p = patches[i];
        t.vertexUV(p.x0, p.y1, p.z, p.u0, p.v1);
        t.vertexUV(p.x1, p.y1, p.z, p.u1, p.v1);
        t.vertexUV(p.x1, p.y0, p.z, p.u1, p.v0);
        t.vertexUV(p.x0, p.y0, p.z, p.u0, p.v0);
    }
    t.offset.x -= px;
    t.offset.y -= py;
    t.draw(texturedMaterial);
}

NinePatchFactory::NinePatchFactory(TextureManager& textures, std::string textureName)
    : textures(textures), textureName(std::move(textureName)) {
    // `this->` matters here: the parameter of the same name has been moved from, and the member
    // now holds the text.
    const TextureData& data = textures.getTextureData(this->textureName);
    // An image without a size keeps the 1 by 1 default, which spares createLayer a division by
    // zero.
    if (data.width > 0 && data.height > 0) {
        textureWidth = data.width;
        textureHeight = data.height;
    }
}

std::unique_ptr<NinePatchLayer> NinePatchFactory::createLayer(const IntRect& source, int32_t borderX,
                                                              int32_t borderY, float width,
                                                              float height) const {
    const auto tw = static_cast<float>(textureWidth);
    const auto th = static_cast<float>(textureHeight);
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    // For x 16, width 32 and borderX 4 in a texture 256 wide, the edges are 16, 20, 44 and 48
    // texels, or 0.0625, 0.078125, 0.171875 and 0.1875.
    const std::array<float, 4> u{f(source.x) / tw, f(source.x + borderX) / tw,
                                 f(source.x + (source.width - borderX)) / tw,
                                 f(source.x + source.width) / tw};
    const std::array<float, 4> v{f(source.y) / th, f(source.y + borderY) / th,
                                 f(source.y + (source.height - borderY)) / th,
                                 f(source.y + source.height) / th};
    // The texel borders also serve as the sizes on screen, so corners are drawn at one unit per
    // texel.
    const std::array<float, 4> borders{f(borderX), f(borderX), f(borderY), f(borderY)};
    return std::make_unique<NinePatchLayer>(textures, textureName, u, v, borders, width, height);
}
