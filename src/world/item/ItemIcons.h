#pragma once

#include "Core/Resources/TextureAtlasTextureItem.h"
#include "Core/Resources/TextureUVSet.h"

#include <string>

// Lookups in the item atlas (Item::_textureAtlas) for the items that keep
// icons of their own besides `icon`.
namespace ItemIcons {

// The atlas entry `name`; the fallback entry when the atlas lacks it, and an
// empty entry when no atlas is set.
const TextureAtlasTextureItem& entry(const std::string& name);
// Variant `index` of the entry when it has it, else variant 0.
TextureUVSet variant(const std::string& name, int index);
// Variant min(max(aux, 0), last) of `entry`, variant 0 when the entry has
// fewer variants than that.
const TextureUVSet& clamped(const TextureAtlasTextureItem& entry, int aux, int last);

} // namespace ItemIcons
