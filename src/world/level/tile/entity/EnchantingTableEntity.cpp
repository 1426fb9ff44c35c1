/*
 * Animates the book from the nearest player's position, one step per tick. Each tick first picks
 * targets for turn and page, then eases the shown values toward them, keeping the old ones in
 * oOpen, oRot and oFlip. Nothing here is saved.
 */
#include "world/level/tile/entity/EnchantingTableEntity.h"

#include "util/Random.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Brings an angle into [-pi, pi): 4.0 becomes about -2.28.
float wrapAngle(float angle) {
    while (angle >= kPi) {
        angle -= 2.0f * kPi;
    }
    while (angle < -kPi) {
        angle += 2.0f * kPi;
    }
    return angle;
}

} // namespace

EnchantingTableEntity::EnchantingTableEntity(const TilePos& pos) : TileEntity(kType, pos) {
    rendererId = 5;
}

void EnchantingTableEntity::tick(TileSource& region) {
    oOpen = open;
    oRot = rot;
    const float x = static_cast<float>(pos.x);
    const float y = static_cast<float>(pos.y);
    const float z = static_cast<float>(pos.z);
    const Player* player =
        region.level->getNearestPlayer(region.dimension->id, x + 0.5f, y + 0.5f, z + 0.5f, kPlayerRange);
    if (player != nullptr) {
        tRot = std::atan2(player->pos.z - (z + 0.5f), player->pos.x - (x + 0.5f));
        open += 0.1f;
        Random& random = Random::global();
        if (open < 0.5f || random.nextInt(40) == 0) {
            const float before = flipT;
            // The difference of two draws from 0..3 can be 0, so it is drawn again until the
            // target page really moves.
            do {
                const uint32_t a = random._genRandInt32();
                const uint32_t b = random._genRandInt32();
                flipT += static_cast<float>(static_cast<int32_t>(a & 3u) - static_cast<int32_t>(b & 3u));
            } while (flipT == before);
        }
    } else {
        tRot += 0.02f;
        open -= 0.1f;
    }
    rot = wrapAngle(rot);
    tRot = wrapAngle(tRot);
    // Wrapping the difference turns the book the short way: from 3.0 to -3.0 it steps about +0.11,
    // not -2.4.
    rot += wrapAngle(tRot - rot) * 0.4f;
    open = std::clamp(open, 0.0f, 1.0f);
    ++time;
    oFlip = flip;
    const float step = std::clamp((flipT - flip) * 0.4f, -0.2f, 0.2f);
    flipA += (step - flipA) * 0.9f;
    flip += flipA;
}
