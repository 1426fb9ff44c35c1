#pragma once

#include "world/entity/player/Player.h"

#include <memory>
#include <string>

// A player of a chosen name and connection in the overworld, the local one
// when asked.
class TestPlayer : public Player {
public:
    TestPlayer(Level& owner, std::string playerName, uint64_t guid, bool local = false)
        : Player(owner), local(local) {
        dimensionId = 0;
        name = std::move(playerName);
        this->owner = RakNet::RakNetGUID(guid);
        uuid = UUID(guid, guid);
    }

    static std::unique_ptr<TestPlayer> make(Level& owner, std::string playerName, uint64_t guid,
                                            bool local = false) {
        return std::make_unique<TestPlayer>(owner, std::move(playerName), guid, local);
    }

    bool isLocalPlayer() const override { return local; }
    void sendDirtyData() override { ++dirtySends; }

    // Lies down with a sleep timer already run to `timer`.
    void sleepFor(int32_t timer) {
        sleeping = true;
        sleepTimer = timer;
        sleepFade = true;
    }

    bool local;
    int32_t dirtySends = 0;
};
