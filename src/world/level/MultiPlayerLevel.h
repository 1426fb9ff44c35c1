#pragma once

#include "world/level/Level.h"

#include <memory>
#include <unordered_map>

// The mirror of a world played on another device: a client Level without
// storage whose entities arrive from the host and live in the dimensions'
// indexes (this level owns them; no chunk does), and whose clock runs on
// between the host's time packets. Main (user-interface) thread only.
class MultiPlayerLevel : public Level {
public:
    MultiPlayerLevel(SoundPlayer& soundPlayer, const std::string& name, const LevelSettings& settings);
    // The indexes forget the held entities before they go.
    ~MultiPlayerLevel() override;

    // Gives the entity an id when it has none and puts it under that id.
    bool addEntity(std::unique_ptr<Entity> entity) override;
    // The held entities of the local player's region (tickEntities), then
    // Level::tick, then one tick of the clock while the host's day cycle
    // runs.
    void tick() override;
    // Ticks the live entities that the source's dimension indexes.
    void tickEntities(TileSource& source) override;

    // Puts the entity under the id the host gave it; an entity known under
    // that id is removed (destroyed at the end of the tick). Dropped when
    // its dimension does not exist here.
    void putEntity(EntityUniqueID id, std::unique_ptr<Entity> entity);
    // The owning handle of a held entity, for removeEntity; empty when the
    // level does not hold it.
    std::unique_ptr<Entity> takeEntity(Entity& entity);

    std::unordered_map<Entity*, std::unique_ptr<Entity>> heldEntities;
};
