#pragma once

#include "Core/Resources/TextureData.h"
#include "client/renderer/texture/TickingTexture.h"

// The portal: cycles the 16 x 16 frames of an image stacked vertically.
class PortalTexture : public TickingTexture {
public:
    // A copy of the RGBA image ("portal.png"); the rectangle of the portal
    // tile's texture.
    explicit PortalTexture(const TextureData& image);

    void tick() override;

    TextureData image;
    int32_t frameCount = 0;
    int32_t frame = 0;
};
