#pragma once

#include "Core/Math/Color.h"

#include <cstdint>

class KubrinClient;
class TextureResource;

// The 16 x 256 biome colour map the terrain samples on unit 2: one row per
// biome id, sixteen colour variants, channels stored at half intensity.
//
// Frame thread only.
class ColourMap {
public:
    explicit ColourMap(KubrinClient* client) : client(client) {}

    // Rewrites the rows of existing biomes and uploads the texture when it
    // has a GPU texture. Nothing without a target.
    void refresh();

    // The texel at column floor(r x 16), row floor(g x 255) of the last
    // refresh: colour doubled, alpha as stored.
    Color getColor(const Color& in) const;

    KubrinClient* client;
    int32_t tickCount = 0;
    TextureResource* target = nullptr;
};
