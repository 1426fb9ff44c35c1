// The client's side of the game actions: screens, the hot bar, drops,
// build intentions, the render distance, the spawn point and the day cycle.

#include "client/KubrinClient.h"

#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/gui/screens/ChatScreen.h"
#include "client/gui/screens/MobEffectsScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "client/particle/ParticleEngine.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/EntityRenderer.h"
#include "client/renderer/entity/ItemInHandRenderer.h"
#include "game/GameMode.h"
#include "game/GameSession.h"
#include "network/RakNetPacketSender.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/EntityPackets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kHotbarLinks = 9;
// The repeat guard of item use, and the ticks a touch miss blocks actions.
constexpr int32_t kUseRepeatMs = 200;
constexpr int32_t kMissTicks = 10;

bool _isLiquid(const Material& material) {
    return &material == Material::water || &material == Material::lava;
}
constexpr int32_t kDayLength = 153600;

// Truncated toward zero, inside the int32 range (0 for NaN).
int32_t _truncate(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int32_t>(std::clamp(value, -2147483648.0f, 2147483520.0f));
}

} // namespace

void KubrinClient::openChatScreen() {
    if (screen == nullptr && screenChooser != nullptr) {
        screenChooser->setScreenFunction(std::make_shared<ChatScreen>(false));
    }
}

void KubrinClient::openCommandScreen() {
    if (screen == nullptr && screenChooser != nullptr) {
        screenChooser->setScreenFunction(std::make_shared<ChatScreen>(true));
    }
}

void KubrinClient::openMobEffectsScreen() {
    if (screen != nullptr || screenChooser == nullptr || localPlayer == nullptr) {
        return;
    }
    const auto& effects = localPlayer->activeEffects;
    if (std::any_of(effects.begin(), effects.end(), [](const auto& effect) { return effect != nullptr; })) {
        screenChooser->setScreenFunction(std::make_shared<MobEffectsScreen>());
    }
}

void KubrinClient::selectHotbarSlot(int32_t n) {
    if (localPlayer == nullptr || (screen != nullptr && !screen->allowsHotbarSelection())) {
        return;
    }
    const int32_t slots = gui != nullptr ? gui->slotCount : kHotbarLinks;
    if (n >= 1 && n <= 10 && n <= slots) {
        localPlayer->inventory.selectedSlot = n - 1;
    }
}

void KubrinClient::scrollHotbar(int32_t delta) {
    if (localPlayer == nullptr || (screen != nullptr && !screen->allowsHotbarSelection())) {
        return;
    }
    const int32_t slots = gui != nullptr ? gui->slotCount : kHotbarLinks;
    if (slots <= 0) {
        return;
    }
    const int32_t selected = ((slots + localPlayer->inventory.selectedSlot + delta) % slots + slots) % slots;
    if (selected >= 0 && selected <= 9) {
        localPlayer->inventory.selectedSlot = selected;
    }
}

void KubrinClient::dropSelectedItem() {
    if (localPlayer == nullptr || localPlayer->gameType != 0) {
        return;
    }
    Inventory& inventory = localPlayer->inventory;
    if (inventory.getItem(inventory.selectedSlot) == nullptr) {
        return;
    }
    inventory.dropSlot(inventory.selectedSlot, false, false, false);
    if (Level* level = getLevel()) {
        level->playSound(*localPlayer, "random.pop", 0.3f, 1.0f);
    }
}

void KubrinClient::dropAllItems() {
    if (localPlayer == nullptr) {
        return;
    }
    Inventory& inventory = localPlayer->inventory;
    for (int32_t slot = kHotbarLinks; slot < inventory.getContainerSize(); ++slot) {
        if (inventory.getItem(slot) != nullptr) {
            inventory.dropSlot(slot, false, true, false);
        }
    }
}

