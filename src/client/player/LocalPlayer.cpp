#include "client/player/LocalPlayer.h"

#include "client/KubrinClient.h"
#include "client/input/KubrinInputHandler.h"
#include "client/input/MoveInputHandler.h"
#include "world/entity/EntityTypes.h"

#include <algorithm>
#include <vector>

namespace {

// The gameplay mapping under an open screen's, so that closing the screen
// lands on it and the stack does not grow.
void _switchGameplayMapping(KubrinClient* client, int32_t kind) {
    KubrinInputHandler* input = client != nullptr ? client->getInputHandler() : nullptr;
    if (input == nullptr) {
        return;
    }
    const bool underScreen = client->getScreen() != nullptr && input->getMappingStack().size() >= 2 &&
                             input->getMappingStack().back() == "screen";
    if (underScreen) {
        input->popInputMapping();
    }
    input->setGameplayInputMapping(kind);
    if (underScreen) {
        input->pushScreenInputMapping();
    }
}

} // namespace

LocalPlayer::~LocalPlayer() {
    _notifyRegionListeners();
}

void LocalPlayer::destroyRegion() {
    _notifyRegionListeners();
    Player::destroyRegion();
}

void LocalPlayer::addRegionListener(RegionListener& listener) {
    if (std::find(regionListeners.begin(), regionListeners.end(), &listener) == regionListeners.end()) {
        regionListeners.push_back(&listener);
    }
}

void LocalPlayer::removeRegionListener(RegionListener& listener) {
    std::erase(regionListeners, &listener);
}

void LocalPlayer::_notifyRegionListeners() {
    // Each forgets this player, so none unregisters during the walk.
    std::vector<RegionListener*> listeners = std::move(regionListeners);
    regionListeners.clear();
    for (RegionListener* listener : listeners) {
        listener->onRegionDestroyed();
    }
}

bool LocalPlayer::startRiding(Entity& vehicle) {
    const bool rides = Player::startRiding(vehicle);
    if (rides && vehicle.getEntityTypeId() == kEntityTypeBoat) {
        _switchGameplayMapping(client, KubrinInputHandler::kBoating);
    }
    return rides;
}

void LocalPlayer::stopRiding(bool exitOffset) {
    _switchGameplayMapping(client, KubrinInputHandler::kNormal);
    Player::stopRiding(exitOffset);
}

void LocalPlayer::aiStep() {
    KubrinInputHandler* input = client != nullptr ? client->getInputHandler() : nullptr;
    if (input != nullptr) {
        MoveInput& move = input->getMoveInput();
        if (client->getScreen() == nullptr) {
            input->updatePlayerState(*this);
            move.tick(*this);
        }
        const float scale = isUsingItem() ? 0.35f : 1.0f;
        strafeInput = move.xa * scale;
        forwardInput = move.ya * scale;
        jumping = move.jumping;
        setSneaking(move.sneaking);
        if (abilities.flying || abilities.noClip) {
            motion.y += (move.flyUp ? 0.15f : 0.0f) + (move.flyUpSlow ? 0.05f : 0.0f) -
                        (move.flyDown ? 0.15f : 0.0f) - (move.flyDownSlow ? 0.05f : 0.0f);
        }
    }
    Player::aiStep();
}
