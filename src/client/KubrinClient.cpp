#include "client/KubrinClient.h"

KubrinClient::KubrinClient(AppPlatform& platform, TextureManager& textures, Font& font)
    : platform(platform), textures(textures), font(font) {}

void KubrinClient::playUI(const std::string&, float, float) {}
