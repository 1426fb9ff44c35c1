#pragma once

#include "client/gui/IntRect.h"
#include "client/gui/components/Button.h"

#include <memory>
#include <string>

class NinePatchLayer;
class TextureManager;

// The picture of an image button and where it sits in the button.
struct ImageDef {
    std::string textureName;
    // The offset of the image inside the button.
    int32_t x = 0;
    int32_t y = 0;
    float width = 16.0f;
    float height = 16.0f;
    // Texels of the texture; without one the whole texture is used.
    IntRect source{0, 0, 1, 1};
    bool hasSource = false;
};

// A button that shows an image, with its label below the top by the label
// offset. With a source rectangle the second image stands right of the
// first in the sheet; a button pressed with the pointer inside shrinks its
// image to 95 %.
class ImageButton : public Button {
public:
    // 48 by 48.
    ImageButton(int32_t id, const std::string& text);

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    void renderBg(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;

    virtual void setLabelOffset(int32_t offset);
    // 48 by 48, shrinking when pressed.
    virtual void resetSize();
    // Which image to show: here whether the button is pressed inside.
    virtual bool useSecondImage(bool pressedInside) const;

    // With `resize` the button takes the image's size (truncated).
    void setImageDef(const ImageDef& def, bool resize);

    ImageDef imageDef;
    Color tint = Color::WHITE;
    int32_t labelOffset = 16;
    bool shrinkWhenPressed = true;

protected:
    // One quad of the image centred on (cx, cy), half (hw, hh) large.
    void _drawImage(KubrinClient& client, float cx, float cy, float hw, float hh, bool second, float inset,
                    const MaterialPtr& material);
};

// A large image button (72 by 72): its image keeps its own size, and eases
// to 95 % while held and back to full size when let go, by 0.025 a frame.
class LargeImageButton : public ImageButton {
public:
    LargeImageButton(int32_t id, const std::string& text);

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    // 72 by 72, at full scale.
    void resetSize() override;

    float imageScale = 1.0f;

protected:
    void _stepScale(bool pressedInside);
    void _renderLabel(KubrinClient& client, bool lit);
};

// A large image button on nine-patch backgrounds, its image centred.
class ImageWithBackground : public LargeImageButton {
public:
    ImageWithBackground(int32_t id, const std::string& text);
    ~ImageWithBackground() override;

    void render(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;
    // The pressed layer while pressed with the pointer inside or
    // highlighted, else the normal one; nothing while one is missing.
    void renderBg(KubrinClient& client, int32_t pointerX, int32_t pointerY) override;

    // Both layers with borders 2 at that size.
    void setBackground(TextureManager& textures, int32_t width, int32_t height, const IntRect& normalSource,
                       const IntRect& pressedSource, const std::string& textureName);

private:
    std::unique_ptr<NinePatchLayer> normalLayer;
    std::unique_ptr<NinePatchLayer> pressedLayer;
};
