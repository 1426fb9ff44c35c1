#include "network/PlayerMoveCheck.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Mth.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/Entity.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/player/Player.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/LiquidTile.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Where the host last took the player and where it has it may differ by
// rounding once the glide there has ended.
constexpr float kSamePlace = 0.01f;
// Boxes are taken this much smaller on every side: a client's collisions
// leave its box touching a tile, never in it, and floats round either way.
constexpr float kSkin = 0.05f;
// Ground this far under the feet still carries them.
constexpr float kGroundReach = 0.3f;
// Feet this close over a tile stand on it: a client lands them on it, to
// within its rounding.
constexpr float kOnTile = 0.01f;
constexpr float kGravity = 0.08f;
constexpr float kDrag = 0.98f;
constexpr int64_t kTickMs = 50;

bool _climbableOrClinging(TileSource& region, const AABB& box) {
    const int32_t x0 = Mth::floorToInt(box.min.x);
    const int32_t y0 = Mth::floorToInt(box.min.y);
    const int32_t z0 = Mth::floorToInt(box.min.z);
    const int32_t x1 = Mth::floorToInt(box.max.x);
    const int32_t y1 = Mth::floorToInt(box.max.y);
    const int32_t z1 = Mth::floorToInt(box.max.z);
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t z = z0; z <= z1; ++z) {
                const Tile* tile = Tile::tiles[region.getTile(x, y, z)];
                if (tile != nullptr && (tile == Tile::ladder || tile == Tile::vine || tile == Tile::web)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A player is in a liquid when its box, this much lower at its top and
// higher at its feet, is.
constexpr float kWaterInset = -0.4f;
// Sprinting takes more food than this.
constexpr float kSprintFood = 6.0f;

} // namespace

PlayerMoveCheck::Way PlayerMoveCheck::wayOf(Player& player, const AABB* box) {
    if (player.riding != nullptr) {
        return Way::Riding;
    }
    if (player.abilities.mayfly || player.abilities.flying || player.abilities.noClip) {
        return Way::Flying;
    }
    const bool inLiquid =
        box != nullptr && player.region != nullptr
            ? player.region->containsAnyLiquid(box->grow(Vec3(-0.001f, kWaterInset, -0.001f)))
            : player.isInWater() || player.isInLava();
    if (inLiquid) {
        return Way::Swimming;
    }
    if (player.isSneaking()) {
        return Way::Sneaking;
    }
    return player.isSprinting() && canSprint(player) ? Way::Sprinting : Way::Walking;
}

bool PlayerMoveCheck::canSprint(Player& player) {
    return player.getAttribute(Player::hungerAttribute).getCurrentValue() > kSprintFood ||
           player.abilities.mayfly;
}

double PlayerMoveCheck::blocksPerSecond(Player& player, Way way, bool airborne) {
    double rate = kWalkingPerSecond;
    switch (way) {
    case Way::Sneaking: rate = kSneakingPerSecond; break;
    case Way::Walking: rate = kWalkingPerSecond; break;
    case Way::Sprinting: rate = airborne ? kSprintJumpingPerSecond : kSprintingPerSecond; break;
    case Way::Swimming:
        rate = kSwimmingPerSecond;
        if (player.region != nullptr && LiquidTile::waterFlowsIn(*player.region, player.bb)) {
            rate += kCurrentPerSecond;
        }
        break;
    case Way::Flying: return kFlyingPerSecond;
    // Its vehicle's moves are checked, not its own.
    case Way::Riding: return kFlyingPerSecond;
    }
    if (const ActiveMobEffect* speed = player.getEffect(MobEffect::kSpeed)) {
        rate *= 1.0 + kSpeedPerLevel * static_cast<double>(speed->amplifier + 1);
    }
    if (player.region != nullptr) {
        const Vec3& pos = player.getPos();
        const TileID below = player.region->getTile(Mth::floorToInt(pos.x),
                                                    Mth::floorToInt(player.bb.min.y - 0.5f), Mth::floorToInt(pos.z));
        const Tile* tile = Tile::tiles[below];
        if (tile != nullptr && (tile == Tile::ice || tile == Tile::packedIce)) {
            rate *= kOnIce;
        }
    }
    return rate;
}

float PlayerMoveCheck::fallIn(int32_t ticks) {
    float speed = 0.0f;
    float fallen = 0.0f;
    for (int32_t i = 1; i < ticks; ++i) {
        speed = (speed + kGravity) * kDrag;
        fallen += speed;
    }
    return fallen;
}

void PlayerMoveCheck::_restartAt(const Player& player, int64_t nowMs) {
    started = true;
    at = player.getPos();
    atLift = 0.0f;
    carriedAt = at;
    standingY = at.y;
    airSinceMs = nowMs;
    airMoves = 0;
}

void PlayerMoveCheck::placedAt(const Player& player, int64_t nowMs) {
    _restartAt(player, nowMs);
    takenMs = nowMs;
    carried = true;
}

void PlayerMoveCheck::_refill(int64_t nowMs, double upPerSecond) {
    upBurst = upPerSecond * kBurstSeconds;
    if (!filled) {
        filled = true;
        refilledMs = nowMs;
        up = upBurst;
        fall = kFallPerSecond * kBurstSeconds;
        return;
    }
    const double seconds = static_cast<double>(std::max<int64_t>(nowMs - refilledMs, 0)) / 1000.0;
    up = std::min(upBurst, up + upPerSecond * seconds);
    fall = std::min(kFallPerSecond * kBurstSeconds, fall + kFallPerSecond * seconds);
    refilledMs = std::max(refilledMs, nowMs);
}

bool PlayerMoveCheck::_spendUpAndDown(const Vec3& from, const Vec3& to) {
    const double rise = std::max(to.y - from.y, 0.0f);
    const double drop = std::max(from.y - to.y, 0.0f);
    if (!(rise <= up) || !(drop <= fall)) {
        return false;
    }
    up -= rise;
    fall -= drop;
    return true;
}

PlayerMoveCheck::Footing PlayerMoveCheck::_footing(Player& player, const AABB& box) {
    Footing footing;
    if (player.region == nullptr) {
        footing.carried = true;
        return footing;
    }
    TileSource& region = *player.region;
    const AABB soles(box.min.x, box.min.y - kOnTile, box.min.z, box.max.x, box.min.y + kSkin, box.max.z);
    footing.grounded = !region.fetchCollisionShapes(player, soles, nullptr).empty();
    footing.held = region.containsAnyLiquid(box) ||
                   _climbableOrClinging(region, box.grow(Vec3(kSkin, kGroundReach, kSkin)));
    const AABB feet(box.min.x, box.min.y - kGroundReach, box.min.z, box.max.x, box.min.y + kSkin, box.max.z);
    footing.carried =
        footing.grounded || footing.held || !region.fetchCollisionShapes(player, feet, nullptr).empty();
    return footing;
}

float PlayerMoveCheck::_slideLift(Player& player, const AABB& box) {
    if (player.region == nullptr || player.abilities.noClip) {
        return 0.0f;
    }
    float top = box.min.y;
    for (const AABB& shape : player.region->fetchCollisionShapes(player, box.grow(-kSkin), nullptr)) {
        top = std::max(top, shape.max.y);
    }
    const float lift = top - box.min.y;
    if (!(lift > 0.0f) || lift > kMaxSlide) {
        return 0.0f;
    }
    const AABB lifted = box.move(Vec3(0.0f, lift, 0.0f));
    return player.region->fetchCollisionShapes(player, lifted.grow(-kSkin), nullptr).empty() ? lift : 0.0f;
}

bool PlayerMoveCheck::_survivalAllows(Player& player, const Vec3& to, const AABB& box, const Footing& footing,
                                      int64_t nowMs) {
    if (player.region == nullptr) {
        return true;
    }
    TileSource& region = *player.region;
    if (!player.abilities.noClip) {
        // Tiles it was already in (one placed on it, a tree grown into it)
        // do not hold it; new ones do.
        const AABB was = player.bb.move(at - player.getPos()).move(Vec3(0.0f, atLift, 0.0f));
        const std::vector<AABB> inside = region.fetchCollisionShapes(player, was.grow(-kSkin), nullptr);
        for (const AABB& shape : region.fetchCollisionShapes(player, box.grow(-kSkin), nullptr)) {
            if (std::find(inside.begin(), inside.end(), shape) == inside.end()) {
                return false;
            }
        }
    }
    if (player.abilities.mayfly) {
        return true;
    }
    if (footing.carried) {
        standingY = to.y;
        airSinceMs = nowMs;
        airMoves = 0;
        return true;
    }
    if (carried) {
        // The move that leaves the ground (a jump, a step off a ledge): its
        // time in the air starts now, however long it stood before, as its
        // client sends no moves while it stands still.
        airSinceMs = nowMs;
        airMoves = 0;
    }
    float rise = kMaxRise;
    int32_t jumpTicks = kJumpTicks;
    if (const ActiveMobEffect* boost = player.getEffect(MobEffect::kJumpBoost)) {
        rise += static_cast<float>(boost->amplifier + 1) * kRisePerJumpBoost;
        jumpTicks += (boost->amplifier + 1) * kTicksPerJumpBoost;
    }
    // In the air for at least as many ticks as moves came, or as the time
    // gives at half the game's pace once a stall's slack is spent: past a
    // jump's ticks it must be as low as a fall from its top would take it.
    const int64_t byTime = std::max<int64_t>(nowMs - airSinceMs - kAirSlackMs, 0) / (2 * kTickMs);
    const auto ticks = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(airMoves + 1, byTime), 100000));
    if (to.y - standingY > rise - fallIn(ticks - jumpTicks)) {
        return false;
    }
    ++airMoves;
    return true;
}

