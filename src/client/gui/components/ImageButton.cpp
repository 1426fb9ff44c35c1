/*
 * Draws buttons made of a picture with a caption, in three variants that share _drawImage for the
 * picture. Each render sets the global shader colour, lets renderBg draw beneath, then adds the
 * picture and finally the label. The plain button shrinks its picture at once when pressed, while
 * the two large ones move a stored scale a step per draw. ImageWithBackground also keeps two
 * nine-patch layers, which must be set before a background appears.
 */
#include "client/gui/components/ImageButton.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/NinePatch.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/texture/TextureManager.h"

#include <algorithm>

namespace {

constexpr Color kLit{1.0f, 1.0f, 160.0f / 255.0f, 1.0f};
constexpr Color kNormal{224.0f / 255.0f, 224.0f / 255.0f, 224.0f / 255.0f, 1.0f};
constexpr Color kDisabled{160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f};

void setShaderColor(const Color& c) {
    zge::currentShaderColor = {c.r, c.g, c.b, c.a};
}

} // namespace

// The base constructor has already set 200 by 24, so the size is replaced in the body.
ImageButton::ImageButton(int32_t id, const std::string& text) : Button(id, text) {
    width = 48;
    height = 48;
}

void ImageButton::setLabelOffset(int32_t offset) {
    labelOffset = offset;
}

void ImageButton::resetSize() {
    width = 48;
    height = 48;
    // Also switches shrinking back on, so a caller that wants it off must clear it after this
    // call.
    shrinkWhenPressed = true;
}

bool ImageButton::useSecondImage(bool pressedInside) const {
    // Decides whether the plain button's picture comes from the second cell of its source.
    return pressedInside;
}

void ImageButton::setImageDef(const ImageDef& def, bool resize) {
    imageDef = def;
    // Fractions are cut off: a width of 24.8 becomes 24. Without resize the button keeps its size,
    // and the plain button then stretches the picture to it.
    if (resize) {
        width = static_cast<int32_t>(def.width);
        height = static_cast<int32_t>(def.height);
    }
}

// Draws nothing by itself; it is the stage that derived buttons fill in beneath the picture.
void ImageButton::renderBg(KubrinClient& /*client*/, int32_t /*pointerX*/, int32_t /*pointerY*/) {}

// Takes the centre and half sizes, so a caller can scale the picture without moving its middle.
// The inset is in texture coordinates, not texels.
void ImageButton::_drawImage(KubrinClient& client, float cx, float cy, float hw, float hh, bool second,
                             float inset, const MaterialPtr& material) {
    if (imageDef.textureName.empty()) {
        return;
    }
    TextureManager& textures = *client.getTextures();
    textures.bindTexture(imageDef.textureName, 0);
    float u0 = 0.0f;
    float u1 = 1.0f;
    float v0 = 0.0f;
    float v1 = 1.0f;
    // Without a source rectangle the whole texture is shown, and second and inset have no effect.
    if (imageDef.hasSource) {
        const TextureData& data = textures.getTextureData(imageDef.textureName);
        // Keeps the divisions below from dividing by zero when a texture reports no size.
        const auto tw = static_cast<float>(std::max(data.width, 1));
        const auto th = static_cast<float>(std::max(data.height, 1));
        const IntRect& s = imageDef.source;
        // The second picture lies directly right of the first. With s.x 10, s.width 20 and a
        // texture 200 wide, the first spans 0.05 to 0.15 and the second 0.15 to 0.25.
        u0 = static_cast<float>(s.x + (second ? s.width : 0)) / tw + inset;
        u1 = static_cast<float>(s.x + (second ? 2 * s.width : s.width)) / tw - inset;
        v0 = static_cast<float>(s.y) / th + inset;
        v1 = static_cast<float>(s.y + s.height) / th - inset;
    }
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    // Must come before the vertices, which take the colour current when they are added.
    if (active) {
        t.color(255, 255, 255);
    } else {
        t.color(128, 128, 128);
    }
    t.vertexUV(cx - hw, cy - hh, 0.0f, u0, v0);
    t.vertexUV(cx - hw, cy + hh, 0.0f, u0, v1);
    t.vertexUV(cx + hw, cy + hh, 0.0f, u1, v1);
    t.vertexUV(cx + hw, cy - hh, 0.0f, u1, v0);
    t.draw(material);
}

void ImageButton::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    if (!visible) {
        return;
    }
    // The shader colour is shared and keeps whatever the last fill left in it, so it is set anew
    // for each draw.
    setShaderColor(tint);
    const bool pressedInside = _pressedInside(pointerX, pointerY);
    const bool second = useSecondImage(pressedInside);
    if (highlighted && isGamePadMode(client)) {
        drawSelected(1);
    }
    renderBg(client, pointerX, pointerY);
    // A 48 unit button has half size 24, which becomes 22.8 while pressed; the button's own width
    // and hit area don't change.
    const float shrink = shrinkWhenPressed && pressedInside ? 0.95f : 1.0f;
    const float hw = static_cast<float>(width) * 0.5f;
    const float hh = static_cast<float>(height) * 0.5f;
    // The picture takes the button's size here, not the size in imageDef, whose x and y only shift
    // it.
    _drawImage(client, static_cast<float>(x + imageDef.x) + hw, static_cast<float>(y + imageDef.y) + hh,
               hw * shrink, hh * shrink, second, 0.0f, texturedMaterial);
    Font& font = *client.getFont();
    if (!active) {
        font.drawShadow(message, static_cast<float>(x + width / 2 - font.width(message) / 2),
                        static_cast<float>(y + labelOffset), kDisabled);
    } else if (pressedInside) {
        // The pressed label drops by one unit together with its change of colour.
        drawCenteredString(font, message, x + width / 2, y + labelOffset + 1, kLit);
    } else {
        drawCenteredString(font, message, x + width / 2, y + labelOffset, kNormal);
    }
}

