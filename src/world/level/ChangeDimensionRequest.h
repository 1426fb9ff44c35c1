#pragma once

#include "Core/Math/Vec3.h"

#include <cstdint>

class Player;

// What the game does around a player's change of dimension (the game object
// implements it).
class DimensionChangeHooks {
public:
    virtual ~DimensionChangeHooks() = default;
    virtual void onPlayerLeftDimension(Player& player) = 0;
    virtual void onPlayerEnteredDimension(Player& player) = 0;
};

// One pending change of dimension of a player; the level owns it until it is
// done.
struct ChangeDimensionRequest {
    enum State : int32_t {
        Leaving = 0,    // not begun
        Arriving = 1,   // waiting for the destination area
        Respawning = 2, // waiting for the client's respawn
    };

    // Through a portal: the portals decide the arrival point.
    static ChangeDimensionRequest throughPortal(int32_t from, int32_t to) {
        return {Leaving, nullptr, from, to, Vec3(), true, true, false};
    }
    // Respawning in another dimension than the current one.
    static ChangeDimensionRequest forRespawn(int32_t from, int32_t to, const Vec3& position) {
        return {Leaving, nullptr, from, to, position, false, true, true};
    }

    int32_t state = Leaving;
    // Told when the player leaves and enters; may be null. Not owned.
    DimensionChangeHooks* game = nullptr;
    int32_t from = 0;
    int32_t to = 0;
    // The arrival position (unused while usePortal is set).
    Vec3 position;
    bool usePortal = false;
    // The host tells the player's client.
    bool sendPacket = false;
    // The change ends with a respawn.
    bool respawn = false;
};
