/*
 * Gives the tile entities their shared base: identity, save header, change reporting and defaults
 * for the virtual hooks. Two maps link type numbers with save names, and initTileEntities must
 * fill them before anything is loaded or saved. Loading goes from name to type to create, then to
 * the new object's own load; saving goes from type back to name.
 */
#include "world/level/tile/entity/TileEntity.h"

#include "nbt/CompoundTag.h"
#include "nbt/StringTag.h"
#include "nbt/Tag.h"
#include "world/level/TileSource.h"
#include "world/level/net/Packet.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"
#include "world/level/tile/entity/ChestTileEntity.h"
#include "world/level/tile/entity/EnchantingTableEntity.h"
#include "world/level/tile/entity/FlowerPotTileEntity.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"
#include "world/level/tile/entity/NetherReactorTileEntity.h"
#include "world/level/tile/entity/SignTileEntity.h"
#include "world/level/tile/entity/SkullTileEntity.h"

#include <atomic>

namespace {

// The last id handed out. Ids only have to be unique and order no other data between threads, so
// relaxed increments are enough.
std::atomic<int32_t> gLastRunId{0};

} // namespace

std::map<int32_t, std::string> TileEntity::typeToName;
std::map<std::string, int32_t> TileEntity::nameToType;

// fetch_add returns the value before the addition, hence the + 1: the first object gets 1. The box
// is derived from pos, so code that moves pos must call resetAABB again.
TileEntity::TileEntity(int32_t type, const TilePos& pos)
    : pos(pos), type(type), runId(gLastRunId.fetch_add(1, std::memory_order_relaxed) + 1) {
    resetAABB();
}

TileEntity::~TileEntity() = default;

// The case constants must agree with the numbers in initTileEntities; a type registered without a
// case here still loads as null.
std::unique_ptr<TileEntity> TileEntity::create(int32_t type, const TilePos& pos) {
    switch (type) {
    case FurnaceTileEntity::kType: return std::make_unique<FurnaceTileEntity>(pos);
    case ChestTileEntity::kType: return std::make_unique<ChestTileEntity>(pos);
    case NetherReactorTileEntity::kType: return std::make_unique<NetherReactorTileEntity>(pos);
    case SignTileEntity::kType: return std::make_unique<SignTileEntity>(pos);
    case MobSpawnerTileEntity::kType: return std::make_unique<MobSpawnerTileEntity>(pos);
    case SkullTileEntity::kType: return std::make_unique<SkullTileEntity>(pos);
    case FlowerPotTileEntity::kType: return std::make_unique<FlowerPotTileEntity>(pos);
    case BrewingStandTileEntity::kType: return std::make_unique<BrewingStandTileEntity>(pos);
    case EnchantingTableEntity::kType: return std::make_unique<EnchantingTableEntity>(pos);
    default: return nullptr;
    }
}

std::unique_ptr<TileEntity> TileEntity::loadFromTag(const CompoundTag& tag) {
    const auto found = nameToType.find(tag.getString("id"));
    if (found == nameToType.end()) {
        return nullptr;
    }
    std::unique_ptr<TileEntity> tileEntity =
        create(found->second, TilePos(tag.getInt("x"), tag.getInt("y"), tag.getInt("z")));
    // The position was given to the constructor because the base load reads nothing. The virtual
    // load runs only now, on a complete object of the derived class.
    if (tileEntity != nullptr) {
        tileEntity->load(tag);
    }
    return tileEntity;
}

void TileEntity::registerType(int32_t type, const std::string& name) {
    // Only the name is checked. Registering a second name for type 2 would let both names load,
    // while saves would use the newer one.
    if (nameToType.contains(name)) {
        return;
    }
    nameToType[name] = type;
    typeToName[type] = name;
}

void TileEntity::initTileEntities() {
    // These names are the "id" in saves: after renaming one, compounds with the old name would no
    // longer load.
    registerType(1, "Furnace");
    registerType(2, "Chest");
    registerType(3, "NetherReactor");
    registerType(4, "Sign");
    registerType(5, "MobSpawner");
    registerType(6, "Skull");
    registerType(7, "FlowerPot");
    registerType(8, "BrewingStand");
    registerType(9, "EnchantTable");
}

// Leaves pos alone, so an update packet that is passed to load cannot move a tile entity.
void TileEntity::load(const CompoundTag&) {}

bool TileEntity::save(CompoundTag& tag) const {
    // Looked up before the first write, so a failure leaves the tag untouched. Derived classes
    // decide what false means: signs and skulls stop, the nether reactor still writes its keys.
    const auto found = typeToName.find(type);
    if (found == typeToName.end()) {
        return false;
    }
    tag.putString("id", found->second);
    tag.putInt("x", pos.x);
    tag.putInt("y", pos.y);
    tag.putInt("z", pos.z);
    return true;
}

void TileEntity::tick(TileSource& region) {
    // Looked up only while null, so a replaced tile is not noticed until clearCache has run.
    if (tile == nullptr) {
        tile = Tile::tiles[region.getTile(pos)];
    }
    // The flag starts out true, so a new tile entity reports itself on its first tick. It is
    // cleared last, so setting it again inside onChanged does not cause a second report.
    if (changed) {
        region.fireTileEntityChanged(*this);
        onChanged(region);
        changed = false;
    }
}

void TileEntity::onChanged(TileSource&) {}

void TileEntity::onUpdatePacket(const CompoundTag&) {}

// Only marks the object; the owner still has to let go of it.
void TileEntity::setRemoved() {
    removed = true;
}

void TileEntity::triggerEvent(int32_t, int32_t) {}

void TileEntity::clearCache() {
    tile = nullptr;
}

void TileEntity::onNeighborChanged(TileSource&, int32_t, int32_t, int32_t) {}

float TileEntity::getShadowRadius(TileSource&) const {
    return 0.0f;
}

float TileEntity::distanceToSqr(const Vec3& camera) const {
    const float dx = static_cast<float>(pos.x) - camera.x;
    const float dy = static_cast<float>(pos.y) - camera.y;
    const float dz = static_cast<float>(pos.z) - camera.z;
    // Left squared to avoid a root: a camera 64 blocks away along one axis gives 4096, exactly the
    // renderers' limit.
    return dx * dx + dy * dy + dz * dz;
}

void TileEntity::resetAABB() {
    bb = AABB(pos.toVec3(), (pos + TilePos(1, 1, 1)).toVec3());
}

std::unique_ptr<Packet> TileEntity::getUpdatePacket(TileSource&) {
    return nullptr;
}
