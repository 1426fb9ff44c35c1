/*
 * Turns an icon name into an entry of the shared item atlas, then picks one of its variants, with
 * variant 0 standing in for an index the entry lacks.
 */
#include "world/item/ItemIcons.h"

#include "Core/Resources/TextureAtlas.h"
#include "world/item/Item.h"

#include <algorithm>

namespace ItemIcons {

const TextureAtlasTextureItem& entry(const std::string& name) {
    static const TextureAtlasTextureItem kNoAtlas;
    return Item::_textureAtlas ? Item::_textureAtlas->getTextureItem(name) : kNoAtlas;
}

TextureUVSet variant(const std::string& name, int index) {
    const TextureAtlasTextureItem& found = entry(name);
    return found.getUV(index > 0 && index < found.uvCount ? index : 0);
}

const TextureUVSet& clamped(const TextureAtlasTextureItem& entry, int aux, int last) {
    // With aux 9 and last 5 the index is 5; an entry holding 4 variants then gives variant 0, not
    // its last one.
    const int index = std::clamp(aux, 0, last);
    return entry.getUV(index < entry.uvCount ? index : 0);
}

} // namespace ItemIcons
