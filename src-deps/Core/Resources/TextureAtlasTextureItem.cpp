/*
 * Picks a variant by index: with two rectangles, 1 gives the second, -1 or 2 the first.
 */
#include "Core/Resources/TextureAtlasTextureItem.h"

const TextureUVSet& TextureAtlasTextureItem::getUV(int32_t index) const {
    static const TextureUVSet kEmpty;
    if (index >= 0 && index < static_cast<int32_t>(uvs.size())) {
        return uvs[static_cast<size_t>(index)];
    }
    return uvs.empty() ? kEmpty : uvs.front();
}
