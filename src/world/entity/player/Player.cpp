/*
 * Ties a player's simulation, inventory and network messages together, with level->isClientSide()
 * deciding which peer makes many of the changes. A tick first brings the sleeping state in line
 * with the synced flag, then runs Mob::tick; travel charges movement to exhaustion, and aiStep
 * updates speed and view bob and touches nearby entities. Item use works on itemInUse, a copy of
 * the carried stack: startUsingItem fills it, completeUsingItem applies the result to the real
 * stack, and stopUsingItem clears it.
 */
#include "world/entity/player/Player.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/entity/SignTileEntity.h"

#include <cmath>

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr int32_t kRendererId = 27;
constexpr int32_t kFlameTime = 20;
constexpr int32_t kArmorContainerId = 120;
constexpr int32_t kUseAnimationEat = 1;
constexpr int32_t kUseAnimationDrink = 2;
constexpr int32_t kEatParticle = 9;
constexpr int32_t kFireResistance = 12;
constexpr int32_t kLavaWithFireResistanceEvent = 39;

// Count and aux take part as well as the item, so a stack that shrank or wore down while in use no
// longer counts as the same one.
bool _sameStack(const ItemInstance& a, const ItemInstance& b) {
    return a.item == b.item && a.count == b.count && a.aux == b.aux && a.userDataEquals(b);
}

} // namespace

Player::BatchHooks Player::batchHooks;

Player::Player(Level& level, PacketSender& sender, int32_t gameType, const RakNet::RakNetGUID& owner,
               const UUID& clientUUID)
    : Mob(level), owner(owner), clientUUID(clientUUID), inventory(this), packetSender(&sender),
      gameType(gameType) {
    setPlayerGameType(gameType);
    // Attributes must exist before _reset, which walks them and then looks up health.
    registerAttributes();
    inventory.setupDefault();
    inventory.compactLinks(0);
    entityData.define<int8_t>(kDataPlayerFlags, 0);
    entityData.define<TilePos>(kDataBedPosition, TilePos(0, 0, 0));
    _reset();
    rendererId = kRendererId;
    heightOffset = kEyeHeight;
    // Spawn is a tile position: tile (10, 64, -3) puts the player at (10.5, 65, -2.5), centred and
    // one tile up.
    const TilePos& spawn = level.getLevelData().spawn;
    moveTo(static_cast<float>(spawn.x) + 0.5f, static_cast<float>(spawn.y) + 1.0f,
           static_cast<float>(spawn.z) + 0.5f, 0.0f, 0.0f);
    getAttribute(SharedAttributes::health).resetToMaxValue();
    flameTime = kFlameTime;
    if (batchHooks.make != nullptr) {
        pendingBatch = batchHooks.make();
    }
    setPlayerGameType(gameType);
}

Player::~Player() {
    destroyRegion();
    pendingBatch.reset();
    ownRegion.reset();
    respawnArea.reset();
    viewArea.reset();
}

void Player::_reset() {
    Entity::_reset();
    for (AttributeInstance& instance : attributes->instances) {
        instance.resetToDefaultValue();
    }
    // After the loop, which would otherwise leave health at its default instead of its maximum.
    getAttribute(SharedAttributes::health).resetToMaxValue();
    oBob = bob = 0.0f;
    swinging = false;
    swingTime = 0;
    score = 0;
    takeXpDelay = 0;
    lastLevelUpSoundTick = 0;
    resetExperience();
    // The shift drops the top bit, so the seed is never negative.
    enchantmentSeed = static_cast<int32_t>(random._genRandInt32() >> 1);
}

void Player::remove() {
    removed = true;
    dead = true;
}

void Player::checkTileCollisions() {
    if (dimensionChangeState == kNoChange) {
        Entity::checkTileCollisions();
    }
}

