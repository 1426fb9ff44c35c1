#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"

#include <cstdint>

class Entity;

enum class HitResultType : int32_t {
    TILE = 0,
    ENTITY = 1,
    NO_HIT = 2,
};

// The result of a ray test. A miss (type NO_HIT) has every other field zero.
struct HitResult {
    HitResultType type = HitResultType::NO_HIT;
    // 0 -y, 1 +y, 2 -z, 3 +z, 4 -x, 5 +x; meaningless for a miss.
    int32_t face = 0;
    TilePos tile;
    Vec3 pos;
    Entity* entity = nullptr; // not owned; set only for entity hits
    bool flag = false;

    HitResult() = default;
    HitResult(const TilePos& tile, int32_t face, const Vec3& pos)
        : type(HitResultType::TILE), face(face), tile(tile), pos(pos) {}
    HitResult(Entity& entity, const Vec3& pos) : type(HitResultType::ENTITY), pos(pos), entity(&entity) {}

    bool isHit() const { return type != HitResultType::NO_HIT; }
    bool isTile() const { return type == HitResultType::TILE; }
};
