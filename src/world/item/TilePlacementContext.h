#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/TilePos.h"
#include "world/level/TileID.h"
#include "world/level/tile/TileReader.h"

#include <concepts>
#include <cstdint>
#include <string>

class ItemInstance;
class Tile;

// What placing a tile from an item needs of the world and of the placer: the
// placer's region (reads, the write with its flags, TileSource's placement
// rules with the placer known, the entity test and the extra value), the
// placer's answer to a tile's placement data, the level's sounds and the
// placer's consumption of a stack. A player with its TileSource and Level
// provides it; so do the tests' small worlds.
template <class C>
concept TilePlacementContext = TileReader<C> &&
    requires(C& c, const TilePos& pos, FullTile& tile, const AABB& box, ItemInstance& stack, const Tile& t,
             const std::string& name, TileID id, int8_t face, float f, int n, uint16_t extra) {
    { c.setTileAndData(pos, tile, n) } -> std::convertible_to<bool>;
    { c.mayPlace(id, pos, face, false) } -> std::convertible_to<bool>;
    { c.isUnobstructedByEntities(box) } -> std::convertible_to<bool>;
    { c.setExtraData(pos, extra) } -> std::convertible_to<bool>;
    { c.getPlacementDataValue(t, pos, face, f, f, f, n) } -> std::convertible_to<int>;
    c.playSound(name, f, f, f, f, f);
    c.consumeItem(stack);
};
