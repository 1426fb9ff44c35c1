/*
 * Runs the player controlled on this device. While the world loads, tickWorld counts chunks and
 * moves loadingState towards ready; until then, and during a dimension change, tick does nothing.
 * Once ready, aiStep turns input into movement, sprinting, flight and automatic jumps, and tick
 * then sends position and equipment through the packet sender. Many overrides wrap the Player
 * method of the same name, adding packets, screens or telemetry, and _isClientCopy decides whether
 * an action is carried out here or requested by packet. The client pointer may be null, in which
 * case input, screens and session reports are skipped.
 */
#include "client/player/LocalPlayer.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/SkinRepository.h"
#include "client/gui/Gui.h"
#include "client/gui/screens/AbstractScreen.h"
#include "client/gui/screens/InBedScreen.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "client/input/MoveInputHandler.h"
#include "client/online/SnoopClient.h"
#include "client/particle/ParticleEngine.h"
#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/item/Boat.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/Item.h"
#include "world/level/ChangeDimensionRequest.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/EnchantingTableEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr EntityType kMinecart = 84;
constexpr int32_t kNauseaEffect = 9;
constexpr int32_t kBlindnessEffect = 15;
// Used both to start and to keep a sprint, so a stick eased back to 0.79 ends it.
constexpr float kSprintForward = 0.8f;
constexpr float kMinecartAchievementDistance = 500.0f;
constexpr int32_t kAchievementMinecart = 29;
constexpr int32_t kAchievementIronArmour = 21;
constexpr int32_t kAchievementRottenFlesh = 20;
constexpr int32_t kRottenFlesh = 367;
// Helmet, chestplate, leggings, boots.
constexpr std::array<int32_t, 4> kIronArmour{306, 307, 308, 309};
constexpr uint8_t kArmourContainer = 120;
constexpr uint8_t kEatEvent = 9;
constexpr int32_t kUseAnimationEat = 1;
// Passed to centerAt on each setPos as the distance that goes with re-centring the view area.
constexpr float kViewRecentreDistance = 16.0f;
constexpr int32_t kVoidDamage = 4;
constexpr uint8_t kInventoryContainer = 0;

// The gameplay mapping under an open screen's, so that closing the screen
// lands on it and the stack does not grow.
void _switchGameplayMapping(KubrinClient* client, int32_t kind) {
    KubrinInputHandler* input = client != nullptr ? client->getInputHandler() : nullptr;
    if (input == nullptr) {
        return;
    }
    // At least two entries are required, so that popping the screen's mapping still leaves one
    // below it.
    const bool underScreen = client->getScreen() != nullptr && input->getMappingStack().size() >= 2 &&
                             input->getMappingStack().back() == "screen";
    // The screen's mapping is taken off first and put back last. Setting the gameplay mapping
    // while it was still on top would work on the wrong entry.
    if (underScreen) {
        input->popInputMapping();
    }
    input->setGameplayInputMapping(kind);
    if (underScreen) {
        input->pushScreenInputMapping();
    }
}

AppPlatform* _platform(KubrinClient* client) {
    if (client != nullptr && client->getPlatform() != nullptr) {
        return client->getPlatform();
    }
    return AppPlatform::instance();
}

const char* _worldTypeName(GeneratorType generator) {
    switch (static_cast<int32_t>(generator)) {
    case 0: return "Legacy";
    case 1: return "Overworld";
    case 2: return "Flat";
    case 3: return "Nether";
    default: return "Undefined";
    }
}

const char* _difficultyName(int32_t difficulty) {
    switch (difficulty) {
    case 0: return "PEACEFUL";
    case 1: return "EASY";
    case 2: return "NORMAL";
    case 3: return "HARD";
    default: return "UNKNOWN";
    }
}

// The same item, count, aux and user data; two empty slots are equal.
bool _sameSlot(const ItemInstance& a, const ItemInstance& b) {
    // Empty slots are settled before the comparison, so whatever an empty stack still holds in its
    // other fields cannot make two of them differ.
    if (a.isNull() || b.isNull()) {
        return a.isNull() == b.isNull();
    }
    return a == b;
}

// Null when there is no client or no input handler; aiStep then treats all input as zero or
// released.
MoveInput* _moveInput(KubrinClient* client) {
    KubrinInputHandler* input = client != nullptr ? client->getInputHandler() : nullptr;
    return input != nullptr ? &input->getMoveInput() : nullptr;
}

} // namespace

LocalPlayer::LocalPlayer(Level& level, PacketSender& sender, int32_t gameType, KubrinClient* client,
                         const RakNet::RakNetGUID& owner, const UUID& clientUUID)
    : Player(level, sender, gameType, owner, clientUUID), client(client), inventoryMenu(inventory) {
    inventoryMenu.containerId = kInventoryContainer;
    // Changes found by inventoryMenu.broadcastChanges in tick come back through this listener to
    // slotChanged, which sends them.
    inventoryMenu.setListener(this);
    if (client != nullptr) {
        viewRadius = client->getOptions().renderDistance;
        setEventing(client->getEventManager());
    }
    TelemetryEvents::fireWorldLoaded(*this, level.getLevelData());
    // A non-null snoop implies a non-null client, which is why the code after the return uses
    // client without testing it again.
    SnoopClient* snoop = client != nullptr ? client->getSnoopClient() : nullptr;
    if (snoop == nullptr) {
        return;
    }
    const SkinRepository* skins = client->getSkinRepository();
    snoop->postEvent("GameSessionStart",
                     {{"gameMode", gameType == 1 ? "creative" : "survival"},
                      {"gameSession", snoop->getSessionId(_platform(client))},
                      {"gameType", level.isClientSide() ? "multiplayer" : "local"},
                      {"worldType", _worldTypeName(level.getLevelData().generator)},
                      {"isModded", "false"},
                      {"skinId", skins != nullptr ? skins->getSelectedSkin().id : std::string()}});
}

