#pragma once

#include "support/ChunkNeighborhood.h"
#include "world/level/Level.h"
#include "world/level/dimension/Dimension.h"

#include <cassert>

// Lists a ChunkNeighborhood's dimension among its level's dimensions for as
// long as it lives, so that the level finds the dimension's entities by
// unique id (Level::getEntity). The level never owns it: the listing is
// taken back before the neighbourhood goes, so declare this after it.
class IndexedDimension {
public:
    explicit IndexedDimension(ChunkNeighborhood& world) : level(world.level), id(world.dimension.id) {
        assert(!level.dimensions.contains(id));
        level.dimensions[id].reset(&world.dimension);
    }
    ~IndexedDimension() {
        (void)level.dimensions[id].release();
        level.dimensions.erase(id);
    }
    IndexedDimension(const IndexedDimension&) = delete;
    IndexedDimension& operator=(const IndexedDimension&) = delete;

private:
    Level& level;
    DimensionId id;
};
