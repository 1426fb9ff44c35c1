#pragma once

#include "Core/Math/Vec3.h"

#include <cstdint>

class Entity;
class Player;

// What the host takes of a remote player's moves, which its client makes.
// Distance is spent from an allowance that fills with time, not per
// packet: kBlocksPerSecond along the ground and upwards, kFallPerSecond
// downwards, each up to a burst that covers a stalled link delivering two
// seconds of moves at once. A survival player also may not move into tiles
// it was not already in, nor stay in the air: it rises at most a jump above
// where it last stood, and after kAirMs or kAirMoves in the air it must be
// falling. A move that breaks a rule is refused whole; the client is then
// put back where the host last took it (see putBack).
//
// Positions are the entity's own (a player's at its eyes). Main thread only.
class PlayerMoveCheck {
public:
    // Creative flight tops out at 21.7 blocks a second, a sprint at 5.6.
    static constexpr double kBlocksPerSecond = 25.0;
    // A fall tops out below 80 blocks a second.
    static constexpr double kFallPerSecond = 80.0;
    static constexpr double kBurstSeconds = 2.0;
    // A jump rises 1.25 blocks, and a level of jump boost some 0.65 more.
    static constexpr float kMaxRise = 2.0f;
    static constexpr float kRisePerJumpBoost = 0.75f;
    // A jump lasts some 12 ticks; a link's stall stretches it.
    static constexpr int64_t kAirMs = 2000;
    static constexpr int32_t kAirMoves = 30;
    // Between two corrections sent to one client.
    static constexpr int64_t kPutBackSpacingMs = 500;

    enum class Verdict {
        Taken,
        // Refused: the client should be put back.
        Refused,
    };

    // A move of `player` to `to` at `nowMs`; when taken, it is where the
    // player now is as far as this check goes.
    Verdict check(Player& player, const Vec3& to, int64_t nowMs);
    // A move of a vehicle that the player steers, from where the host has
    // it to `to`: spends the player's distance, nothing else.
    Verdict checkVehicle(const Entity& vehicle, const Vec3& to, int64_t nowMs);
    // The host pushed the player (a knock-back): its flight from here on is
    // not its own doing.
    void pushed() { wasPushed = true; }
    // Whether a correction should go to the client now (not more than one
    // each kPutBackSpacingMs); counts it as sent.
    bool putBack(int64_t nowMs);
    // Where the host last took the player.
    const Vec3& getPosition() const { return at; }
    // Whether a survival player's last move taken ended with its feet on a
    // tile: it lands then, whatever its client says, and a fall hurts.
    bool isOnGround() const { return grounded; }

private:
    // Starts again from where the host has the player: at its first move,
    // and when the host itself placed it since (a respawn, a dimension
    // change, a ride). The allowances go on as they were.
    void _restartAt(const Player& player, int64_t nowMs);
    void _refill(int64_t nowMs);
    bool _spend(const Vec3& from, const Vec3& to);
    // Whether the survival rules let `player` go from `at` to `to`.
    bool _survivalAllows(Player& player, const Vec3& to, int64_t nowMs);

    bool started = false;
    bool wasPushed = false;
    bool grounded = false;
    Vec3 at;
    bool filled = false;
    int64_t refilledMs = 0;
    double blocks = 0.0;
    double fall = 0.0;
    // Where the player last stood (or swam, or climbed), and since when it
    // has been in the air.
    float standingY = 0.0f;
    int64_t airSinceMs = 0;
    int32_t airMoves = 0;
    int64_t putBackMs = INT64_MIN / 2;
    // The vehicle last steered, and where it was last taken.
    int64_t vehicleId = -1;
    Vec3 vehicleAt;
};