LocalPlayer::~LocalPlayer() {
    // Listeners are told while the player still exists. The closing report must also come before
    // resetSessionId, because it carries the id of the session that is ending.
    _notifyRegionListeners();
    _reportSession("GameSessionComplete");
    if (SnoopClient* snoop = client != nullptr ? client->getSnoopClient() : nullptr) {
        snoop->resetSessionId();
    }
}

void LocalPlayer::_reportSession(const char* event) {
    SnoopClient* snoop = client != nullptr ? client->getSnoopClient() : nullptr;
    if (snoop == nullptr || level == nullptr) {
        return;
    }
    AppPlatform* platform = _platform(client);
    // On a client copy the world belongs to someone else, so whether it is published stays "na";
    // only a local world reads the option.
    std::string published = "na";
    if (!level->isClientSide()) {
        published = client->getOptions().serverVisible ? "on" : "off";
    }
    const bool wifi = platform != nullptr && platform->isNetworkEnabled(true);
    // Twenty ticks count as one second and the division drops the rest, so 1,199 ticks are
    // reported as 59.
    snoop->postEvent(event, {{"playTimeInSeconds", std::to_string(playTicks / 20)},
                             {"gameSession", snoop->getSessionId(platform)},
                             {"publishedWorld", published},
                             {"onWifi", wifi ? "true" : "false"},
                             {"difficulty", _difficultyName(level->getDifficulty())}});
}

bool LocalPlayer::_isClientCopy() const {
    return level != nullptr && level->isClientSide();
}

void LocalPlayer::_send(Packet& packet) {
    if (packetSender != nullptr) {
        packetSender->send(packet);
    }
}

// Player::tickWorld supplies the chunk count, and both loading states compare it with the same
// thresholds. The first state is left here only by a local world whose respawn position is ready;
// a client copy updates its progress but does not leave the state in this branch.
int32_t LocalPlayer::tickWorld(uint64_t now) {
    const int32_t count = Player::tickWorld(now);
    if (loadingState == kWaitingForWorld) {
        loadingProgress = static_cast<float>(count) / kProgressChunks;
        if (count >= kReadyCount && !_isClientCopy() && respawnReady) {
            if (client != nullptr) {
                client->onLocalPlayerReady(*this);
            }
            respawn();
            onPlayerReady();
        }
    } else if (loadingState == kWaitingAfterDimensionChange) {
        loadingProgress = static_cast<float>(count) / kProgressChunks;
        if (count >= kReadyCount) {
            onPlayerReady();
            // The flag is cleared before sending, so one dimension change asks for at most one
            // respawn.
            if (_isClientCopy() && respawnAfterChange) {
                respawnAfterChange = false;
                PlayerActionPacket packet(getOrCreateUniqueID(), PlayerActionPacket::Respawn,
                                          TilePos(0, 0, 0), -1);
                _send(packet);
            }
        }
    }
    // Counts before testing, so the first heartbeat comes after a full interval and not on the
    // first tick.
    ++playTicks;
    if (playTicks % kHeartbeatTicks == 0) {
        _reportSession("GameSessionHeartbeat");
    }
    TelemetryEvents::fireEndOfDay(*this);
    // Read again on each world tick, so a changed option or a switch to touch takes effect without
    // a new player.
    autoJump = client != nullptr && (client->getOptions().autoJump || client->isTouchMode());
    return count;
}

void LocalPlayer::onPlayerReady() {
    ready = true;
    if (client != nullptr) {
        client->onLocalPlayerReady(*this);
    }
    loadingState = kReady;
    resetForRespawn(false);
}

// Works in two stages when the respawn point is in another dimension: the first call only asks for
// the change and returns, and the actual respawn needs a later call, made once the dimensions
// match. A client copy asks by packet, a local world asks the level directly.
void LocalPlayer::respawn() {
    if (getDimensionId() != preparedDimensionId) {
        if (_isClientCopy()) {
            PlayerActionPacket packet(getOrCreateUniqueID(), PlayerActionPacket::DimensionChange, TilePos(),
                                      0, preparedDimensionId);
            _send(packet);
        } else if (level != nullptr) {
            (void)level->requestPlayerChangeDimension(
                *this, std::make_unique<ChangeDimensionRequest>(ChangeDimensionRequest::forRespawn(
                           getDimensionId(), preparedDimensionId, spawnVec)));
        }
        return;
    }
    if (respawnReady) {
        // Makes the next movement packet a Reset that goes out however short the distance, since
        // the jump to the respawn point is not ordinary walking.
        sendMovementNow = true;
        Player::respawn();
    }
}