LargeImageButton::LargeImageButton(int32_t id, const std::string& text) : ImageButton(id, text) {
    width = 72;
    height = 72;
}

// Ends a running press animation as well, by putting the scale back to full size.
void LargeImageButton::resetSize() {
    width = 72;
    height = 72;
    imageScale = 1.0f;
}

void LargeImageButton::_stepScale(bool pressedInside) {
    // Runs once per draw, so a press reaches 0.95 after two draws, by way of 0.975, and the speed
    // follows the frame rate. The clamp holds the scale at either end.
    imageScale += pressedInside ? -0.025f : 0.025f;
    imageScale = std::clamp(imageScale, 0.95f, 1.0f);
}

void LargeImageButton::_renderLabel(KubrinClient& client, bool lit) {
    Font& font = *client.getFont();
    if (!active) {
        font.drawShadow(message, static_cast<float>(x + width / 2 - font.width(message) / 2),
                        static_cast<float>(y + 11), kDisabled);
    } else {
        drawCenteredString(font, message, x + width / 2, y + 11, lit ? kLit : kNormal);
    }
}

void LargeImageButton::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    if (!visible) {
        return;
    }
    setShaderColor(tint);
    const bool pressedInside = _pressedInside(pointerX, pointerY);
    renderBg(client, pointerX, pointerY);
    _stepScale(pressedInside);
    // Unlike the plain button, this uses the picture's own size, so imageDef.x and y give its top
    // left corner at full scale.
    const float hw = imageDef.width * 0.5f;
    const float hh = imageDef.height * 0.5f;
    // The pressed state selects the second picture directly, without asking useSecondImage.
    _drawImage(client, static_cast<float>(x + imageDef.x) + hw, static_cast<float>(y + imageDef.y) + hh,
               hw * imageScale, hh * imageScale, pressedInside, 0.0f, textureAndColorMaterial);
    _renderLabel(client, pressedInside || highlighted);
}

ImageWithBackground::ImageWithBackground(int32_t id, const std::string& text) : LargeImageButton(id, text) {}

ImageWithBackground::~ImageWithBackground() = default;

void ImageWithBackground::setBackground(TextureManager& textures, int32_t newWidth, int32_t newHeight,
                                        const IntRect& normalSource, const IntRect& pressedSource,
                                        const std::string& textureName) {
    const NinePatchFactory factory(textures, textureName);
    // Replaces both layers together. The size given here holds only until the next renderBg, and
    // the button's own width and height are left alone.
    normalLayer =
        factory.createLayer(normalSource, 2, 2, static_cast<float>(newWidth), static_cast<float>(newHeight));
    pressedLayer =
        factory.createLayer(pressedSource, 2, 2, static_cast<float>(newWidth), static_cast<float>(newHeight));
}

void ImageWithBackground::renderBg(KubrinClient& /*client*/, int32_t pointerX, int32_t pointerY) {
    if (normalLayer == nullptr || pressedLayer == nullptr) {
        return;
    }
    // Sized at each draw, so the background follows a button resized after setBackground.
    normalLayer->setSize(static_cast<float>(width), static_cast<float>(height));
    pressedLayer->setSize(static_cast<float>(width), static_cast<float>(height));
    // A highlighted button shows the pressed layer even when nothing is pressed.
    NinePatchLayer& layer = _pressedInside(pointerX, pointerY) || highlighted ? *pressedLayer : *normalLayer;
    layer.draw(static_cast<float>(x), static_cast<float>(y));
}

void ImageWithBackground::render(KubrinClient& client, int32_t pointerX, int32_t pointerY) {
    if (!visible) {
        return;
    }
    // Plain white, so tint has no effect on this variant.
    zge::currentShaderColor = glm::vec4(1.0f);
    const bool pressedInside = _pressedInside(pointerX, pointerY);
    if (highlighted && isGamePadMode(client)) {
        drawSelected(1);
    }
    renderBg(client, pointerX, pointerY);
    // Stepped before the half sizes are computed, so the new scale already shows in this draw.
    _stepScale(pressedInside);
    const float hw = imageDef.width * 0.5f * imageScale;
    const float hh = imageDef.height * 0.5f * imageScale;
    // Centres the picture in the button, shifted by imageDef.x and y. The second picture is never
    // used, as the background shows the press. The inset trims each side of the source, about a
    // quarter of a texel on a 256 texel texture, to keep sampling off neighbouring cells.
    _drawImage(client, static_cast<float>(x + imageDef.x) + static_cast<float>(width) * 0.5f,
               static_cast<float>(y + imageDef.y) + static_cast<float>(height) * 0.5f, hw, hh, false, 0.001f,
               textureAndColorMaterial);
    _renderLabel(client, pressedInside || highlighted);
}
