/*
 * Moves a dropped stack each tick and ends it by age, damage, pickup or an empty stack. Both
 * constructors go through _init, which sets up the synchronised owner and the box. In tick, both
 * delays run down before the move, and playerTouch hands the stack over once they reach exactly 0.
 * burn feeds hurt, so fire and other damage draw on the same health.
 */
#include "world/entity/item/ItemEntity.h"

#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/tile/Tile.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kGravity = 0.04f;
constexpr float kAirFriction = 0.98f;
// A plain tile's friction (0.6) times the air friction, for air below.
constexpr float kGroundFrictionOverAir = 0.588f;

} // namespace

ItemEntity::ItemEntity(TileSource& region) : Entity(region, false) {
    bobOffset = Random::global().nextFloat() * kTwoPi;
    _init();
}

ItemEntity::ItemEntity(TileSource& region, float x, float y, float z, const ItemInstance& stack)
    : Entity(region, false) {
    _init();
    item = stack;
    setPos(x, y, z);
    Random& random = Random::global();
    bobOffset = random.nextFloat() * kTwoPi;
    yRot = random.nextFloat() * 360.0f;
    motion.x = random.nextFloat() * 0.2f - 0.1f;
    motion.y = 0.2f;
    motion.z = random.nextFloat() * 0.2f - 0.1f;
    makeStepSound = false;
    _reset();
    if (item.isNull()) {
        remove();
    }
}

// The owner slot is defined here because setOwner and the save and load methods read or set it
// later.
void ItemEntity::_init() {
    entityData.define<int64_t>(kDataOwner, 0);
    rendererId = 4;
    bbWidth = 0.25f;
    bbHeight = 0.25f;
    heightOffset = bbHeight * 0.5f;
    setPos(pos);
}

// Age and the delays are not sent: the pickup test runs on the host alone.
std::unique_ptr<Packet> ItemEntity::getAddPacket() {
    auto packet = std::make_unique<AddItemEntityPacket>();
    packet->id = getOrCreateUniqueID();
    packet->pos = pos;
    packet->motion = motion;
    packet->item = item;
    return packet;
}

void ItemEntity::tick() {
    // Set before baseTick, so the flag shows the fire ticks as they stood at the start of this
    // tick.
    if (!level->isClientSide()) {
        setStatusFlag(kFlagOnFire, fireTicks > 0);
    }
    baseTick();
    // kNeverPickUp is itself above 0, so it has to be excluded by name or it would count down like
    // any other delay.
    if (pickupDelay > 0 && pickupDelay != kNeverPickUp) {
        --pickupDelay;
    }
    if (throwDelay > 0) {
        --throwDelay;
    }
    motion.y -= kGravity;
    const TilePos at(pos);
    if (&region->getMaterial(at) == Material::lava) {
        Random& shared = EntityRandom::shared();
        motion.y = 0.2f;
        // Separate locals fix the order of the draws; within one expression C++ would leave it
        // open. The difference lies between -0.2 and 0.2 after scaling.
        const float x1 = shared.nextFloat();
        const float x2 = shared.nextFloat();
        motion.x = (x1 - x2) * 0.2f;
        const float z1 = shared.nextFloat();
        const float z2 = shared.nextFloat();
        motion.z = (z1 - z2) * 0.2f;
        playSound("random.fizz", 0.4f, 2.0f + shared.nextFloat() * 0.4f);
    }
    checkInTile(pos.x, pos.y, pos.z);
    move(motion.x, motion.y, motion.z);
    float friction = kAirFriction;
    // Hitting a ceiling on the way up does not count as ground, hence the test on motion.y.
    if ((verticalCollision && motion.y <= 0.0f) || onGround) {
        friction = kGroundFrictionOverAir;
        // Looks one block under the box: with its bottom at 64.0, row 63 is read.
        const TileID below =
            region->getTile(Mth::floorToInt(pos.x), Mth::floorToInt(bb.min.y - 1.0f), Mth::floorToInt(pos.z));
        if (below != 0 && Tile::tiles[below] != nullptr) {
            friction = Tile::tiles[below]->friction * kAirFriction;
        }
    }
    motion.x *= friction;
    motion.y *= kAirFriction;
    motion.z *= friction;
    if (onGround) {
        motion.y *= -0.5f;
    }
    ++age;
    if (age >= lifespan) {
        remove();
    }
}

void ItemEntity::playerTouch(Player& player) {
    if (level->isClientSide() || pickupDelay != 0 || throwDelay != 0 || !player.isAlive()) {
        return;
    }
    if (player.inventory.canAdd(&item)) {
        player.take(*this);
        remove();
    }
}

bool ItemEntity::hurt(const EntityDamageSource&, int32_t damage) {
    markHurt();
    health -= damage;
    if (health < 1) {
        remove();
    }
    return false;
}

void ItemEntity::burn(int32_t damage) {
    hurt(EntityDamageSource(EntityDamageSource::kCauseOnFire), damage);
}

void ItemEntity::setOwner(Player& player) {
    entityData.set<int64_t>(kDataOwner, player.getOrCreateUniqueID());
}

void ItemEntity::addAdditionalSaveData(CompoundTag& tag) {
    // The low byte is widened with its sign, and loading masks it again: 200 is stored as -56 and
    // read back as 200.
    tag.putShort("Health", static_cast<int16_t>(static_cast<int8_t>(health & 0xFF)));
    tag.putShort("Age", static_cast<int16_t>(age));
    tag.putCompound("Item", item.save());
    tag.putInt64("OwnerID", entityData.getInt64(kDataOwner));
}

void ItemEntity::readAdditionalSaveData(const CompoundTag& tag) {
    health = tag.getShort("Health") & 0xFF;
    age = tag.getShort("Age");
    // Cleared first, so a tag with no item leaves a null stack and the entity is removed below.
    item = ItemInstance();
    if (tag.contains("Item", Tag::Compound)) {
        item.load(tag.getCompound("Item"));
    }
    if (tag.contains("OwnerID", Tag::Int64)) {
        entityData.set<int64_t>(kDataOwner, tag.getInt64("OwnerID"));
    }
    if (item.isNull()) {
        remove();
    }
}