bool KubrinClient::handleBuildAction(int32_t intention) {
    const auto now = static_cast<int32_t>(static_cast<int64_t>(getTimeS() * 1000.0));
    const bool ready = now - lastUseTime >= kUseRepeatMs;
    Level* level = getLevel();
    GameSession* session = getSession();
    GameMode* mode = session != nullptr ? session->getGameMode() : nullptr;
    Player* player = localPlayer;
    if (player == nullptr || level == nullptr || mode == nullptr || player->isUsingItem()) {
        return true;
    }
    HitResult& hit = level->hitResult;
    const bool touch = isTouchMode();
    if (ready && (intention & (8 | 4 | 2)) != 0 && (!touch || hit.isHit())) {
        player->swing();
    }
    const bool destroy = (intention & 6) != 0;
    const bool build = (intention & 0x21) != 0;
    switch (hit.type) {
    case HitResultType::NO_HIT:
        if (destroy && player->gameType == 0 && touch) {
            setMissTime(kMissTicks);
        }
        break;
    case HitResultType::ENTITY:
        if (hit.entity == nullptr) {
            break;
        }
        if ((intention & 8) != 0) {
            player->swing();
            InteractPacket packet(2, hit.entity->getOrCreateUniqueID());
            getPacketSender().send(packet);
            mode->attack(*player, *hit.entity);
            _setBuildActionIntention(8);
            return false;
        }
        if ((intention & 16) != 0 && ready) {
            InteractPacket packet(1, hit.entity->getOrCreateUniqueID());
            getPacketSender().send(packet);
            mode->interact(*player, *hit.entity);
        }
        break;
    case HitResultType::TILE: {
        TileSource* region = player->region;
        const TilePos& pos = hit.tile;
        if (destroy && !player->destroying) {
            // A flagged result (the tile under the feet while looking down
            // over an edge) is no target for a destroy.
            const TileID id = region != nullptr && !hit.flag ? region->getTile(pos) : 0;
            if (id == 0 || region == nullptr || _isLiquid(region->getMaterial(pos))) {
                return true;
            }
            level->extinguishFire(*region, pos.x, pos.y, pos.z, hit.face);
            mode->startDestroyBlock(*player, pos.x, pos.y, pos.z, hit.face);
            player->startDestroying();
        } else if (build) {
            mode->startBuildBlock(*player, pos.x, pos.y, pos.z, hit.face);
        }
        break;
    }
    }
    Inventory& inventory = player->inventory;
    ItemInstance* carried = inventory.getItem(inventory.selectedSlot);
    if ((intention & 16) != 0 && ready && carried != nullptr && !player->isUsingItem()) {
        lastUseTime = now;
        if (mode->useItem(*player, *carried)) {
            // The hand drops again; without a dispatcher nothing is drawn.
            if (EntityRenderDispatcher* entities = EntityRenderer::entityRenderDispatcher) {
                if (ItemInHandRenderer* hand = entities->itemInHandRenderer.get()) {
                    hand->height = 0.0f;
                }
            }
        }
        if (carried->count == 0) {
            inventory.clearSlot(inventory.selectedSlot);
        }
        if (player->isUsingItem()) {
            _setBuildActionIntention(16);
            return false;
        }
    }
    return true;
}