std::unique_ptr<Packet> Player::getAddPacket() {
    auto packet = std::make_unique<AddPlayerPacket>();
    packet->id = getOrCreateUniqueID();
    packet->uuid = clientUUID;
    packet->name = name;
    // pos.y lies heightOffset above the feet, and the packet carries the height of the feet.
    packet->pos = Vec3(pos.x, pos.y - heightOffset, pos.z);
    packet->motion = motion;
    packet->xRot = xRot;
    packet->yRot = yRot;
    packet->headYaw = yHeadRot;
    packet->item = ItemInstance::fromPointer(getCarriedItem());
    // A pointer, not a copy: the packet must not be used after the player is destroyed.
    packet->data = &entityData;
    return packet;
}

void Player::tick() {
    const bool flagged = entityData.getFlag(kDataPlayerFlags, kPlayerFlagSleeping);
    // The synced flag wins over the local one: set while awake, it lays the player in the bed at
    // kDataBedPosition; cleared while asleep, it wakes the player.
    if (flagged != sleeping) {
        if (sleeping) {
            stopSleeping(true, true);
        } else {
            const TilePos bed = entityData.getPos(kDataBedPosition);
            startSleepInBed(bed.x, bed.y, bed.z);
        }
    }
    _tickSleep();
    noPhysics = abilities.noClip;
    Mob::tick();
    // Fire on an invulnerable player is put out on the host, though not while the player is still
    // in lava.
    if (level != nullptr && !level->isClientSide() && abilities.invulnerable && isOnFire() && !isInLava()) {
        fireTicks = 0;
    }
    if (takeXpDelay > 0) {
        --takeXpDelay;
    }
}

void Player::rideTick() {
    if (level != nullptr && !level->isClientSide() && isSneaking()) {
        stopRiding(true);
        setSneaking(false);
        return;
    }
    const float oldYRot = yRot;
    const float oldXRot = xRot;
    Entity::rideTick();
    oRun = run;
    run = 0.0f;
    fallDistance = 0.0f;
    oBob = bob;
    bob = 0.0f;
    // On a pig the rider keeps the view angles saved above, whatever Entity::rideTick did to them,
    // while the body turns with the pig.
    if (riding != nullptr && riding->getEntityTypeId() == kPigType) {
        xRot = oldXRot;
        yRot = oldYRot;
        if (const auto* pig = dynamic_cast<const Mob*>(riding)) {
            yBodyRot = pig->yBodyRot;
        }
    }
}

bool Player::isImmobile() const {
    return Mob::isImmobile() || sleeping;
}

void Player::handleEntityEvent(int8_t event) {
    if (event == kEventItemUsed) {
        completeUsingItem();
    } else {
        Mob::handleEntityEvent(event);
    }
}

void Player::lavaHurt() {
    Entity::lavaHurt();
    if (level != nullptr && !level->isClientSide() && hasEffect(kFireResistance)) {
        TelemetryEventPacket packet;
        packet.id = getOrCreateUniqueID();
        packet.type = kLavaWithFireResistanceEvent;
        sendNetworkPacket(packet);
    }
}

void Player::die(const EntityDamageSource& source) {
    Mob::die(source);
    if (riding != nullptr) {
        stopRiding(true);
    }
    if (level != nullptr) {
        level->onPlayerDeath(*this, source);
    }
    setSize(0.2f, 0.2f);
    setPos(pos);
    motion.y = 0.1f;
    inventory.dropAll(level != nullptr && level->isClientSide());
    sendInventory();
    heightOffset = 0.1f;
    if (source.isEntitySource()) {
        // The push has a fixed length of 0.1: with hurtDir + yRot at 0 it is -0.1 in x, at 90 it
        // is -0.1 in z.
        const float angle = (hurtDir + yRot) * kDegToRad;
        const SineTable& table = SineTable::instance();
        motion.x = -table.cos(angle) * 0.1f;
        motion.z = -table.sin(angle) * 0.1f;
    } else {
        motion.x = motion.z = 0.0f;
    }
}

float Player::getSpeed() const {
    return getAttribute(SharedAttributes::movementSpeed).getCurrentValue();
}

