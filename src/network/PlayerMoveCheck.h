#pragma once

#include "Core/Math/Vec3.h"
#include "network/MoveBudget.h"

#include <cstdint>

class AABB;
class Entity;
class Player;

// What the host takes of a remote player's moves, which its client makes.
// Distance along the ground is spent from a budget at the honest top speed
// of the player's way of moving (MoveBudget: sneaking, walking, sprinting
// with its jumps, swimming, flying), so that a speed kept up above it is put
// back within two seconds. Upwards and downwards it is spent from
// allowances that fill at kRisePerSecond and kFallPerSecond, each up to a
// burst of kBurstSeconds of it. A survival player also may not move into
// tiles it was not already in, nor stay in the air: it rises at most a jump
// above where it last stood, and once in the air it must come down as fast
// as a fall does, after a jump's time and with room for moves it skipped. A
// move that breaks a rule is refused whole; the client is then put back (see
// putBack).
//
// The check also keeps the host's own view of the player's footing from the
// moves it takes: whether its feet are on a tile, whether anything carries
// it (ground just below, a liquid, a ladder, a vine or a web), and where it
// last was carried.
//
// Positions are the entity's own (a player's at its eyes). Main thread only.
class PlayerMoveCheck {
public:
    enum class Way { Sneaking, Walking, Sprinting, Swimming, Flying, Riding };
    // The game's top speeds along the ground, in blocks a second, as its
    // physics gives them on level ground: sneaking (walking's input at 0.3),
    // walking, sprinting on the ground and in the air (a run of
    // sprint-jumps, whose speed a landing keeps), swimming in still water,
    // and creative flight, sprinting. A vehicle's are the vehicle's own
    // (VehicleMoveCheck).
    static constexpr double kSneakingPerSecond = 1.32;
    static constexpr double kWalkingPerSecond = 4.33;
    static constexpr double kSprintingPerSecond = 5.63;
    static constexpr double kSprintJumpingPerSecond = 7.3;
    static constexpr double kSwimmingPerSecond = 2.0;
    static constexpr double kFlyingPerSecond = 21.9;
    // A current adds this much to a swim.
    static constexpr double kCurrentPerSecond = 1.4;
    // Each level of the speed effect adds a fifth; ice lets a run slide on.
    static constexpr double kSpeedPerLevel = 0.2;
    static constexpr double kOnIce = 2.5;
    // Upwards: jumps, ladders, water, steps (creative flight climbs at the
    // flying speed).
    static constexpr double kRisePerSecond = 10.0;
    // A fall tops out below 80 blocks a second.
    static constexpr double kFallPerSecond = 80.0;
    static constexpr double kBurstSeconds = 2.0;
    // A push by the host (a knock-back) carries the player this much further.
    static constexpr double kPushBlocks = 6.0;
    // A jump rises 1.25 blocks, and a level of jump boost some 0.65 more.
    static constexpr float kMaxRise = 2.0f;
    static constexpr float kRisePerJumpBoost = 0.75f;
    // A jump's ticks in the air, and those of a level of jump boost, before
    // the player must fall; the ticks are counted by the moves (one a tick
    // at most), or by the time at half the game's pace after kAirSlackMs,
    // whichever counts more, from the move that left the ground.
    static constexpr int32_t kJumpTicks = 12;
    static constexpr int32_t kTicksPerJumpBoost = 4;
    static constexpr int64_t kAirSlackMs = 1000;
    // A client's position is its eyes less its slide: 0.2 while it sneaks,
    // half a block more just after a step up, fading.
    static constexpr float kMaxSlide = 0.75f;
    // A client put back is taken again from this near the place.
    static constexpr float kReturnReach = 0.75f;
    // Between two corrections sent to one client.
    static constexpr int64_t kPutBackSpacingMs = 500;

    enum class Verdict {
        Taken,
        // Refused: the client should be put back.
        Refused,
    };

