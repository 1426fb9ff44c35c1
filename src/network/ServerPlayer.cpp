/*
 * Runs a joined player on the host and sends its client what that client cannot work out alone.
 * Each world tick may start the player, once its surroundings are ready; after that, tick finishes
 * item uses, keeps the open menu in step and sends corrections. Moves come in from the network
 * handler, which passes each one it has taken to tookMove. That adds up the fall in fallDistance
 * and lastDrop, and landAt turns the sum into damage. The handler also uses groundBelow and landAt
 * to bring down a player whose client has gone silent in the air.
 */
#include "network/ServerPlayer.h"

#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include "Core/Math/AABB.h"
#include "game/SkinInfoFactory.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/item/ContainerMenus.h"
#include "world/item/container/Container.h"
#include "world/level/ChangeDimensionRequest.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <algorithm>
#include <utility>

namespace {

// A fall's next tick: its speed gains gravity and loses drag; floats round.
constexpr float kFallGravity = 0.08f;
constexpr float kFallDrag = 0.98f;
// Slack on the predicted landing step, so that float error alone does not count as a fall.
constexpr float kFallRounding = 0.01f;

} // namespace

ServerPlayer::ServerPlayer(Level& level, PacketSender& sender, int32_t gameType,
                           const RakNet::RakNetGUID& owner, JoinedCallback joined,
                           std::unique_ptr<SkinInfoData> skinInfo, const UUID& clientUUID)
    : Player(level, sender, gameType, owner, clientUUID), joined(std::move(joined)),
      skinInfo(std::move(skinInfo)) {
    viewRadius = kViewRadius;
    // tookMove adds up the fall from the moves themselves; adding it during interpolation too
    // would count it twice.
    interpolator.addsFall = false;
}

ServerPlayer::~ServerPlayer() {
    // The menu has this player as its listener, so it goes while the overrides of this class can
    // still be called. After this body, virtual calls would reach the base class instead.
    containerMenu.reset();
}

int32_t ServerPlayer::tickWorld(uint64_t now) {
    const int32_t readiness = Player::tickWorld(now);
    startIfReady(readiness);
    return readiness;
}

void ServerPlayer::startIfReady(int32_t readiness) {
    // Passes once, since waitingToStart is cleared below. Readiness must exceed kStartReadiness; a
    // value equal to it still waits.
    if (waitingToStart && readiness > kStartReadiness && positioned) {
        if (joined) {
            joined(*this);
        }
        waitingToStart = false;
        ready = true;
        // The view it was saved with outlasts the respawn's levelling, and
        // its client, which makes its player anew, hears of it.
        const float yaw = yRot;
        const float pitch = xRot;
        respawn();
        setRot(yaw, pitch);
        PlayStatusPacket spawned(PlayStatusPacket::PlayerSpawn);
        packetSender->sendTo(owner, spawned);
        MovePlayerPacket view;
        view.id = getOrCreateUniqueID();
        view.pos = getPos();
        view.yRot = yRot;
        view.headYaw = yRot;
        view.xRot = xRot;
        view.mode = MovePlayerPacket::Reset;
        view.onGround = onGround;
        packetSender->sendTo(owner, view);
        // The others heard of the player where it was made or saved, before
        // the host placed it: they see it where it starts, before its client
        // moves it.
        if (region != nullptr && region->dimension != nullptr) {
            MovePlayerPacket seen;
            seen.id = getOrCreateUniqueID();
            seen.pos = getPos();
            seen.yRot = yRot;
            seen.headYaw = yHeadRot;
            seen.xRot = xRot;
            seen.onGround = onGround;
            // The owner is left out because it has just had its own position as a Reset.
            region->dimension->sendPacketForDimension(seen, this);
        }
    }
}

