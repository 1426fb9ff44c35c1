#pragma once

#include "world/entity/player/Player.h"
#include "world/entity/player/RegionListener.h"

#include <cstdint>
#include <vector>

class KubrinClient;

// The player this client controls.
//
// Stand-in until the client core exists: a player that knows it is the
// local one, with the connection (the client's own GUID) and the UUID it
// joined with and the loading state that the progress screen follows; keeps
// the input's auto-jump flag and paddle presses, tells the client's input
// handler when it boards a boat or leaves its vehicle, and takes its movement
// from the input each step while no screen is open.
class LocalPlayer : public Player, public RegionListenerSet {
public:
    // `client` (may be null) hears of rides; it must outlive the player.
    LocalPlayer(Level& level, PacketSender& sender, int32_t gameType = 0, KubrinClient* client = nullptr,
                const RakNet::RakNetGUID& owner = RakNet::RakNetGUID(), const UUID& clientUUID = UUID())
        : Player(level, sender, gameType, owner, clientUUID), client(client) {}
    // The region listeners hear that the region goes.
    ~LocalPlayer() override;

    bool isLocalPlayer() const override { return true; }
    // The region listeners (the other players' copies) hear it first.
    void destroyRegion() override;
    void addRegionListener(RegionListener& listener) override;
    void removeRegionListener(RegionListener& listener) override;
    // The input's player state and movement tick (without a screen), then
    // the movement values into the mob's inputs, then the player's step.
    void aiStep() override;
    // A boat boarded switches the input to the boat's mapping.
    bool startRiding(Entity& vehicle) override;
    // The input goes back to walking (and the screen's mapping, with one).
    void stopRiding(bool exitOffset) override;

    // Bit 0 the left paddle, bit 1 the right one.
    void onInputPressed(int32_t index) { inputPresses |= 1u << (index & 1); }
    void onInputReleased(int32_t index) { inputPresses &= ~(1u << (index & 1)); }

    KubrinClient* client;
    // Holding forward in water or lava swims up.
    bool autoJump = false;
    uint32_t inputPresses = 0;

    // While a world loads or a game is joined: 0 locating the host, 1
    // building terrain, 2 building terrain after a dimension change, 3
    // waiting for the hosted-server service, 4 ready, 5 cannot connect.
    int32_t loadingState = 0;
    // The terrain building's progress, 0 to 1.
    float loadingProgress = 0.0f;
    // Not owned.
    std::vector<RegionListener*> regionListeners;

private:
    void _notifyRegionListeners();
};