void LocalPlayer::tick() {
    if (loadingState != kReady || dimensionChangeState != kNoChange) {
        return;
    }
    Player::tick();
    // Requiring that no screen is open keeps the death screen from being opened anew on each tick
    // the player stays dead.
    if (!isAlive() && client != nullptr && client->getScreen() == nullptr) {
        if (_isClientCopy()) {
            // With the target set to 0, a later respawn from any other dimension takes the
            // dimension change path first.
            preparedDimensionId = 0;
        }
        if (ScreenChooser* chooser = client->getScreenChooser()) {
            chooser->showDeathScreen();
        }
    }
    if (riding != nullptr) {
        const float before = rideDistance;
        // Straight horizontal distance from where the ride began, not the length of track covered;
        // height is left out. Comparing the values before and after makes the award fire on the
        // crossing: going from 499.8 to 500.1 fires it, while moving from 501 to 502 does not.
        rideDistance = std::sqrt((pos.x - rideStart.x) * (pos.x - rideStart.x) +
                                 (pos.z - rideStart.z) * (pos.z - rideStart.z));
        if (riding->getEntityTypeId() == kMinecart && before < kMinecartAchievementDistance &&
            rideDistance >= kMinecartAchievementDistance) {
            TelemetryEvents::fireAwardAchievement(*this, kAchievementMinecart);
        }
        if (isSneaking() && riding->getEntityTypeId() != kEntityTypeBoat) {
            stopRiding(true);
        }
    }
    // These steps follow Player::tick, so the packets carry the position and equipment this tick
    // ended with.
    _tickUse();
    _sendMovement();
    if (_isClientCopy()) {
        inventoryMenu.broadcastChanges();
    }
    _sendEquipment();
    if (client != nullptr && client->getScreen() == nullptr && containerMenu != nullptr) {
        if (Gui* gui = client->getGui()) {
            gui->showErrorOnce();
        }
    }
}

void LocalPlayer::_tickUse() {
    if (!isUsingItem()) {
        return;
    }
    const ItemInstance* carried = getCarriedItem();
    // Switching to another item in the middle of use cancels it. Only the item kind is compared,
    // so a change in the stack's count does not.
    if (carried == nullptr || carried->item != itemInUse.item) {
        stopUsingItem();
        return;
    }
    --itemUseDuration;
    // Effects appear near the end only, on each fourth tick: 24, 20, 16, 12, 8, 4 and 0 left.
    if (itemUseDuration <= 25 && itemUseDuration % 4 == 0) {
        spawnEatEffects(itemInUse, 5);
    }
    if (itemUseDuration <= 0) {
        // A client copy only reports that the use has ended; completeUsingItem runs here for a
        // local world.
        if (_isClientCopy()) {
            EntityEventPacket packet(getOrCreateUniqueID(), kEatEvent);
            _send(packet);
        } else {
            completeUsingItem();
        }
    }
}

void LocalPlayer::_sendMovement() {
    // A rider sends position and controls on each tick, with no distance test. The early return
    // also leaves sendMovementNow set, so a pending Reset is still sent after the ride.
    if (riding != nullptr) {
        MovePlayerPacket move;
        move.id = getOrCreateUniqueID();
        move.pos = pos;
        move.yRot = yRot;
        move.headYaw = yHeadRot;
        move.xRot = xRot;
        move.mode = MovePlayerPacket::Riding;
        move.onGround = onGround;
        _send(move);
        PlayerInputPacket input;
        input.strafe = strafeInput;
        input.forward = forwardInput;
        input.jumping = jumping;
        input.sneaking = isSneaking();
        _send(input);
        return;
    }
    MoveEntityData current;
    current.id = getOrCreateUniqueID();
    current.pos = pos;
    current.xRot = xRot;
    current.yRot = yRot;
    current.headYaw = yHeadRot;
    // The comparison is with the last position sent, not with that of the previous tick. Small
    // steps therefore add up until they are worth a packet, which is why lastSentMove changes only
    // when one goes out.
    if (sendMovementNow || MoveEntityData::hasMovedEnough(current, lastSentMove, motion)) {
        MovePlayerPacket move;
        move.id = current.id;
        move.pos = pos;
        move.yRot = yRot;
        move.headYaw = yHeadRot;
        move.xRot = xRot;
        move.mode = sendMovementNow ? MovePlayerPacket::Reset : MovePlayerPacket::Normal;
        move.onGround = onGround;
        _send(move);
        lastSentMove = current;
    }
    sendMovementNow = false;
}

void LocalPlayer::_sendEquipment() {
    if (_isClientCopy()) {
        // Only a client copy reports single armour slots, each against the copy last sent, so an
        // unchanged set costs no packets.
        for (int32_t slot = 0; slot < 4; ++slot) {
            const ItemInstance& worn = armor[static_cast<size_t>(slot)];
            if (_sameSlot(worn, lastSentArmor[static_cast<size_t>(slot)])) {
                continue;
            }
            lastSentArmor[static_cast<size_t>(slot)] = worn;
            ContainerSetSlotPacket packet(kArmourContainer, static_cast<int16_t>(slot), worn);
            _send(packet);
        }
    }
    const ItemInstance* carried = getCarriedItem();
    if (carried != nullptr && !carried->isNull() && !_sameSlot(*carried, lastSentCarried)) {
        lastSentCarried = *carried;
        PlayerEquipmentPacket packet;
        packet.id = getOrCreateUniqueID();
        packet.item = *carried;
        const int32_t selected = inventory.selectedSlot;
        // Stays at kNoSlot when the selected hotbar slot has no link entry. A link below zero or
        // not below kNoSlot is also sent as kNoSlot, so the narrowing cast does not turn -1 into
        // some other number.
        int32_t linked = PlayerEquipmentPacket::kNoSlot;
        if (selected >= 0 && static_cast<size_t>(selected) < inventory.links.size()) {
            linked = inventory.links[static_cast<size_t>(selected)];
        }
        packet.slot = linked >= 0 && linked < PlayerEquipmentPacket::kNoSlot ? static_cast<uint8_t>(linked)
                                                                             : PlayerEquipmentPacket::kNoSlot;
        packet.selectedSlot = static_cast<uint8_t>(std::clamp(selected, 0, 255));
        _send(packet);
    }
    const int32_t hash = getArmorTypeHash();
    // One packet with all four pieces goes out whenever the hash of the armour types changes, on a
    // local world as well as on a client copy.
    if (hash != lastArmorTypeHash) {
        MobArmorEquipmentPacket packet(getOrCreateUniqueID());
        for (int32_t slot = 0; slot < 4; ++slot) {
            packet.armor[static_cast<size_t>(slot)] = armor[static_cast<size_t>(slot)];
        }
        _send(packet);
        lastArmorTypeHash = hash;
    }
}