void ServerPlayer::tick() {
    // During a dimension change the whole tick is skipped, so item use, menu and corrections stand
    // still until it is over.
    if (dimensionChangeState != kNoChange) {
        return;
    }
    Player::tick();
    if (isUsingItem() && !itemInUse.isNull()) {
        // Reaching zero does not finish the use here: that also takes a request from askUseDone.
        // The count may therefore run below zero, which is why the tests for it use <= 0.
        --itemUseDuration;
    }
    // A sprint stops once the food for it is gone.
    if (isSprinting() && !PlayerMoveCheck::canSprint(*this)) {
        setSprinting(false);
    }
    if (!isUsingItem()) {
        // Drops a request left from a use that has ended, or it would finish the next item as soon
        // as its time ran out.
        useDoneAsked = false;
    } else if (useDoneAsked && itemUseDuration <= 0) {
        _completeUse();
    }
    checkMenuStillValid();
    // Tested after the validity check, so that a menu closed by that check is not broadcast.
    if (containerMenu != nullptr) {
        containerMenu->broadcastChanges();
    }
    if (!isAlive()) {
        // What its hands held falls with the rest.
        giveBackLoose(true);
    }
    sendCorrections();
    pushEntities();
    // Landings are dealt with as the moves come (tookMove).
    wasOnGround = onGround;
}

// Finishes the use at once if its time is up, and otherwise leaves the request for tick. Asked
// with 2 ticks left, it is completed in the tick that brings itemUseDuration to 0.
void ServerPlayer::askUseDone() {
    if (!isUsingItem()) {
        return;
    }
    useDoneAsked = true;
    if (itemUseDuration <= 0) {
        _completeUse();
    }
}

// The request is cleared first, so one request completes one use. The event then goes to the
// remote players in the same dimension, the user's own client included.
void ServerPlayer::_completeUse() {
    useDoneAsked = false;
    completeUsingItem();
    EntityEventPacket used(getOrCreateUniqueID(), kEventItemUsed);
    for (const std::unique_ptr<Player>& player : level->players) {
        // The host's own player shares this level: it saw the use done.
        if (player->getDimensionId() == getDimensionId() && !player->isLocalPlayer() && !player->removed) {
            packetSender->sendTo(player->owner, used);
        }
    }
}

// The level is handed a request from the current dimension to the given one; nothing is switched
// here. The portal cooldown is set beforehand, so it already holds when the level gets the
// request.
void ServerPlayer::changeDimension(int32_t dimension) {
    portalCooldown = kTripPortalCooldown;
    level->requestPlayerChangeDimension(
        *this, std::make_unique<ChangeDimensionRequest>(
                   ChangeDimensionRequest::throughPortal(getDimensionId(), dimension)));
}

void ServerPlayer::knockback(Entity* attacker, int32_t damage, float dx, float dz) {
    Mob::knockback(attacker, damage, dx, dz);
    // The push will show in the client's next moves, so the move check that judges them has to
    // know of it.
    moves.pushed();
    // The client moves the player, so it must hear of the push.
    if (Dimension* dimension = level->getDimension(getDimensionId())) {
        dimension->queueEntityMotion(*this);
    }
}

void ServerPlayer::aiStep() {
    updateAttackAnim();
    Player::aiStep();
}

void ServerPlayer::hurtArmor(int32_t damage) {
    Mob::hurtArmor(damage);
    HurtArmorPacket packet(damage);
    packetSender->sendTo(owner, packet);
}

void ServerPlayer::onEffectAdded(const ActiveMobEffect& effect) {
    Mob::onEffectAdded(effect);
    MobEffectPacket packet(getOrCreateUniqueID(), MobEffectPacket::kAdded, static_cast<uint8_t>(effect.id),
                           static_cast<uint8_t>(effect.amplifier), effect.showParticles, effect.duration);
    // Goes out by send, not to the owner alone, so the unique id has to say whose effect it is.
    // The other two effect hooks do the same.
    packetSender->send(packet);
}

void ServerPlayer::onEffectUpdated(const ActiveMobEffect& effect) {
    Mob::onEffectUpdated(effect);
    MobEffectPacket packet(getOrCreateUniqueID(), MobEffectPacket::kChanged, static_cast<uint8_t>(effect.id),
                           static_cast<uint8_t>(effect.amplifier), effect.showParticles, effect.duration);
    packetSender->send(packet);
}

