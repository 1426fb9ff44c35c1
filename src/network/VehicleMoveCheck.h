#pragma once

#include "Core/Math/Vec3.h"
#include "network/MoveBudget.h"

#include <cstdint>

class AABB;
class Boat;
class TileSource;

// What the host takes of the moves a client makes of the boat its player
// steers (the one vehicle its driver's side moves; a minecart moves on the
// host alone), judged as the host would move that boat:
// - along the ground at its top speed on water, or on land, from a budget
//   with the latency slack of players' moves (MoveBudget);
// - through no tile: its box swept from where the move was last taken to
//   where it goes meets none that it was not in already (along the straight
//   line, or around one corner of it);
// - rising only to float: near the surface of the water it floats on, and
//   never more than kFloatAbove above it; on land, never;
// - in the air falling as its gravity takes it, after kAirTicks, counted as
//   a player's time in the air is.
// A refused move is not taken; the boat stays where the host has it, and its
// client should be put back there (putBack). Positions are the boat's own.
// Main thread only.
class VehicleMoveCheck {
public:
    // A boat rowed with both paddles at full strength: on still water
    // 0.0275 a tick against a drag of 0.9, on land against 0.35; a current
    // pushes it with 0.014 more.
    static constexpr double kBoatOnWaterPerSecond = 5.5;
    static constexpr double kBoatOnLandPerSecond = 0.85;
    static constexpr double kBoatCurrentPerSecond = 2.8;
    // Floating, its position bobs at most this far above the water's top;
    // it rises only within kFloatBelow under it.
    static constexpr float kFloatAbove = 0.4f;
    static constexpr float kFloatBelow = 1.5f;
    // What a move may rise or fall short where the rules say it may not.
    static constexpr float kRiseSlack = 0.1f;
    // Its gravity a tick, with no drag, and the ticks it may keep its height
    // on leaving the water or the ground (a wave throws it up a little).
    static constexpr float kGravity = 0.04f;
    static constexpr int32_t kAirTicks = 4;
    static constexpr int64_t kAirSlackMs = 1000;
    // A swept move may end this short of where it goes: less than the
    // skin its box is taken smaller by, so that no move ends in a tile.
    static constexpr float kWallSlack = 0.005f;
    // Between two corrections sent to one client.
    static constexpr int64_t kPutBackSpacingMs = 500;

    enum class Verdict {
        Taken,
        // Refused: the client should be put back.
        Refused,
    };

    // A move of `boat` to `to` at `nowMs`.
    Verdict check(Boat& boat, const Vec3& to, int64_t nowMs);
    // Where the move last taken put it (or where the host had it when this
    // check began with it).
    const Vec3& getPosition() const { return at; }
    // Whether a correction should go to the client now (not more than one
    // each kPutBackSpacingMs); counts it as sent.
    bool putBack(int64_t nowMs);
    // The fall of a boat from rest in `ticks` ticks.
    static float fallIn(int32_t ticks);

private:
    struct Surface {
        bool water = false;
        bool ground = false;
        bool current = false;
        // The top of the water it floats on (when `water`).
        float waterTop = 0.0f;
    };
    static Surface _surfaceOf(TileSource& region, Boat& boat, const AABB& box, const Vec3& pos);
    static double _perSecond(const Surface& surface);
    static bool _sweepClear(TileSource& region, Boat& boat, const AABB& from, const Vec3& d);
    void _restartAt(const Boat& boat, int64_t nowMs);
    bool _heightAllowed(const Surface& surface, const Vec3& to, int64_t nowMs);

    int64_t vehicleId = -1;
    Vec3 at;
    MoveBudget along;
    bool supported = true;
    float standingY = 0.0f;
    int64_t airSinceMs = 0;
    int32_t airMoves = 0;
    int64_t putBackMs = INT64_MIN / 2;
};