bool LocalPlayer::_canSprint() const {
    // The hunger value must be above 6, so exactly 6 is too little; a player allowed to fly may
    // sprint however hungry.
    return getAttribute(hungerAttribute).getCurrentValue() > 6.0f || abilities.mayfly;
}

bool LocalPlayer::_firstTickOfFrame() const {
    // Several ticks can run within one frame on the same input. Without a client each tick counts
    // as the first.
    return client == nullptr || client->getTickInFrame() == 0;
}

bool LocalPlayer::_blind() const {
    return hasEffect(kBlindnessEffect);
}

void LocalPlayer::aiStep() {
    // A sprint has a time limit: setSprinting loads sprintTime and this countdown ends the sprint
    // when it reaches zero.
    if (sprintTime > 0 && --sprintTime == 0) {
        setSprinting(false);
    }
    if (_firstTickOfFrame()) {
        // The opening flags mark a tap window opened during the current frame. While one is set
        // its window does not count down, so further ticks in the same frame cannot use up the
        // time the player has for the second tap.
        sprintTapOpening = false;
        flightTapOpening = false;
    }
    if (sprintTapWindow > 0 && !sprintTapOpening) {
        --sprintTapWindow;
    }
    // The old value must be saved before the branches below change it.
    oPortalTime = portalTime;
    if (portalOverlayPending) {
        if (client != nullptr && client->getScreen() != nullptr) {
            client->setScreen(nullptr);
        }
        // Only a fade that starts from exactly zero plays the sound, so staying in the portal does
        // not repeat it.
        if (portalTime == 0.0f && level != nullptr) {
            level->playSound(*this, "portal.trigger", 0.25f, 0.8f + 0.4f * level->random.nextFloat());
        }
        // At 0.0125 a tick the overlay takes 80 ticks to go from 0 to 1. The flag is used up here,
        // so it must be set again for each tick the overlay should keep growing.
        portalTime = std::min(portalTime + 0.0125f, 1.0f);
        portalOverlayPending = false;
    } else {
        const ActiveMobEffect* nausea = getEffect(kNauseaEffect);
        // Nausea fills the overlay in about 150 ticks. During its last 60 ticks, and when there is
        // no effect, the value drops by 0.05 a tick, so a full overlay is gone after about 20.
        if (nausea != nullptr && nausea->duration > 60) {
            portalTime = std::min(portalTime + 1.0f / 150.0f, 1.0f);
        } else {
            portalTime = std::max(portalTime - 0.05f, 0.0f);
        }
    }

    if (!flightTapOpening) {
        --flightTapWindow;
    }
    MoveInput* move = _moveInput(this->client);
    // The old states have to be read before move->tick, which updates the same object. Comparing
    // old and new is how a fresh press is told from a held key. With a screen open the input is
    // not ticked, so the two match and no tap is seen.
    const bool jumpBefore = move != nullptr && move->jumping;
    const bool sneakBefore = move != nullptr && move->sneaking;
    const bool forwardBefore = move != nullptr && move->ya >= kSprintForward;
    if (move != nullptr && client->getScreen() == nullptr) {
        client->getInputHandler()->updatePlayerState(*this);
        move->tick(*this);
    }
    const float forward = move != nullptr ? move->ya : 0.0f;
    const float strafe = move != nullptr ? move->xa : 0.0f;
    const bool jumpNow = move != nullptr && move->jumping;
    if (isSneaking() && ySlideOffset < 0.2f) {
        ySlideOffset = 0.2f;
    }

    // Worked out once, before either start below. The first may already begin a sprint, which is
    // why the second tests isSprinting again.
    const bool canSprint = _canSprint();
    const bool mayStart =
        (onGround || abilities.flying) && !isSprinting() && canSprint && !isUsingItem() && !_blind();
    const bool sprintHeld = move != nullptr && move->sprinting;
    // A sprint by double tap needs forward to rise through 0.8 twice. The first push opens the
    // window; a second within kTapWindow ticks starts the sprint. Holding the sprint key starts it
    // at the first push.
    if (mayStart && !sneakBefore && !forwardBefore && forward >= kSprintForward) {
        if (sprintTapWindow > 0 || sprintHeld) {
            setSprinting(true);
        } else {
            sprintTapWindow = kTapWindow;
            sprintTapOpening = true;
        }
    }
    if (mayStart && sprintHeld && forward >= kSprintForward && !isSprinting()) {
        setSprinting(true);
    }
    if (isSprinting()) {
        // Climbing a block by automatic jump runs the player into its side. That collision is
        // excused while the jump lasts, or each step uphill would end the sprint.
        const bool carriedByJump =
            autoJump && !abilities.flying && (((jumpNow || jumpBefore) && !onGround) || autoJumpCounter > 0);
        if (forward < kSprintForward || (horizontalCollision && !carriedByJump) || !canSprint) {
            setSprinting(false);
        }
    }

    // Only a new press counts, and two within the window toggle flight. Setting the window to zero
    // afterwards means a third quick press opens a new window and does not toggle straight back.
    if (abilities.mayfly && jumpNow && !jumpBefore) {
        if (flightTapWindow > 0) {
            abilities.flying = !abilities.flying;
            flightTapWindow = 0;
        } else {
            flightTapWindow = kTapWindow;
            flightTapOpening = true;
        }
    }
    if (move != nullptr && (abilities.flying || abilities.noClip)) {
        // The four keys add up: both upward ones give 0.2 a tick, and opposite ones cancel.
        motion.y += (move->flyUp ? 0.15f : 0.0f) + (move->flyUpSlow ? 0.05f : 0.0f) -
                    (move->flyDown ? 0.15f : 0.0f) - (move->flyDownSlow ? 0.05f : 0.0f);
    }
    float scale = 1.0f;
    // Full forward input of 1.0 becomes 0.35 while an item is in use. Only the values passed on
    // are scaled; the sprint tests above saw the full input. Clearing the window keeps a tap made
    // before the use from counting afterwards.
    if (isUsingItem()) {
        scale = 0.35f;
        sprintTapWindow = 0;
    }
    if (move != nullptr) {
        strafeInput = strafe * scale;
        forwardInput = forward * scale;
        // A pending automatic jump acts like a held jump key for this step.
        jumping = jumpNow || autoJumpCounter > 0;
        setSneaking(move->sneaking);
    }
    // The mob step moves the player; the player's own step does not run it.
    Mob::aiStep();
    Player::aiStep();
    yHeadRot = yRot;
    // Tested after the steps that move the player, so touching the ground ends flight in the same
    // tick.
    if (abilities.flying && onGround) {
        abilities.flying = false;
    }
}