void Player::travel(float strafe, float forward) {
    const Vec3 before = pos;
    if (abilities.flying || abilities.noClip) {
        // While flying, the vertical speed from before Mob::travel is put back at 0.6 of its
        // value, so gravity has no lasting hold and a climb of 0.5 fades to 0.3, then 0.18.
        // flyingSpeed is changed for this one call and restored.
        const float motionY = motion.y;
        const float airSpeed = flyingSpeed;
        flyingSpeed = abilities.flySpeed * (isSprinting() ? 2.0f : 1.0f);
        Mob::travel(strafe, forward);
        motion.y = motionY * 0.6f;
        flyingSpeed = airSpeed;
    } else {
        Mob::travel(strafe, forward);
    }
    // Measured from where the player really ended up, so a move blocked by a wall is charged as no
    // distance.
    addMovementExhaustion(pos.x - before.x, pos.y - before.y, pos.z - before.z);
}

void Player::aiStep() {
    oBob = bob;
    if (level != nullptr && !level->isClientSide()) {
        getAttribute(SharedAttributes::movementSpeed).setDefaultValue(abilities.walkSpeed);
    }
    flyingSpeed = 0.02f + (isSprinting() ? 0.006f : 0.0f);
    speed = getAttribute(SharedAttributes::movementSpeed).getCurrentValue();
    const bool alive = getWholeHealth() > 0;
    const float horizontal = std::sqrt(motion.x * motion.x + motion.z * motion.z);
    const float bobTarget = onGround && alive ? std::min(horizontal, 0.1f) : 0.0f;
    // Each tick closes 40% of the gap: from rest with a target of 0.1, bob goes to 0.04 and then
    // 0.064. tilt closes 80%: falling with motion.y at -0.5 aims at about 1.5 and reaches 1.2 on
    // the first tick.
    bob += (bobTarget - bob) * 0.4f;
    const float tiltTarget = !onGround && alive ? std::atan(-motion.y * 0.2f) * 15.0f : 0.0f;
    tilt += (tiltTarget - tilt) * 0.8f;
    if (alive && region != nullptr) {
        const AABB touch = bb.grow(Vec3(1.0f, 0.0f, 1.0f));
        // A copy: touching may add or remove entities.
        const std::vector<Entity*> near = region->getEntities(this, touch);
        for (Entity* entity : near) {
            // Touching an entity earlier in the list may have removed this one.
            if (!entity->removed) {
                entity->playerTouch(*this);
            }
        }
    }
}

// Null means empty hands: handsBusy, a selected slot out of range, or nothing linked there. The
// pointer leads into the inventory, so do not keep it past a clearSlot.
ItemInstance* Player::getSelectedItem() {
    if (handsBusy || inventory.selectedSlot < 0 || inventory.selectedSlot >= inventory.getContainerSize()) {
        return nullptr;
    }
    return inventory.getLinked(inventory.selectedSlot);
}

const ItemInstance* Player::getCarriedItem() const {
    return const_cast<Player*>(this)->getSelectedItem();
}

void Player::dropEquipment(int32_t) {
    for (ItemInstance& piece : armor) {
        if (!piece.isNull() && piece.item != nullptr && piece.item->isArmor()) {
            dropItem(&piece, false);
        }
    }
    // Emptied in a second pass, whether dropped or not, so that no dropped piece is still worn.
    for (ItemInstance& piece : armor) {
        piece = ItemInstance();
    }
}

void Player::sendInventory() {
    if (packetSender == nullptr) {
        return;
    }
    ContainerSetContentPacket items(0, inventory.getSlotCopies(), Inventory::kLinkCount);
    items.hotbar = inventory.links;
    packetSender->sendTo(owner, items);
    std::vector<ItemInstance> worn;
    for (const ItemInstance& piece : armor) {
        worn.push_back(piece.isNull() ? ItemInstance() : piece);
    }
    ContainerSetContentPacket armour(kArmorContainerId, worn, 0);
    packetSender->sendTo(owner, armour);
}

