#include "client/ClientSkinInfoData.h"

bool ClientSkinInfoData::setSkin(bool slimArms, const std::vector<uint8_t>& pixels) {
    if (pixels.size() != kImageBytes) {
        return false;
    }
    slim = slimArms;
    texture.image = TextureData(64, 64, false);
    texture.image.pixels = pixels;
    texture.upload();
    set = true;
    return true;
}
