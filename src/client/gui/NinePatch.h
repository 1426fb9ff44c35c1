#pragma once

#include "client/gui/GuiElement.h"
#include "client/gui/IntRect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TextureManager;

// A rectangle of a texture drawn at any size with fixed borders: the four
// corners keep their size, the edges stretch along one axis and the centre
// along both. Patch i is column i mod 3 and row i div 3 (0 top-left, 4 the
// centre, 8 bottom-right). Texture coordinates are texels of the real image
// divided by its size.
//
// Frame thread only.
class NinePatchLayer : public GuiElement {
public:
    struct Patch {
        float x0, x1, y0, y1, z;
        float u0, u1, v0, v1;
    };

    // Built for the size; the edges are texture coordinates (left edge,
    // left border, right border, right edge; likewise top to bottom), the
    // borders sizes on screen (left, right, top, bottom).
    NinePatchLayer(TextureManager& textures, std::string textureName, const std::array<float, 4>& uEdges,
                   const std::array<float, 4>& vEdges, const std::array<float, 4>& borders, float width,
                   float height);

    // Rebuilds the patches when either differs from the size they were
    // built for.
    void setSize(float width, float height);
    // The patches with their top-left at (x, y), one quad batch with
    // "ui_textured" on texture unit 0.
    void draw(float x, float y);

    const std::array<Patch, 9>& getPatches() const { return patches; }
    float getTargetWidth() const { return targetWidth; }
    float getTargetHeight() const { return targetHeight; }

    // Bit i set: patch i is not drawn.
    int32_t skipMask = 0;

private:
    void _buildPatches();

    TextureManager& textures;
    std::string textureName;
    std::array<float, 4> uEdges;
    std::array<float, 4> vEdges;
    std::array<float, 4> borders;
    float targetWidth = -1.0f;
    float targetHeight = -1.0f;
    std::array<Patch, 9> patches{};
};

// Makes nine-patch layers of one texture, whose size it reads once (1 by 1
// while the image has none).
class NinePatchFactory {
public:
    NinePatchFactory(TextureManager& textures, std::string textureName);

    // The source rectangle in texels with borders bx and by, at that size.
    std::unique_ptr<NinePatchLayer> createLayer(const IntRect& source, int32_t borderX, int32_t borderY,
                                                float width, float height) const;

private:
    TextureManager& textures;
    std::string textureName;
    int32_t textureWidth = 1;
    int32_t textureHeight = 1;
};