void Player::serverAiStep() {
    updateAttackAnim();
}

void Player::setName(const std::string& value) {
    name = value;
    entityData.set<std::string>(kDataNameTag, name);
}

bool Player::hasResource(int32_t id) {
    return gameType != 0 || inventory.findSlotWithId(id) >= 0;
}

bool Player::isUsingItem() const {
    return itemInUse.valid && !itemInUse.isNull();
}

void Player::startUsingItem(const ItemInstance& item, int32_t duration) {
    // Starting again with an identical stack keeps the running itemUseDuration; a stack that
    // differs in count, aux or user data starts over.
    if (itemInUse.item != nullptr && _sameStack(itemInUse, item)) {
        return;
    }
    itemInUse = item;
    itemUseDuration = duration;
    if (level != nullptr && !level->isClientSide()) {
        setStatusFlag(kFlagUsingItem, true);
    }
}

void Player::stopUsingItem() {
    // The use may have changed aux on the copy, so it is written back, but not when the player has
    // meanwhile switched to a different item.
    if (ItemInstance* carried = getSelectedItem(); carried != nullptr && carried->item == itemInUse.item) {
        carried->aux = itemInUse.aux;
    }
    itemInUse = ItemInstance();
    itemUseDuration = 0;
    if (level != nullptr && !level->isClientSide()) {
        setStatusFlag(kFlagUsingItem, false);
    }
}

void Player::completeUsingItem() {
    if (!isUsingItem() || level == nullptr) {
        return;
    }
    spawnEatEffects(itemInUse, 10);
    ItemInstance* selected = getSelectedItem();
    // Compared before useTimeDepleted, which may change itemInUse: afterwards a carried stack of 5
    // whose copy fell to 4 would no longer match, and the result would be lost. At a count of 0
    // the slot is cleared, and selected must not be used after that.
    const bool matched = selected != nullptr && _sameStack(*selected, itemInUse);
    if (itemInUse.item != nullptr) {
        (void)itemInUse.item->useTimeDepleted(itemInUse, *level, *this);
    }
    if (matched) {
        *selected = itemInUse;
        if (selected->count == 0) {
            inventory.clearSlot(inventory.selectedSlot);
        }
    }
    stopUsingItem();
}

void Player::consumeItem(ItemInstance& stack) {
    if (!abilities.instabuild) {
        stack.remove(1);
    }
}

void Player::spawnEatEffects(const ItemInstance& stack, int32_t count) {
    if (stack.item == nullptr || level == nullptr) {
        return;
    }
    const int32_t animation = stack.item->getUseAnimation();
    if (animation == kUseAnimationDrink) {
        level->playSound(*this, "random.drink", 0.5f, level->random.nextFloat() * 0.1f + 0.9f);
        return;
    }
    if (animation != kUseAnimationEat) {
        return;
    }
    const SineTable& table = SineTable::instance();
    const float pitch = -xRot * kDegToRad;
    const float yaw = -yRot * kDegToRad;
    // About x by the pitch, then about y by the yaw.
    auto rotate = [&](Vec3 v) {
        const float cx = table.cos(pitch);
        const float sx = table.sin(pitch);
        v = Vec3(v.x, v.y * cx + v.z * sx, v.z * cx - v.y * sx);
        const float cy = table.cos(yaw);
        const float sy = table.sin(yaw);
        return Vec3(v.x * cy + v.z * sy, v.y, v.z * cy - v.x * sy);
    };
    for (int32_t i = 0; i < count; ++i) {
        // Before rotation the particles start 0.6 ahead and 0.3 to 0.9 below head height, moving
        // up at 0.1 to 0.2 with up to 0.05 to either side. The extra 0.05 is added after rotation,
        // so it points up whatever the view.
        const float v = Random::global().nextFloat() * 0.1f + 0.1f;
        const float u = (random.nextFloat() - 0.5f) * 0.1f;
        Vec3 velocity = rotate(Vec3(u, v, 0.0f));
        velocity.y += 0.05f;
        const float t = -random.nextFloat() * 0.6f - 0.3f;
        const float s = (random.nextFloat() - 0.5f) * 0.3f;
        const Vec3 at = rotate(Vec3(s, t, 0.6f)) + Vec3(pos.x, pos.y + getHeadHeight(), pos.z);
        // Item id in the high 16 bits, aux in the low 16: id 260 with aux 0 gives 17039360.
        level->addParticle(static_cast<ParticleType>(kEatParticle), at, velocity,
                           (stack.getId() << 16) | (stack.aux & 0xFFFF));
    }
    // Drawn in separate statements, as C++ does not fix the order of two calls within one
    // subtraction. The pitch stays between 0.8 and 1.2.
    const float r1 = random.nextFloat();
    const float r2 = random.nextFloat();
    const float volume = (random._genRandInt32() & 1u) != 0 ? 1.0f : 0.5f;
    level->playSound(*this, "random.eat", volume, (r1 - r2) * 0.2f + 1.0f);
}

