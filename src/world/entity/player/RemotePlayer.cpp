/*
 * Keeps a client's copy of another player running on the chunks of the local player. The
 * constructor builds its tile source and registers for the end of the local region; after that
 * either the destructor or onRegionDestroyed cuts the link. region always points into tileSource
 * or is null, so the two are cleared together.
 */
#include "world/entity/player/RemotePlayer.h"

#include "world/item/Item.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

// The local player must have a level. Without a region or its chunk source this player is created
// with no region, and tickWorld then does nothing.
RemotePlayer::RemotePlayer(Player& localPlayer, PacketSender& sender, int32_t gameType,
                           const UUID& clientUUID)
    : Player(*localPlayer.level, sender, gameType, RakNet::UNASSIGNED_RAKNET_GUID, clientUUID),
      localPlayer(&localPlayer) {
    remoteInventory = true;
    Dimension* dimension = level->getDimension(localPlayer.getDimensionId());
    if (dimension != nullptr && localPlayer.region != nullptr && localPlayer.region->chunkSource != nullptr) {
        tileSource =
            std::make_unique<TileSource>(*level, *dimension, *localPlayer.region->chunkSource, false, false);
        region = tileSource.get();
        dimensionId = dimension->id;
    }
    if (auto* listeners = dynamic_cast<RegionListenerSet*>(&localPlayer)) {
        listeners->addRegionListener(*this);
    }
}

RemotePlayer::~RemotePlayer() {
    // Null after onRegionDestroyed, in which case there is no set left to unregister from.
    if (localPlayer != nullptr) {
        if (auto* listeners = dynamic_cast<RegionListenerSet*>(localPlayer)) {
            listeners->removeRegionListener(*this);
        }
    }
    region = nullptr;
    tileSource.reset();
}

void RemotePlayer::tick() {
    if (dimensionChangeState != kNoChange) {
        return;
    }
    Player::tick();
    if (getHealth() > 0) {
        deathTime = 0;
        dead = false;
    }
    // The flag is compared with the remembered usingItem, so an item use starts or stops only when
    // the flag changes.
    const bool flagged = entityData.getFlag(kDataFlags, kFlagUsingItem);
    if (!usingItem && flagged) {
        usingItem = true;
        ItemInstance* held = inventory.getItem(kHeldItemSlot);
        if (held != nullptr && !held->isNull() && held->item != nullptr) {
            // A copy, so that a later change to the held slot does not alter the item being passed
            // on.
            const ItemInstance copy = *held;
            startUsingItem(copy, copy.item->getMaxUseDuration());
        }
    } else if (usingItem && !flagged) {
        stopUsingItem();
        usingItem = false;
    }
    if (isUsingItem() && !itemInUse.isNull()) {
        --itemUseDuration;
    }
}

void RemotePlayer::aiStep() {
    updateAttackAnim();
    Player::aiStep();
}

int32_t RemotePlayer::tickWorld(uint64_t now) {
    (void)now;
    if (region != nullptr) {
        tickInRegion(*region);
    }
    return 0;
}

void RemotePlayer::onRegionDestroyed() {
    // Cleared first so that the destructor does not reach back to the local player.
    localPlayer = nullptr;
    region = nullptr;
    tileSource.reset();
    remove();
}
