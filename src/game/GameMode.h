#pragma once

#include "Core/Math/TilePos.h"

#include <cstdint>

class Level;
class Player;
class PacketSender;
class SoundPlayer;
class Vibration;

// The rules by which the local player acts on the world: breaking tiles over
// time, building, using items, attacking. The running game session owns one;
// the host's network handler points at it. Main (user-interface) thread only.
//
// Stand-in until the game modes are built: the fields, the construction and
// the tick and the release of a used item; none of the player's other
// actions yet.
class GameMode {
public:
    // None of the four is owned; all must outlive the mode. `level` may be
    // null (a joined game before its world arrived).
    GameMode(PacketSender& packetSender, Level* level, SoundPlayer& soundPlayer, Vibration& vibration);
    virtual ~GameMode();
    GameMode(const GameMode&) = delete;
    GameMode& operator=(const GameMode&) = delete;

    // Once per game tick: the previous tick's progress is kept for the
    // crack picture.
    virtual void tick();
    // Ends the player's use of the item in use.
    virtual void releaseUsingItem(Player& player);

    float lastDestroyProgress = 0.0f;
    float destroyProgress = 0.0f;
    TilePos destroyingBlock{-1, -1, -1};
    PacketSender* packetSender;
    Level* level;
    Vibration* vibration;
    int32_t destroyTicks = 0;
    int32_t destroyDelay = 0;
    int32_t buildDelay = 0;
    SoundPlayer* soundPlayer;
};
