#pragma once

#include "world/entity/player/Player.h"
#include "world/entity/player/RegionListener.h"

#include <cstdint>
#include <memory>

class TileSource;

// Another player as a client sees it, driven entirely by the host's
// packets. It loads no chunks: it looks through a tile source of its own
// over the chunks the client's own player loaded, and it is removed when
// that player's region goes. It plays the other player's item use from the
// synchronised flags, with the held item kept in inventory slot 9.
//
// Main (user-interface) thread only.
class RemotePlayer : public Player, public RegionListener {
public:
    static constexpr int32_t kHeldItemSlot = 9;
    static constexpr int32_t kUsingItemFlag = 0x10;

    // Over `localPlayer`'s level, dimension and chunks; it hears of the end
    // of the local player's region when that player keeps a listener set.
    // No owner GUID.
    RemotePlayer(Player& localPlayer, PacketSender& sender, int32_t gameType, const UUID& clientUUID);
    ~RemotePlayer() override;

    // Nothing during a dimension change; a revived player shows again; the
    // item use follows the flags.
    void tick() override;
    void aiStep() override;
    // It has no chunk view of its own.
    void prepareRegion(ChunkSource& parent) override { (void)parent; }
    void destroyRegion() override {}
    void discardViewArea() override {}
    // Adopts its region; no readiness of its own.
    int32_t tickWorld(uint64_t now) override;

    // The local player's region goes: so do this player's source and the
    // player.
    void onRegionDestroyed() override;

    Player* localPlayer; // not owned; null once its region went
    std::unique_ptr<TileSource> tileSource;
    bool usingItem = false;
};