void Player::take(Entity& item) {
    if (level == nullptr) {
        return;
    }
    TakeItemEntityPacket packet(item.getOrCreateUniqueID(), getOrCreateUniqueID());
    // The host keeps what a joined player picks up; its client adds its own
    // copy when it hears of the taking, as the host's own player does.
    if (!level->isClientSide() && !isLocalPlayer() && item.getEntityTypeId() == ItemEntity::kType) {
        ItemInstance taken = static_cast<ItemEntity&>(item).item;
        (void)inventory.add(taken);
    }
    if (Dimension* dimension = level->getDimension(getDimensionId())) {
        dimension->sendPacketForDimension(packet, nullptr);
    }
}

bool Player::interact(Entity& target) {
    // The target gets the first say; the carried item is tried on mobs alone, and then the result
    // is true whatever the item did.
    if (target.interactWith(*this)) {
        return true;
    }
    ItemInstance* stack = getSelectedItem();
    if (stack == nullptr || stack->item == nullptr || !target.isType(kEntityTypeMob)) {
        return false;
    }
    stack->item->interactEnemy(*stack, static_cast<Mob*>(&target), this);
    if (stack->isNull() || stack->count == 0) {
        inventory.clearSlot(inventory.selectedSlot);
    }
    return true;
}

bool Player::isValidUserName(const std::string& value) {
    // The length is counted in bytes, and the bytes of non-ASCII characters fail the test below,
    // so UTF-8 names with such characters are refused.
    if (value.empty() || value.size() > static_cast<size_t>(kMaxNameLength)) {
        return false;
    }
    for (const char c : value) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == ' ' || c == '_' || c == '(' || c == ')';
        if (!ok) {
            return false;
        }
    }
    return true;
}

void Player::setPlayerGameType(int32_t type) {
    // Type 1 allows flight without starting it, type 0 also ends a flight in progress, and other
    // types leave the abilities as they were.
    if (type == 1) {
        abilities.invulnerable = abilities.mayfly = abilities.instabuild = true;
    } else if (type == 0) {
        abilities.invulnerable = abilities.flying = abilities.mayfly = abilities.instabuild = false;
    }
    gameType = type;
}

void Player::crit(Entity& target) {
    if (level == nullptr || level->isClientSide() || packetSender == nullptr) {
        return;
    }
    AnimatePacket packet(AnimatePacket::kCriticalHit, target.getOrCreateUniqueID());
    packetSender->send(packet);
}

void Player::sendNetworkPacket(Packet& packet) {
    // Goes through the level's sender, not the player's own packetSender, and to the owner alone;
    // without a level or a sender nothing is sent.
    if (level != nullptr && level->packetSender != nullptr) {
        level->packetSender->sendTo(owner, packet);
    }
}

void Player::closeContainer() {
    containerMenu.reset();
}

void Player::openTextEdit(SignTileEntity& sign) {
    sign.allowEditBy(*this);
}
