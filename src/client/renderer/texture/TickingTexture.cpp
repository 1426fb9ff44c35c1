/*
 * Builds the animated textures by number and gives them one common random sequence. Every draw
 * advances that sequence, so the order in which textures tick decides which numbers each receives.
 */
#include "client/renderer/texture/TickingTexture.h"

#include "Core/Resources/TextureAtlas.h"
#include "client/renderer/texture/FireTexture.h"
#include "client/renderer/texture/LavaTexture.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/WaterTexture.h"
#include "util/XorShift128.h"

void TickingTexture::bindTexture(TextureManager& textures) {
    textures.bindTexture(TextureManager::kTerrainAtlas, 0);
}

uint32_t TickingTexture::nextShared() {
    return XorShift128::shared().next();
}

void TickingTexture::resetShared() {
    XorShift128::resetShared();
}

// Unknown types give null. Only 1 and 4 take their rectangle from the atlas; LavaTexture reads its
// tile while being constructed.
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
