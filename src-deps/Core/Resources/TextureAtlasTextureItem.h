#pragma once

#include "Core/Resources/TextureUVSet.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The rectangles of one texture name, one per variant of the picture, in
// file order. A default item is the atlas's fallback "error", which has none.
struct TextureAtlasTextureItem {
    std::string name = "error";
    std::vector<TextureUVSet> uvs;
    int32_t uvCount = 0;

    TextureAtlasTextureItem() = default;
    TextureAtlasTextureItem(std::string name, std::vector<TextureUVSet> uvs)
        : name(std::move(name)), uvs(std::move(uvs)), uvCount(static_cast<int32_t>(this->uvs.size())) {}

    // Variant `index` when the item has it, else variant 0; the empty texture
    // when the item has no rectangle at all (the fallback item), so callers
    // never index past the list.
    const TextureUVSet& getUV(int32_t index = 0) const;
};