void ServerPlayer::onEffectRemoved(const ActiveMobEffect& effect) {
    Mob::onEffectRemoved(effect);
    MobEffectPacket packet(getOrCreateUniqueID(), MobEffectPacket::kRemoved, static_cast<uint8_t>(effect.id),
                           0, false, 0);
    packetSender->send(packet);
}

void ServerPlayer::_open(std::unique_ptr<BaseContainerMenu> menu, int16_t size, const TilePos& pos) {
    // Ids wrap to 1, not 0: the one after kContainerIdLimit - 1 is 1.
    containerCounter = containerCounter + 1 == kContainerIdLimit ? 1 : containerCounter + 1;
    ContainerOpenPacket packet;
    packet.containerId = static_cast<uint8_t>(containerCounter);
    packet.type = menu->type;
    packet.size = size;
    packet.pos = pos;
    // Sent before the listener is set, so the client knows the container before any slot or data
    // packet for it. The menu's type is read above because the pointer is moved away below.
    packetSender->sendTo(owner, packet);
    containerMenu = std::move(menu);
    menuPos = pos;
    menuHasPos = true;
    // Must come before setListener: the packets sent from the listener calls take their container
    // id from the menu.
    containerMenu->containerId = containerCounter;
    containerMenu->setListener(this);
}

void ServerPlayer::openContainer(ChestTileEntity& chest) {
    _open(std::make_unique<ChestMenu>(*this, chest), static_cast<int16_t>(chest.getContainerSize()),
          chest.pos);
}

void ServerPlayer::openFurnace(FurnaceTileEntity& furnace) {
    _open(std::make_unique<FurnaceMenu>(*this, furnace), static_cast<int16_t>(furnace.getContainerSize()),
          furnace.pos);
}

void ServerPlayer::openBrewingStand(BrewingStandTileEntity& brewingStand) {
    _open(std::make_unique<BrewingStandMenu>(*this, brewingStand),
          static_cast<int16_t>(brewingStand.getContainerSize()), brewingStand.pos);
}

void ServerPlayer::openAnvil(const TilePos& pos) {
    // An anvil has no tile entity here to ask for a size, so the slot count comes from the menu
    // class.
    _open(std::make_unique<AnvilMenu>(*this, pos), AnvilMenu::kSlots, pos);
}

void ServerPlayer::closeContainer() {
    if (containerMenu == nullptr) {
        return;
    }
    // Built before the reset, as the id is read from the menu.
    ContainerClosePacket packet(static_cast<uint8_t>(containerMenu->containerId));
    packetSender->sendTo(owner, packet);
    containerMenu.reset();
    menuHasPos = false;
}

void ServerPlayer::refreshContainer(BaseContainerMenu& menu, const std::vector<ItemInstance>& items) {
    (void)items;
    // The whole content is read afresh from the menu, not from the list passed in.
    ContainerSetContentPacket packet(static_cast<uint8_t>(menu.containerId), menu.getItems(), 0);
    packetSender->sendTo(owner, packet);
}

void ServerPlayer::slotChanged(BaseContainerMenu& menu, int32_t slot, const ItemInstance& item, bool unsent) {
    if (unsent) {
        return;
    }
    ContainerSetSlotPacket packet(static_cast<uint8_t>(menu.containerId), static_cast<int16_t>(slot), item);
    packetSender->sendTo(owner, packet);
}

void ServerPlayer::setContainerData(BaseContainerMenu& menu, int32_t property, int32_t value) {
    ContainerSetDataPacket packet(static_cast<uint8_t>(menu.containerId), static_cast<int16_t>(property),
                                  static_cast<int16_t>(value));
    packetSender->sendTo(owner, packet);
}

void ServerPlayer::displayClientMessage(const std::string& key) {
    displayClientMessage(key, {});
}

void ServerPlayer::displayClientMessage(const std::string& key, const std::vector<std::string>& parameters) {
    TextPacket packet = TextPacket::createTranslated(key, parameters);
    packetSender->sendTo(owner, packet);
}

