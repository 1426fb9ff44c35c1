#pragma once

#include "world/entity/EntityTypes.h"
#include "world/level/LevelListener.h"

#include <cstdint>
#include <unordered_map>

class Entity;
class Level;

// 0 the overworld, 1 the nether.
using DimensionId = int32_t;

// One dimension of a level: its id, whether it has a sky, its sky darkening
// and its index of entities by id. Main (user-interface) thread only.
class Dimension : public LevelListener {
public:
    Dimension(Level& level, DimensionId id);
    ~Dimension() override;
    Dimension(const Dimension&) = delete;
    Dimension& operator=(const Dimension&) = delete;

    DimensionId id;
    Level* level; // not owned
    // Set for the nether: no sky light, no sky fill of columns.
    bool noSky = false;
    // Water poured here evaporates.
    bool evaporatesWater = false;
    // 0 in full daylight up to 11; the public source subtracts it from sky
    // light.
    uint8_t skyDarken = 0;
    // The dimension's entities by unique id; entries are not owned.
    std::unordered_map<EntityUniqueID, Entity*> entitiesById;
};