PlayerMoveCheck::Verdict PlayerMoveCheck::check(Player& player, const Vec3& to, int64_t nowMs) {
    if (!started || (player.interpolator.steps < 1 && player.getPos().distanceTo(at) > kSamePlace)) {
        _restartAt(player, nowMs);
    }
    if (awaitingReturn) {
        if (!(to.distanceTo(at) <= kReturnReach)) {
            return Verdict::Refused;
        }
        awaitingReturn = false;
    }
    const AABB moved = player.bb.move(to - player.getPos());
    const Way way = wayOf(player, &moved);
    _refill(nowMs, way == Way::Flying ? kFlyingPerSecond : kRisePerSecond);
    if (wasPushed) {
        wasPushed = false;
        standingY = std::max(standingY, at.y);
        airSinceMs = nowMs;
        airMoves = 0;
        along.push(kPushBlocks, nowMs);
        up = std::min(upBurst + kPushBlocks, up + kPushBlocks);
    }
    // The position is the eyes less the client's slide (sneaking, a step
    // up): the box stands that much higher.
    AABB box = moved;
    const float lift = _slideLift(player, box);
    box = box.move(Vec3(0.0f, lift, 0.0f));
    const Footing footing = _footing(player, box);
    const double upBefore = up;
    const double fallBefore = fall;
    const double flat = std::sqrt(static_cast<double>(to.x - at.x) * (to.x - at.x) +
                                  static_cast<double>(to.z - at.z) * (to.z - at.z));
    if (!_spendUpAndDown(at, to)) {
        return Verdict::Refused;
    }
    if (!along.spend(flat, blocksPerSecond(player, way, !footing.grounded), nowMs)) {
        up = upBefore;
        fall = fallBefore;
        return Verdict::Refused;
    }
    if (player.gameType == 0 && !_survivalAllows(player, to, box, footing, nowMs)) {
        along.giveBack();
        up = upBefore;
        fall = fallBefore;
        return Verdict::Refused;
    }
    previous = at;
    at = to;
    atLift = lift;
    takenMs = nowMs;
    grounded = footing.grounded;
    carried = footing.carried;
    held = footing.held;
    if (carried) {
        carriedAt = to;
    }
    return Verdict::Taken;
}

bool PlayerMoveCheck::putBack(int64_t nowMs) {
    if (nowMs - putBackMs < kPutBackSpacingMs) {
        return false;
    }
    putBackMs = nowMs;
    return true;
}