void KubrinClient::_tickBuildActions() {
    Player* player = localPlayer;
    if (player == nullptr || player->isSleeping() || getMissTime() > 0) {
        return;
    }
    if (buildActionIntention.has_value() && (*buildActionIntention & 3) == 0) {
        (void)handleBuildAction(*buildActionIntention);
    }
    Level* level = getLevel();
    GameSession* session = getSession();
    GameMode* mode = session != nullptr ? session->getGameMode() : nullptr;
    if (level == nullptr || mode == nullptr || localPlayer == nullptr) {
        return;
    }
    const int32_t intention = buildActionIntention.value_or(0);
    const bool destroying = (intention & 6) != 0;
    const bool building = (intention & 0x21) != 0;
    const ItemInstance* carried = player->getCarriedItem();
    const int32_t animation =
        carried != nullptr && carried->item != nullptr ? carried->item->getUseAnimation() : 0;
    const HitResult& hit = level->hitResult;
    TileSource* region = player->region;
    const bool gamePad = getInputMode() == InputMode::GamePad;
    if (destroying || (building && animation != 1 && animation != 2)) {
        if (gamePad) {
            player->swing();
        }
        if (destroying) {
            if (hit.isTile() && !hit.flag && region != nullptr && !_isLiquid(region->getMaterial(hit.tile))) {
                mode->continueDestroyBlock(*player, hit.tile.x, hit.tile.y, hit.tile.z, hit.face);
                if (ParticleEngine* particles = getParticleEngine()) {
                    particles->crack(*player, hit.tile, hit.face);
                }
                player->startDestroying();
            } else if (!gamePad) {
                mode->stopDestroyBlock(*player);
                player->stopDestroying();
            }
            return;
        }
    }
    if (player->destroying) {
        player->stopDestroying();
        mode->stopDestroyBlock(*player);
    } else if (hit.isTile() && !hit.flag && building) {
        mode->continueBuildBlock(*player, hit.tile.x, hit.tile.y, hit.tile.z, hit.face);
    } else {
        mode->stopBuildBlock();
    }
}

void KubrinClient::startBuildAction(int32_t first, int32_t held) {
    _setBuildActionIntention(first);
    if (handleBuildAction(first)) {
        _setBuildActionIntention(held);
    }
}

void KubrinClient::destroyOrInteract() {
    bool keep = false;
    if (inputHandler != nullptr && inputHandler->isMoving() && localPlayer != nullptr) {
        const ItemInstance* carried = localPlayer->getCarriedItem();
        const Item* item = carried != nullptr ? carried->item : nullptr;
        keep = item != nullptr && (item == Item::bow || item->isFood());
    }
    startBuildAction(keep ? 0 : 20, keep ? 0 : 18);
}

void KubrinClient::stopBuildAction() {
    if (localPlayer != nullptr && localPlayer->isUsingItem()) {
        GameSession* session = getSession();
        if (GameMode* mode = session != nullptr ? session->getGameMode() : nullptr) {
            mode->releaseUsingItem(*localPlayer);
        }
    }
    buildActionIntention.reset();
}

void KubrinClient::decreaseRenderDistance() {
    if (options == nullptr) {
        return;
    }
    const std::vector<int32_t> values = options->getValueList(&Options::Option::renderDistance);
    const int32_t current = options->getIntValue(&Options::Option::renderDistance);
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        if (*it < current) {
            options->setInt(&Options::Option::renderDistance, *it);
            return;
        }
    }
}

void KubrinClient::increaseRenderDistance() {
    if (options == nullptr) {
        return;
    }
    const std::vector<int32_t> values = options->getValueList(&Options::Option::renderDistance);
    const int32_t current = options->getIntValue(&Options::Option::renderDistance);
    for (const int32_t value : values) {
        if (value > current) {
            options->setInt(&Options::Option::renderDistance, value);
            return;
        }
    }
}

void KubrinClient::setSpawnAtPlayer() {
    if (localPlayer == nullptr) {
        return;
    }
    SetSpawnPositionPacket packet(spawnPointBelow(localPlayer->pos));
    getPacketSender().send(packet);
}

TilePos KubrinClient::spawnPointBelow(const Vec3& position) {
    return TilePos(_truncate(position.x), _truncate(position.y) - 1, _truncate(position.z));
}

void KubrinClient::toggleDayCycle() {
    Level* level = getLevel();
    if (level == nullptr) {
        return;
    }
    int32_t& stopTime = level->getLevelData().dayCycleStopTime;
    if (stopTime < 0) {
        stopTime = level->getTime();
    } else {
        const int32_t resumeAt = stopTime % kDayLength;
        stopTime = -1;
        level->setTime(resumeAt);
    }
    level->sendTime(level->getTime());
}
