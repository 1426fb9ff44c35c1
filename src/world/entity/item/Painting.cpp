/*
 * Hangs a painting with a motive that fits its wall, then sends, saves and drops it. The placing
 * constructor calls chooseMotive(), which tries motives on the entity itself; the constructor
 * given a name and the save reader go through PaintingMotive::byName() instead, which does no
 * fitting. The width and height come from the current motive, so a motive has to be set before
 * setDirection() and survives() can judge its size.
 */
#include "world/entity/item/Painting.h"

#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/item/PaintingMotive.h"
#include "world/level/Level.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/storage/LevelData.h"

#include <vector>

namespace {

constexpr int32_t kRendererId = 32;
constexpr int32_t kCreative = 1;

} // namespace

Painting::Painting(TileSource& region) : HangingEntity(region) {
    rendererId = kRendererId;
}

Painting::Painting(TileSource& region, int32_t x, int32_t y, int32_t z, int32_t direction)
    : HangingEntity(region, x, y, z) {
    chooseMotive(direction);
    rendererId = kRendererId;
}

Painting::Painting(TileSource& region, int32_t x, int32_t y, int32_t z, int32_t direction,
                   const std::string& motiveName)
    : HangingEntity(region, x, y, z) {
    motive = &PaintingMotive::byName(motiveName);
    setDirection(direction);
    rendererId = kRendererId;
}

// Leaves `motive` and the direction changed on every path. Each candidate is really put on the
// wall, because survives() tests this entity as it stands and takes no motive.
void Painting::chooseMotive(int32_t facing) {
    std::vector<const PaintingMotive*> fitting;
    for (const PaintingMotive* candidate : PaintingMotive::getAll()) {
        if (!candidate->randomPlaceable) {
            continue;
        }
        motive = candidate;
        setDirection(facing);
        if (survives()) {
            fitting.push_back(candidate);
        }
    }
    if (fitting.empty()) {
        // When nothing fits, the first listed motive is used, so `motive` is not null afterwards;
        // the painting may then still fail survives().
        motive = PaintingMotive::getAll().front();
    } else {
        motive = fitting[EntityRandom::shared().nextInt(static_cast<uint32_t>(fitting.size()))];
    }
    // The loop left the entity set up for the last candidate tried, so the direction is applied
    // again for the motive finally picked.
    setDirection(facing);
}

std::unique_ptr<Packet> Painting::getAddPacket() {
    auto packet = std::make_unique<AddPaintingPacket>();
    packet->id = getOrCreateUniqueID();
    packet->x = anchorX;
    packet->y = anchorY;
    packet->z = anchorZ;
    packet->direction = direction;
    packet->motive = motive != nullptr ? motive->id : std::string();
    return packet;
}

int32_t Painting::getWidth() const {
    return motive != nullptr ? motive->width : 0;
}

int32_t Painting::getHeight() const {
    return motive != nullptr ? motive->height : 0;
}

void Painting::dropItem() {
    // The test is on the level's game type, not on the player who broke the painting.
    if (level->getLevelData().gameType != kCreative) {
        spawnAtLocation(kItemId, 1);
    }
}

void Painting::addAdditionalSaveData(CompoundTag& tag) {
    if (motive != nullptr) {
        tag.putString("Motive", motive->id);
    }
    HangingEntity::addAdditionalSaveData(tag);
}

void Painting::readAdditionalSaveData(const CompoundTag& tag) {
    // An id that is not in the list loads as the first listed motive.
    motive = &PaintingMotive::byName(tag.getString("Motive"));
    HangingEntity::readAdditionalSaveData(tag);
}