void ServerPlayer::stopSleeping(bool forceful, bool updateLevel) {
    // Asked before the base call ends the sleep; afterwards the client would not be told to wake.
    if (isSleeping()) {
        AnimatePacket packet(AnimatePacket::kWakeUp, getOrCreateUniqueID());
        packetSender->sendTo(owner, packet);
    }
    Player::stopSleeping(forceful, updateLevel);
}

void ServerPlayer::changeGameType(int32_t type) {
    // Compared before the new type is set below. Setting the same type again still runs
    // setPlayerGameType but sends nothing.
    if (type != gameType) {
        SetPlayerGameTypePacket packet(type);
        packetSender->sendTo(owner, packet);
    }
    setPlayerGameType(type);
}

// Expects a move the check has already taken, since the ground state is read from that check.
// Going up counts as a drop of 0, so climbing never shortens a fall.
void ServerPlayer::tookMove(const Vec3& from, const Vec3& to) {
    const float drop = std::max(from.y - to.y, 0.0f);
    onGround = moves.isOnGround();
    // Riding, flying or being held wipes the fall so far, and returning here means no landing
    // damage for it.
    if (riding != nullptr || abilities.flying || moves.isHeld()) {
        fallDistance = 0.0f;
        lastDrop = 0.0f;
        return;
    }
    if (!onGround) {
        fallDistance += drop;
        // Kept to predict how far the next step, which may be the landing, could have gone.
        lastDrop = drop;
        return;
    }
    // A local player's landing step is clipped to the ground and left out of
    // its fall; so is this one's, as far as that step could have gone.
    const float step = (lastDrop + kFallGravity) * kFallDrag + kFallRounding;
    // After a drop of 0.5, the landing step may be (0.5 + 0.08) * 0.98 + 0.01 = 0.5784. A landing
    // drop of 0.9 then adds 0.3216, and one of 0.55 adds nothing.
    fallDistance += std::max(drop - step, 0.0f);
    lastDrop = 0.0f;
    // Walking on level ground leaves the sum at 0, so no landing is dealt with.
    if (fallDistance > 0.0f) {
        landAt(to);
    }
}

// Deals the damage of the fall gathered in fallDistance, which the caller must have filled, and
// then clears it. Without a region the fall is dropped unhurt.
void ServerPlayer::landAt(const Vec3& to) {
    if (region == nullptr) {
        fallDistance = 0.0f;
        return;
    }
    const Vec3 was = getPos();
    // The shown position may still be gliding towards the move's end, so the player is set on the
    // landing spot for the damage and put back after it.
    setPos(to);
    // Passes no further drop, as fallDistance already holds the whole fall.
    checkFallDamage(0.0f, true);
    fallDistance = 0.0f;
    // A player killed by the fall stays where it landed.
    if (isAlive()) {
        setPos(was);
    }
}

// Lowers the given position by the gap between the feet and the highest surface under them. With
// from.y at 71.62, feet at 70 and tops at 64 and 66, the gap is 4 and the result 67.62.
Vec3 ServerPlayer::groundBelow(const Vec3& from) {
    if (region == nullptr) {
        return from;
    }
    // The box is shifted to the given position, which need not be where the player is now.
    const AABB box = bb.move(from - getPos());
    const AABB column(box.min.x, box.min.y - kMaxDrop, box.min.z, box.max.x, box.min.y, box.max.z);
    // With nothing found below, the answer is kMaxDrop down.
    float top = box.min.y - kMaxDrop;
    for (const AABB& shape : region->fetchCollisionShapes(*this, column, nullptr)) {
        // Shapes reaching above the feet, such as a wall alongside, are not ground. The 0.001
        // still admits the floor the player stands on when rounding puts it slightly higher.
        if (shape.max.y <= box.min.y + 0.001f) {
            top = std::max(top, shape.max.y);
        }
    }
    return Vec3(from.x, from.y - (box.min.y - top), from.z);
}