    // The way `player` moves now, as far as the host knows: in a liquid
    // when its box (the host's, or `box`) is; sprinting only with the food
    // for it (canSprint).
    static Way wayOf(Player& player, const AABB* box = nullptr);
    // Whether the player has what sprinting takes: more than 6 food, or the
    // ability to fly.
    static bool canSprint(Player& player);
    // Its speed along the ground for `way` (sprinting `airborne`, or on
    // the ground), its effects and what it stands on counted.
    static double blocksPerSecond(Player& player, Way way, bool airborne = true);
    // The distance a fall from rest covers in `ticks` ticks.
    static float fallIn(int32_t ticks);

    // A move of `player` to `to` at `nowMs`; when taken, it is where the
    // player now is as far as this check goes.
    Verdict check(Player& player, const Vec3& to, int64_t nowMs);
    // The host pushed the player (a knock-back): its flight from here on is
    // not its own doing.
    void pushed() { wasPushed = true; }
    // Whether a correction should go to the client now (not more than one
    // each kPutBackSpacingMs); counts it as sent.
    bool putBack(int64_t nowMs);
    // Where the host last took the player.
    const Vec3& getPosition() const { return at; }
    // Where the host last took it with something carrying it: where a
    // refused player is put back.
    const Vec3& getLastCarried() const { return carriedAt; }
    // Whether the last move taken ended with the player's feet on a tile.
    bool isOnGround() const { return grounded; }
    // Whether anything carried the player at the end of the last move taken
    // (the ground just below its feet, a liquid, a ladder, a vine, a web).
    bool isCarried() const { return carried; }
    // Whether the last move taken ended in a liquid or on a ladder, vine or
    // web, which break a fall.
    bool isHeld() const { return held; }
    // Whether any move was taken yet.
    bool hasStarted() const { return started; }
    // Where the move last taken came from, and when it was taken.
    const Vec3& getPrevious() const { return previous; }
    int64_t getTakenMs() const { return takenMs; }
    // The host put the player back itself: moves are refused until one
    // comes from near that place, as its client's will once it hears of it.
    void awaitReturn() { awaitingReturn = true; }
    // The host placed the player itself (it brought it down, or put it
    // back): the check goes on from there.
    void placedAt(const Player& player, int64_t nowMs);

private:
    struct Footing {
        bool grounded = false;
        bool carried = false;
        bool held = false;
    };
    static Footing _footing(Player& player, const AABB& box);
    // Starts again from where the host has the player: at its first move,
    // and when the host itself placed it since (a respawn, a dimension
    // change, a ride). The allowances go on as they were.
    void _restartAt(const Player& player, int64_t nowMs);
    void _refill(int64_t nowMs, double upPerSecond);
    bool _spendUpAndDown(const Vec3& from, const Vec3& to);
    // How far the box a position gives stands in tiles below it that the
    // client's slide (kMaxSlide at most) would lift it out of; 0 for none.
    static float _slideLift(Player& player, const AABB& box);
    // Whether the survival rules let `player` go from `at` to `to`, its box
    // there being `box`.
    bool _survivalAllows(Player& player, const Vec3& to, const AABB& box, const Footing& footing, int64_t nowMs);

    bool started = false;
    bool wasPushed = false;
    bool awaitingReturn = false;
    Vec3 previous;
    int64_t takenMs = 0;
    bool grounded = false;
    bool carried = true;
    bool held = false;
    Vec3 at;
    // The slide the box at `at` was lifted by.
    float atLift = 0.0f;
    Vec3 carriedAt;
    MoveBudget along;
    bool filled = false;
    int64_t refilledMs = 0;
    double up = 0.0;
    double fall = 0.0;
    double upBurst = 0.0;
    // Where the player last stood (or swam, or climbed), and since when it
    // has been in the air.
    float standingY = 0.0f;
    int64_t airSinceMs = 0;
    int32_t airMoves = 0;
    int64_t putBackMs = INT64_MIN / 2;
};
