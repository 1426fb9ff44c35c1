#pragma once

#include "client/renderer/texture/TextureResource.h"
#include "game/SkinInfoData.h"

#include <cstdint>
#include <string>

class TextureManager;

// A player's skin on the client: a 64 x 64 RGBA texture of the skin, kept
// in the texture manager's list of other owners' textures (released and
// made again with the cache across a suspension) for as long as it lives.
// Frame thread only: uploads need its render device.
class ClientSkinInfoData : public SkinInfoData {
public:
    // Without a texture manager the texture is not registered anywhere.
    explicit ClientSkinInfoData(int32_t slim, TextureManager* textures = nullptr);
    ~ClientSkinInfoData() override;
    ClientSkinInfoData(const ClientSkinInfoData&) = delete;
    ClientSkinInfoData& operator=(const ClientSkinInfoData&) = delete;

    // Takes the bytes when they come out of convertSkinData as a whole 64 x 64
    // picture; anything else changes nothing.
    void setSkin(int32_t slimFlag, const std::string& bytes) override;
    const TextureData* getTexture() const override { return &texture.image; }
    const uint8_t* getData() const override { return texture.image.pixels.data(); }
    int32_t getDataSize() const override { return static_cast<int32_t>(texture.image.pixels.size()); }
    bool hasSkin() const override { return skinSet; }

    const TextureResource& getTextureResource() const { return texture; }

private:
    TextureManager* textures;
    TextureResource texture;
    bool skinSet = false;
};
