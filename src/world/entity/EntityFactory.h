#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CompoundTag;
class Entity;
class TileSource;

// Makes entities from their saved compounds, by the save id under "id".
//
// Stand-in until the entity kinds exist: kinds register a maker for their
// save id; an unregistered id makes nothing.
//
// The table is filled on the user-interface thread before any level runs.
class EntityFactory {
public:
    using Maker = std::function<std::unique_ptr<Entity>()>;

    // The entity saved in `tag`, loaded and placed in `region` (its source,
    // level and dimension); empty when no kind has the tag's id.
    static std::unique_ptr<Entity> loadEntity(const CompoundTag& tag, TileSource& region);
    static void registerType(int32_t saveId, Maker maker);
    static void clearTypes();
};
