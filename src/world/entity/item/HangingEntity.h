#pragma once

#include "world/entity/Entity.h"

#include <cstdint>

class TileSource;

// An entity fixed to a side face of its anchor tile. It never moves: any
// move or push on the host breaks it, as does a hit, a use, or a survival
// check (every 101 ticks) that finds its wall gone or its space taken.
// Breaking drops its item, except for creative players.
//
// Directions: 0 hangs on the anchor's +z side, 1 on its -x side, 2 on its
// -z side, 3 on its +x side. Sizes are in pixels, 16 to a block.
//
// Used by the thread that ticks its level.
class HangingEntity : public Entity {
public:
    // Anchored at (0, 0, 0), for loading.
    explicit HangingEntity(TileSource& region);
    HangingEntity(TileSource& region, int32_t x, int32_t y, int32_t z);

    // Added operations.

    // No tile box in its own box, and every tile of the wall behind it has a
    // solid material.
    virtual bool survives();
    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    virtual void dropItem() = 0;

    // Overrides of Entity.

    using Entity::push;
    void move(float dx, float dy, float dz) override;
    void tick() override;
    float getBrightness(float a) override;
    bool interactWith(Player& player) override;
    void push(float x, float y, float z) override;
    bool isPickable() const override { return true; }
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Faces the direction (anything outside 0 to 3 counts as 0) and places
    // the entity and its box against the anchor for its size.
    void setDirection(int32_t value);

    int32_t direction = 0;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t anchorZ = 0;
    // Ticks since the last survival check.
    int32_t checkTimer = 0;

private:
    // Removes it and drops its item unless `creative`.
    void _breakOff(bool creative);
};
