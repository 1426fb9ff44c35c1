/*
 * Turns a JSON atlas description into named items, each with its list of UV sets. loadMetaFile
 * reads the text through the platform and passes it to loadMetaText, which walks the entries, has
 * _makeUVSet build a set per rectangle and stores the item by name for getTextureItem. Entries
 * without the expected shape are skipped rather than failing the load; an unreadable or empty
 * file, or text that does not parse, returns false.
 */
#include "Core/Resources/TextureAtlas.h"

#include "Core/Debug/Log.h"
#include "Core/Platform/AppPlatform.h"

#include <json/json.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Reads one number of a rectangle; a missing or non-numeric one counts as 0, so a short array
// still gives a UV set.
float _element(const Json::Value& rect, Json::ArrayIndex i) {
    if (i >= rect.size()) {
        return 0.0f;
    }
    const Json::Value& v = rect[i];
    if (!v.isNumeric()) {
        return 0.0f;
    }
    // Clamped first: a double beyond the float range has no float value.
    const double d = std::clamp(v.asDouble(), -static_cast<double>(std::numeric_limits<float>::max()),
                                static_cast<double>(std::numeric_limits<float>::max()));
    return static_cast<float>(d);
}

} // namespace

TextureAtlas::TextureAtlas(std::string metaFileName, int32_t atlasIndex)
    : metaFileName(std::move(metaFileName)), atlasIndex(atlasIndex) {}

bool TextureAtlas::loadMetaFile(const AppPlatform& platform) {
    const std::string text = platform.readAssetFile(metaFileName);
    if (text.empty()) {
        Log::write("cannot read " + metaFileName, "TextureAtlas");
        return false;
    }
    return loadMetaText(text);
}

bool TextureAtlas::loadMetaText(std::string_view text) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        Log::write(metaFileName + " is not JSON: " + errors, "TextureAtlas");
        return false;
    }
    if (!root.isArray() && !root.isObject()) {
        return true;
    }
    for (const Json::Value& entry : root) {
        if (!entry.isObject() || !entry["name"].isString()) {
            continue;
        }
        std::vector<TextureUVSet> uvs;
        const Json::Value& rects = entry["uvs"];
        // Without a "uvs" array the item is still stored, with no sets.
        if (rects.isArray()) {
            for (const Json::Value& rect : rects) {
                if (!rect.isArray()) {
                    continue;
                }
                uvs.push_back(_makeUVSet(_element(rect, 0), _element(rect, 1), _element(rect, 2),
                                         _element(rect, 3), _element(rect, 4), _element(rect, 5)));
            }
        }
        std::string name = entry["name"].asString();
        // A later entry of the same name replaces the earlier item, while the indices its sets
        // took stay used.
        items.insert_or_assign(name, TextureAtlasTextureItem(name, std::move(uvs)));
    }
    return true;
}

const TextureAtlasTextureItem& TextureAtlas::getTextureItem(const std::string& name) const {
    const auto found = items.find(name);
    return found != items.end() ? found->second : fallbackItem;
}

TextureUVSet TextureAtlas::_makeUVSet(float u0, float v0, float u1, float v1, float width, float height) {
    TextureUVSet uv;
    uv.index = uvSetCount++;
    // Pull each side in by 0.2% of the rectangle so that sampling at its
    // edge stays inside it.
    const float du = (u1 - u0) * 0.002f;
    const float dv = (v1 - v0) * 0.002f;
    // With u0 = 0.25 and u1 = 0.75, du is 0.001 and the sides become 0.251 and 0.749; a mirrored
    // rectangle has a negative du, which still moves both sides inward.
    uv.u0 = u0 + du;
    uv.v0 = v0 + dv;
    uv.u1 = u1 - du;
    uv.v1 = v1 - dv;
    uv.texelWidth = width;
    uv.texelHeight = height;
    uv.atlasIndex = atlasIndex;
    return uv;
}