void LocalPlayer::serverAiStep() {
    Player::serverAiStep();
}

// An automatic jump spans two moves. The test at the end of one sets the counter to 1, the next
// aiStep turns that into a jump, and the following move counts it back to 0. Counting down before
// the test lets a staircase set off the next jump at once.
void LocalPlayer::move(float dx, float dy, float dz) {
    if (autoJumpCounter > 0) {
        --autoJumpCounter;
        if (MoveInput* input = _moveInput(client)) {
            input->setJumping(true);
        }
    }
    Player::move(dx, dy, dz);
    _autoJumpTest(dx, dz);
}

void LocalPlayer::_autoJumpTest(float dx, float dz) {
    if (!autoJump || !level->adventureSettings.rule6 || isSneaking() || riding != nullptr ||
        autoJumpCounter != 0 || region == nullptr) {
        return;
    }
    const float length = std::sqrt(dx * dx + dz * dz);
    // Written as a negated comparison so that a length that is not a number also returns here,
    // before the division.
    if (!(length > 0.05f)) {
        return;
    }
    const float ux = dx / length;
    const float uz = dz / length;
    // Sprinting looks further ahead, 2.65 blocks against 1.1, since the jump has to begin earlier
    // at higher speed.
    const float reach = isSprinting() ? 2.65f : 1.1f;
    const int32_t ownX = Mth::floorToInt(pos.x);
    const int32_t ownZ = Mth::floorToInt(pos.z);
    const int32_t x = Mth::floorToInt(pos.x + reach * ux);
    const int32_t z = Mth::floorToInt(pos.z + reach * uz);
    // A probe that stays within the player's own column has no new block to climb.
    if (x == ownX && z == ownZ) {
        return;
    }
    const int32_t y = Mth::truncToInt(pos.y - 1.0f);
    const Tile* tile = Tile::tiles[region->getTile(x, y, z)];
    if (tile == nullptr) {
        return;
    }
    const SineTable& sine = SineTable::instance();
    // The factor turns degrees into radians. A yaw of 0 gives the view direction (0, 1), which is
    // along positive z.
    const float yaw = yRot * 0.017453292f;
    const float viewX = -sine.sin(yaw);
    const float viewZ = sine.cos(yaw);
    // The product is the cosine between movement and view. The limit of -0.15 lets through
    // anything up to about 98 degrees from straight ahead, so walking sideways can still jump but
    // walking backwards cannot.
    if (ux * viewX + uz * viewZ < -0.15f) {
        return;
    }
    const AABB moved = bb.move(reach * ux, 0.0f, reach * uz);
    std::vector<AABB> shapes;
    tile->addCollisionShapes(*this, x, y, z, &moved, shapes);
    // The block above is included so that a wall two blocks high gives a rise of 2.0 and is
    // refused, not taken for a single step.
    if (const Tile* above = Tile::tiles[region->getTile(x, y + 1, z)]) {
        above->addCollisionShapes(*this, x, y + 1, z, &moved, shapes);
    }
    // With no shapes at all the top stays at minus infinity, so the rise fails the test below
    // without a special case.
    float top = -std::numeric_limits<float>::infinity();
    for (const AABB& shape : shapes) {
        top = std::max(top, shape.max.y);
    }
    const float rise = top - bb.min.y;
    // A rise of exactly 0.5 sets off no jump, a full block at 1.0 does, and 1.5 is too high.
    if (rise > 0.5f && rise <= 1.2f) {
        autoJumpCounter = 1;
    }
}

void LocalPlayer::swing() {
    // Has to be worked out before Player::swing, which may restart the swing. With a duration of
    // 6, a swing at time 0 to 2 sends nothing new, while one at 3 sends another packet.
    const bool running = swinging && swingTime < getCurrentSwingDuration() / 2 && swingTime >= 0;
    Player::swing();
    if (!running) {
        AnimatePacket packet(AnimatePacket::kSwing, getOrCreateUniqueID());
        _send(packet);
    }
}

void LocalPlayer::setSneaking(bool value) {
    // aiStep calls this on each tick with the state of the key, so the old value is kept and a
    // packet goes out only on a change.
    const bool was = isSneaking();
    Player::setSneaking(value);
    if (_isClientCopy() && was != value) {
        PlayerActionPacket packet(getOrCreateUniqueID(),
                                  value ? PlayerActionPacket::StartSneak : PlayerActionPacket::StopSneak);
        _send(packet);
    }
}

