#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/Entity.h"

#include <cstdint>
#include <string>

// One picture of the painting texture: its size and texel origin.
struct PaintingMotive {
    std::string name;
    int32_t width = 16;
    int32_t height = 16;
    int32_t u = 0;
    int32_t v = 0;
    bool placeable = true;
};

class TileSource;

// A painting hung on a wall.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives, where it hangs and whether it may stay there.
class Painting : public Entity {
public:
    static constexpr EntityType kType = 0x53;

    explicit Painting(TileSource& region) : Entity(region, false) {
        heightOffset = 0.0f;
        bbWidth = 0.5f;
        bbHeight = 0.5f;
        rendererId = 32;
        setPos(pos);
    }

    EntityType getEntityTypeId() const override { return kType; }

    // Hangs on the wall tile at `at`, facing direction 0 to 3.
    void hangAt(const TilePos& at, int32_t facing) {
        tilePos = at;
        direction = facing;
        setPos(Vec3(at.x + 0.5f, at.y + 0.5f, at.z + 0.5f));
    }
    // It fits and is supported where it hangs.
    virtual bool survives() { return true; }

    TilePos tilePos;
    // Never owned; null until one is chosen or loaded.
    const PaintingMotive* motive = nullptr;
    int32_t direction = 0;
};
