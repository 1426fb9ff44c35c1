#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/TileID.h"

#include <concepts>

// What the tile algorithms read of a region. TileSource provides it, and so
// does any smaller region (a test's fixed grid of tiles).
template <class R>
concept TileReader = requires(R& region, const TilePos& pos) {
    { region.getTile(pos) } -> std::convertible_to<TileID>;
    { region.getData(pos) } -> std::convertible_to<int>;
};