void LocalPlayer::setSprinting(bool value) {
    // Unlike setSneaking, this sends on each call, even when the value stays the same, so a caller
    // should test isSprinting first, as the starts in aiStep do.
    Player::setSprinting(value);
    sprintTime = value ? kSprintTicks : 0;
    if (_isClientCopy()) {
        PlayerActionPacket packet(getOrCreateUniqueID(),
                                  value ? PlayerActionPacket::StartSprint : PlayerActionPacket::StopSprint);
        _send(packet);
    }
}

void LocalPlayer::destroyRegion() {
    // Listeners hear of it before the base call, while the region is still there.
    _notifyRegionListeners();
    Player::destroyRegion();
}

// Stores a plain pointer without owning it, so a listener must be removed before it is destroyed.
// Adding the same one twice has no effect, and it is told once.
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
    // A vector that was moved from has no promised content, so this makes it empty for certain.
    // The walk then uses the local list, which a callback cannot change.
    regionListeners.clear();
    for (RegionListener* listener : listeners) {
        listener->onRegionDestroyed();
    }
}

bool LocalPlayer::startRiding(Entity& vehicle) {
    const bool rides = Player::startRiding(vehicle);
    if (!rides) {
        return false;
    }
    if (vehicle.getEntityTypeId() == kEntityTypeBoat) {
        _switchGameplayMapping(client, KubrinInputHandler::kBoating);
    }
    if (client != nullptr) {
        const EntityType type = vehicle.getEntityTypeId();
        if (type == kMinecart || type == kEntityTypeBoat) {
            client->showTipMessage(
                I18n::get(std::string("action.hint.exit.") + (type == kMinecart ? "minecart" : "boat")));
        }
    }
    // Distance and time both count from here; tick and stopRiding read them.
    rideStart = vehicle.getPos();
    rideDistance = 0.0f;
    rideStartTime = level != nullptr ? level->getTime() : 0;
    return true;
}

void LocalPlayer::onInputPressed(int32_t index) {
    if (index < 0 || index > 1) {
        return;
    }
    // Index 0 uses bit 1 and index 1 uses bit 2; any other index was turned away above.
    const auto bit = static_cast<uint8_t>(1u << index);
    if ((paddleDown & bit) != 0) {
        paddleLatched |= bit;
    } else {
        paddleDown |= bit;
    }
}

void LocalPlayer::onInputReleased(int32_t index) {
    if (index < 0 || index > 1) {
        return;
    }
    const auto bit = static_cast<uint8_t>(1u << index);
    if ((paddleDown & bit) != 0) {
        // The latch remembers a tap that begins and ends between two ride ticks. The press sets
        // the down bit, the release clears it and sets the latch, and rideTick then still sees the
        // latch once.
        paddleLatched |= bit;
    }
    paddleDown &= static_cast<uint8_t>(~bit);
}

void LocalPlayer::rideTick() {
    const bool gamePad = client != nullptr && client->getInputMode() == InputMode::GamePad;
    std::array<float, 2> powers{};
    if (MoveInput* input = gamePad ? _moveInput(client) : nullptr) {
        const float forward = std::clamp(input->ya, 0.0f, 1.0f);
        const float strafe = input->xa;
        const float length = std::sqrt(strafe * strafe + forward * forward);
        // Pushing the stick to one side weakens the paddle of that index and leaves the other at
        // full power. With strafe 0.6 and forward 0.8 the length is 1.0, so index 0 gets 0.4 and
        // index 1 gets 1.0. Backward input is cut to zero first.
        powers[0] = (1.0f - std::clamp(strafe, 0.0f, 1.0f)) * length;
        powers[1] = (1.0f + std::clamp(strafe, -1.0f, 0.0f)) * length;
    }
    auto* boat =
        riding != nullptr && riding->getEntityTypeId() == Boat::kType ? dynamic_cast<Boat*>(riding) : nullptr;
    if (loadingState == kReady && boat != nullptr) {
        moving = false;
        for (int32_t i = 0; i < 2; ++i) {
            const auto bit = static_cast<uint8_t>(1u << i);
            const auto index = static_cast<size_t>(i);
            bool moved = false;
            if (!gamePad) {
                moved = boat->paddle(i, (paddleDown & bit) != 0, (paddleLatched & bit) != 0);
                // Copies the down bit into the latch after use: a held paddle stays latched for
                // the next tick, a released one is forgotten.
                paddleLatched = static_cast<uint8_t>((paddleLatched & ~bit) | (paddleDown & bit));
            } else {
                int32_t& ticks = boat->paddleTicks[index];
                // Stops at the largest value, because one more step would be signed overflow.
                if (ticks != std::numeric_limits<int32_t>::max()) {
                    ++ticks;
                }
                boat->paddleStrength[index] =
                    powers[index] <= 0.0f && ticks >= Boat::kStrokeTicks ? 0.0f : powers[index];
                moved = boat->paddleStrength[index] > 0.0f;
            }
            moving = moving || moved;
        }
    }
    Player::rideTick();
}

void LocalPlayer::stopRiding(bool exitOffset) {
    // Done for any vehicle, not only boats; setting the normal mapping again does no harm.
    _switchGameplayMapping(client, KubrinInputHandler::kNormal);
    moving = false;
    // Reported before the base call, while riding still names the vehicle. Ticks become whole
    // seconds, so 50 ticks count as 2.
    if (riding != nullptr) {
        const int32_t now = level != nullptr ? level->getTime() : rideStartTime;
        TelemetryEvents::fireVehicleExited(*this, rideDistance, (now - rideStartTime) / 20);
    }
    Player::stopRiding(exitOffset);
}

