#pragma once

#include "world/entity/Entity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

class TileSource;

// A boat; its riders turn with it.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives, its still-counter, its wood and its turning speed,
// and the strokes of its two paddles.
class Boat : public Entity {
public:
    static constexpr EntityType kType = 0x5A;

    explicit Boat(TileSource& region) : Entity(region, false) {
        riderRotationRelative = true;
        _initMovementTracking();
    }

    EntityType getEntityTypeId() const override { return kType; }

    static constexpr int32_t kStrokeTicks = 10;
    // One tick of paddle i (0 or 1) with its rowing button down now and
    // before: a fresh press 10 ticks or more after the last stroke began
    // starts one at full strength; a held paddle or a young stroke eases to
    // 0.55, a released one to 0. True while the paddle moves.
    bool paddle(int32_t i, bool pressed, bool wasPressed) {
        int32_t& ticks = paddleTicks[static_cast<size_t>(i & 1)];
        float& strength = paddleStrength[static_cast<size_t>(i & 1)];
        if (ticks != std::numeric_limits<int32_t>::max()) {
            ++ticks;
        }
        if (!pressed && ticks >= kStrokeTicks) {
            strength = std::max(strength - 0.1f, 0.0f);
            return strength > 0.0f;
        }
        if (pressed && !wasPressed && ticks >= kStrokeTicks) {
            strength = 1.0f;
            ticks = 0;
            return true;
        }
        strength = std::max(strength - 0.05f, 0.55f);
        return true;
    }

    // 20 after a tick that moved it more than 0.01, one less after each
    // still tick; below 0 it has stood still for more than 20 ticks. The
    // counting comes with the boat's own tick.
    int32_t stillTicks = 0;
    // 0 oak, 1 spruce, 2 birch, 3 jungle, 4 acacia, 5 dark oak.
    int32_t woodType = 0;
    float turnSpeed = 0.0f;
    // Paddle 0 and 1: the strength, 0 to 1, and the ticks since the stroke
    // began (the largest int32 never counts further).
    std::array<float, 2> paddleStrength{};
    std::array<int32_t, 2> paddleTicks{std::numeric_limits<int32_t>::max(),
                                       std::numeric_limits<int32_t>::max()};
    // The synchronised paddle phases (22 for paddle 0, 21 for paddle 1) as
    // they stood at the start of the tick, for the renderer.
    std::array<float, 2> paddlePhases{};

    // Synchronised: hurt time, hurt direction, damage, wood, paddle 1 and
    // paddle 0 phases.
    static constexpr uint8_t kDataHurtTime = 17;
    static constexpr uint8_t kDataHurtDir = 18;
    static constexpr uint8_t kDataDamage = 19;
    static constexpr uint8_t kDataWood = 20;
    static constexpr uint8_t kDataPaddle1 = 21;
    static constexpr uint8_t kDataPaddle0 = 22;
};
