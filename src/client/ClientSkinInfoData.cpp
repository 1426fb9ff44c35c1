/*
 * Keeps a player's skin as a texture that is registered with the texture manager from construction
 * to destruction, so the manager must outlive it.
 */
#include "client/ClientSkinInfoData.h"

#include "client/renderer/texture/TextureManager.h"

ClientSkinInfoData::ClientSkinInfoData(int32_t slim, TextureManager* textures)
    : SkinInfoData(slim), textures(textures), texture(TextureData(64, 64, false)) {
    if (textures != nullptr) {
        textures->registerTexture(texture);
    }
    texture.upload();
}

ClientSkinInfoData::~ClientSkinInfoData() {
    if (textures != nullptr) {
        textures->unregisterTexture(texture);
    }
}

void ClientSkinInfoData::setSkin(int32_t slimFlag, const std::string& bytes) {
    std::string converted = bytes;
    convertSkinData(converted);
    if (converted.size() != kFullBytes) {
        return;
    }
    texture.image.pixels.assign(converted.begin(), converted.end());
    // A texture that is not created at the moment just keeps the new pixels; uploading is left for
    // later.
    if (texture.isCreated()) {
        texture.upload();
    }
    skinSet = true;
    slim = slimFlag;
}