bool LocalPlayer::hurt(const EntityDamageSource& source, int32_t damage) {
    // Nothing can hurt the player halfway between dimensions; false tells the caller that no
    // damage was done.
    if (dimensionChangeState != kNoChange) {
        return false;
    }
    return Player::hurt(source, damage);
}

void LocalPlayer::dropItem(const ItemInstance* item, bool randomThrow) {
    if (item == nullptr) {
        return;
    }
    // A client copy asks for the drop by packet and does not drop the item here; the telemetry is
    // sent either way.
    if (_isClientCopy()) {
        DropItemPacket packet(*item);
        _send(packet);
    } else {
        Player::dropItem(item, randomThrow);
    }
    TelemetryEvents::fireItemDropped(*this, *item);
}

void LocalPlayer::setArmor(int32_t slot, const ItemInstance* item) {
    Player::setArmor(slot, item);
    if (slot < 0 || slot > 3) {
        return;
    }
    if (item != nullptr && !item->isNull()) {
        TelemetryEvents::fireItemUsed(*this, *item, TelemetryEvents::kUseEquipped);
    }
    // Runs after the base call, so the new piece counts. kIronArmour must keep the slot order of
    // armor, since they are compared index by index, and one piece of another kind ends the check.
    for (size_t i = 0; i < kIronArmour.size(); ++i) {
        if (armor[i].getId() != kIronArmour[i]) {
            return;
        }
    }
    TelemetryEvents::fireAwardAchievement(*this, kAchievementIronArmour);
}

void LocalPlayer::completeUsingItem() {
    // The report comes before the base call, while itemInUse still holds the food and the hunger
    // value is the one from before the meal. onEaten relies on that to tell whether the player was
    // starving.
    if (isUsingItem() && itemInUse.item != nullptr && itemInUse.item->getUseAnimation() == kUseAnimationEat) {
        onEaten(itemInUse);
    }
    Player::completeUsingItem();
}

void LocalPlayer::onEaten(const ItemInstance& food) {
    if (food.getId() == kRottenFlesh && getAttribute(hungerAttribute).getCurrentValue() == 0.0f) {
        TelemetryEvents::fireAwardAchievement(*this, kAchievementRottenFlesh);
    }
    TelemetryEvents::fireItemUsed(*this, food, TelemetryEvents::kUseEaten);
}

void LocalPlayer::addMovementExhaustion(float dx, float dy, float dz) {
    // Rounds to hundredths for the report only: 0.2158 is sent as 0.22, and anything under 0.005
    // is not reported. The base call still gets the exact movement.
    const auto d = static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dy * dy + dz * dz) * 100.0f));
    if (d > 0) {
        TelemetryEvents::firePlayerTravelled(*this, static_cast<float>(d) * 0.01f);
    }
    Player::addMovementExhaustion(dx, dy, dz);
}

void LocalPlayer::addAdditionalSaveData(CompoundTag& tag) {
    Player::addAdditionalSaveData(tag);
    tag.putInt("Score", score);
}

void LocalPlayer::readAdditionalSaveData(const CompoundTag& tag) {
    Player::readAdditionalSaveData(tag);
    const Tag* saved = tag.get("Score");
    // The type is checked before the cast, so a tag of another type, like a missing one, gives a
    // score of 0.
    score = saved != nullptr && saved->getId() == Tag::Int ? static_cast<const IntTag*>(saved)->data : 0;
}

namespace {

ScreenChooser* _chooser(const LocalPlayer& player) {
    // Players with instabuild get no chooser, so the crafting and container screens opened through
    // this helper do nothing for them. openTextEdit goes to the client directly and therefore
    // still works in that mode.
    if (player.abilities.instabuild || player.client == nullptr) {
        return nullptr;
    }
    return player.client->getScreenChooser();
}

} // namespace

void LocalPlayer::openCrafting(int32_t kind) {
    if (ScreenChooser* chooser = _chooser(*this)) {
        // A kind of 1 picks screen variant 2 and any other kind variant 0; variant 3 is the
        // stonecutter's.
        chooser->showCraftingScreen(kind == 1 ? 2 : 0);
    }
}

void LocalPlayer::openStonecutter(int32_t, int32_t, int32_t) {
    if (ScreenChooser* chooser = _chooser(*this)) {
        chooser->showCraftingScreen(3);
    }
}

void LocalPlayer::openContainer(ChestTileEntity& chest) {
    if (ScreenChooser* chooser = _chooser(*this)) {
        chooser->showChestScreen(*this, chest);
    }
}

void LocalPlayer::openFurnace(FurnaceTileEntity& furnace) {
    if (ScreenChooser* chooser = _chooser(*this)) {
        chooser->showFurnaceScreen(*this, furnace);
    }
}

void LocalPlayer::openAnvil(const TilePos& position) {
    if (ScreenChooser* chooser = _chooser(*this)) {
        chooser->showAnvilScreen(*this, position);
    }
}

void LocalPlayer::openBrewingStand(BrewingStandTileEntity& stand) {
    if (ScreenChooser* chooser = _chooser(*this)) {
        chooser->showBrewingStandScreen(*this, stand);
    }
}

void LocalPlayer::closeContainer() {
    // The packet must come before the base call, since it takes its id from the menu that is about
    // to be closed.
    if (_isClientCopy() && containerMenu != nullptr) {
        ContainerClosePacket packet(static_cast<uint8_t>(containerMenu->containerId));
        _send(packet);
    }
    Player::closeContainer();
    if (client != nullptr) {
        client->setScreen(nullptr);
    }
}

