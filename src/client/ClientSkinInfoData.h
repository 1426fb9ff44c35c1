#pragma once

#include "client/renderer/texture/TextureResource.h"

#include <cstdint>
#include <vector>

// Stand-in for a player's skin until the client core is built: a 64 x 64
// texture set from exactly 16,384 bytes of RGBA.
class ClientSkinInfoData {
public:
    static constexpr size_t kImageBytes = 64 * 64 * 4;

    explicit ClientSkinInfoData(bool slim) : slim(slim) {}

    // Uploads the image and marks the skin set; false (nothing changes) for
    // any other size.
    bool setSkin(bool slimArms, const std::vector<uint8_t>& pixels);
    bool isSet() const { return set; }
    bool isSlim() const { return slim; }
    const TextureResource& getTexture() const { return texture; }

private:
    bool slim;
    bool set = false;
    TextureResource texture;
};
