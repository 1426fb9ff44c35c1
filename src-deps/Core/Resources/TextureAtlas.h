#pragma once

#include "Core/Resources/TextureAtlasTextureItem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class AppPlatform;

// Where each picture lies in one atlas image, read from the atlas's metadata
// file ("images/terrain.meta", "images/items.meta"). Loaded once on the
// start-up thread, read-only afterwards and then safe to read from any
// thread; held by shared ownership (the client and the tile and item
// registries).
class TextureAtlas {
public:
    std::string metaFileName;
    std::unordered_map<std::string, TextureAtlasTextureItem> items;
    int32_t atlasIndex = 0;
    // Returned for names the atlas does not hold: "error", no rectangles.
    TextureAtlasTextureItem fallbackItem;
    // Rectangles read so far: the running index of the next one.
    int32_t uvSetCount = 0;

    TextureAtlas(std::string metaFileName, int32_t atlasIndex);

    // Reads the metadata file through the platform's asset reader and adds
    // its items. False, with nothing added, when the file is missing, empty
    // or not JSON.
    bool loadMetaFile(const AppPlatform& platform);

    // Adds the items of a metadata text: a JSON array of
    // {"name": text, "uvs": [[u0, v0, u1, v1, width, height], ...]} (the
    // member values of an object are taken the same way). Entries that are
    // not objects or have no text name, and rectangles that are not arrays,
    // are skipped; missing or non-numeric rectangle elements read as 0. An
    // entry replaces an earlier one of the same name; running indices are
    // never reused. False, with nothing added, when the text is not JSON.
    bool loadMetaText(std::string_view text);

    // The item of that name, or `fallbackItem`.
    const TextureAtlasTextureItem& getTextureItem(const std::string& name) const;

private:
    TextureUVSet _makeUVSet(float u0, float v0, float u1, float v1, float width, float height);
};