void LocalPlayer::setPos(float x, float y, float z) {
    Player::setPos(x, y, z);
    if (viewArea != nullptr) {
        viewArea->centerAt(pos, kViewRecentreDistance);
    }
}

void LocalPlayer::actuallyHurt(int32_t damage, const EntityDamageSource& source) {
    AbstractScreen* screen = client != nullptr ? client->getScreen() : nullptr;
    if (screen != nullptr && screen->closeOnPlayerHurt()) {
        // An open container goes through closeContainer, which also tells the other side and
        // closes the screen; a screen with no container is simply closed.
        if (containerMenu != nullptr) {
            closeContainer();
        } else {
            client->setScreen(nullptr);
        }
    }
    Player::actuallyHurt(damage, source);
}

void LocalPlayer::outOfWorld() {
    // A client copy leaves void damage to the side that owns the world.
    if (_isClientCopy() || level == nullptr) {
        return;
    }
    (void)hurt(EntityDamageSource(EntityDamageSource::kCauseOutOfWorld), kVoidDamage);
    const bool inRespawnColumn =
        Mth::truncToInt(posOld.x) == respawnPosition.x && Mth::truncToInt(posOld.z) == respawnPosition.z;
    // The flag is set before moving, so a player who dies in the respawn column is moved once and
    // not on each further call while the flag holds.
    if (getHealth() <= 0.0f && inRespawnColumn && !spawnOffsetPending) {
        spawnOffsetPending = true;
        moveToSpawnPosition();
    }
}

void LocalPlayer::changeDimension(int32_t dimension) {
    if (level == nullptr) {
        return;
    }
    auto request = std::make_unique<ChangeDimensionRequest>(
        ChangeDimensionRequest::throughPortal(getDimensionId(), dimension));
    request->game = client;
    (void)level->requestPlayerChangeDimension(*this, std::move(request));
}

void LocalPlayer::applyChangeDimension(const ChangeDimensionPacket& packet) {
    if (level == nullptr) {
        return;
    }
    // Set before the change is requested, so the cooldown already holds when the player arrives.
    portalCooldown = kTripPortalCooldown;
    auto request = std::make_unique<ChangeDimensionRequest>();
    request->game = client;
    // Read before the request is handed over, because afterwards the player may already be in the
    // other dimension. The request is moved into the level, so it must not be used after that
    // call.
    request->from = getDimensionId();
    request->to = packet.dimension;
    request->position = packet.pos;
    (void)level->requestPlayerChangeDimension(*this, std::move(request));
    // From here tick does nothing and tickWorld counts chunks until enough have arrived.
    // respawnAfterChange then decides whether a client copy also sends a Respawn action.
    loadingState = kWaitingAfterDimensionChange;
    respawnAfterChange = !packet.respawn;
    lerpMotion(Vec3());
    if (client != nullptr) {
        if (ScreenChooser* chooser = client->getScreenChooser()) {
            chooser->showProgressScreen(_isClientCopy() ? 0 : 1, {});
        }
    }
}

void LocalPlayer::openEnchanter(EnchantingTableEntity& table) {
    if (ScreenChooser* chooser = _chooser(*this)) {
        chooser->showEnchantingScreen(*this, table);
    }
}

void LocalPlayer::openTextEdit(SignTileEntity& sign) {
    Player::openTextEdit(sign);
    if (sign.type != SignTileEntity::kType || client == nullptr) {
        return;
    }
    if (ScreenChooser* chooser = client->getScreenChooser()) {
        chooser->showTextEditScreen(sign);
    }
}

SleepStatus LocalPlayer::startSleepInBed(int32_t x, int32_t y, int32_t z) {
    const SleepStatus status = Player::startSleepInBed(x, y, z);
    // A player put back to bed by its save, as the world loads, gets the bed
    // screen once the world shows (ScreenChooser::backToGame).
    if (status == SleepStatus::Ok && client != nullptr && ready) {
        if (ScreenChooser* chooser = client->getScreenChooser()) {
            chooser->showInBedScreen();
        }
    }
    return status;
}

void LocalPlayer::stopSleeping(bool forceful, bool updateLevel) {
    // Only a player in bed gets up and leaves the bed screen: loading a
    // player that was awake changes no screen.
    if (!isSleeping()) {
        return;
    }
    if (_isClientCopy()) {
        PlayerActionPacket packet(getOrCreateUniqueID(), PlayerActionPacket::StopSleeping);
        _send(packet);
    }
    // The bed screen goes with the bed; any other (a notice about the world
    // being read, say) stays.
    if (client != nullptr && dynamic_cast<InBedScreen*>(client->getScreen()) != nullptr) {
        client->setScreen(nullptr);
    }
    Player::stopSleeping(forceful, updateLevel);
}

void LocalPlayer::crit(Entity& target) {
    if (client != nullptr) {
        if (ParticleEngine* particles = client->getParticleEngine()) {
            // The particles are added only on this device; the base call follows with or without
            // them.
            particles->addTrackingEmitter(target);
        }
    }
    Player::crit(target);
}

void LocalPlayer::displayClientMessage(const std::string& key) {
    if (client != nullptr) {
        client->addTranslatedMessage(key, {});
    }
}

void LocalPlayer::slotChanged(BaseContainerMenu& menu, int32_t slot, const ItemInstance& item, bool unsent) {
    // Only the player's own inventory is sent from here. Other menus, changes marked unsent and a
    // local world return without a packet.
    if (&menu != &inventoryMenu || unsent || !_isClientCopy()) {
        return;
    }
    ContainerSetSlotPacket packet(kInventoryContainer, static_cast<int16_t>(slot), item);
    _send(packet);
}
