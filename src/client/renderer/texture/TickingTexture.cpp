#include "client/renderer/texture/TickingTexture.h"

#include "Core/Resources/TextureAtlas.h"
#include "client/renderer/texture/FireTexture.h"
#include "client/renderer/texture/LavaTexture.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/WaterTexture.h"

namespace {

struct XorShift128 {
    uint32_t x = 123456789;
    uint32_t y = 362436069;
    uint32_t z = 521288629;
    uint32_t w = 88675123;
};

XorShift128& _shared() {
    static XorShift128 state;
    return state;
}

} // namespace

void TickingTexture::bindTexture(TextureManager& textures) {
    textures.bindTexture(TextureManager::kTerrainAtlas, 0);
}

uint32_t TickingTexture::nextShared() {
    XorShift128& s = _shared();
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

void TickingTexture::resetShared() {
    _shared() = XorShift128{};
}

std::unique_ptr<TickingTexture> TickingTexture::create(int32_t type, const TextureAtlas& atlas) {
    switch (type) {
    case 0: return std::make_unique<FireTexture>();
    case 1: return std::make_unique<WaterTexture>(atlas.getTextureItem("still_water").getUV(0));
    case 2: return std::make_unique<WaterSideTexture>();
    case 3: return std::make_unique<LavaTexture>();
    case 4: return std::make_unique<LavaSideTexture>(atlas.getTextureItem("flowing_lava").getUV(0));
    default: return nullptr;
    }
}
