#pragma once

#include "world/level/Level.h"

// The level of every world this device plays: a host Level that also
// skips the night when every player sleeps and handles difficulty changes.
// Main (user-interface) thread only.
class ServerLevel : public Level {
public:
    ServerLevel(SoundPlayer& soundPlayer, std::unique_ptr<LevelStorage> storage, const std::string& name,
                const LevelSettings& settings);
    ~ServerLevel() override;

    // Level::tick, the villages, then the morning when every player has slept
    // long enough.
    void tick() override;
    // Called by a player that lies down or gets up. When the last awake
    // player lies down, event 9800 goes out and every sleep timer starts
    // over.
    void updateSleepingPlayerList() override;
    // Monsters are allowed exactly off peaceful; the players are told. On
    // peaceful outside creative every indexed monster is removed at once.
    void setDifficulty(int32_t newDifficulty) override;

    // Every player sleeps with a timer of 100 or more, and all were asleep at
    // the last updateSleepingPlayerList.
    bool areAllPlayersAsleep() const;
    // The sleepers get up (restored on peaceful) and the weather stops.
    void wakeUpAllPlayers();

    bool allPlayersSleeping = false;
};
