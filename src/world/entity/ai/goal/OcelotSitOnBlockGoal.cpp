/*
 * Adds a cat's sitting to the block-seeking base goal: it narrows when the search may run, decides
 * which tiles qualify and keeps the sitting state in step with the base's arrival flag.
 */
#include "world/entity/ai/goal/OcelotSitOnBlockGoal.h"

#include "world/entity/animal/Ocelot.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/ChestTileEntity.h"

namespace {

constexpr int32_t kBedHeadBit = 8;

} // namespace

OcelotSitOnBlockGoal::OcelotSitOnBlockGoal(Ocelot& ocelot)
    : MoveToBlockGoal(ocelot, 0.8f, 8), ocelot(ocelot) {}

bool OcelotSitOnBlockGoal::canUse() {
    // The base check comes last because it counts down the wait between searches; that wait stands
    // still while the cat is untamed or sitting.
    return ocelot.isTame() && !ocelot.isSitting() && MoveToBlockGoal::canUse();
}

void OcelotSitOnBlockGoal::start() {
    MoveToBlockGoal::start();
    ocelot.sitOrder = false;
}

void OcelotSitOnBlockGoal::stop() {
    ocelot.setSitting(false);
}

void OcelotSitOnBlockGoal::tick() {
    // The base runs first because it updates the flag that isReachedTarget reads below; in the
    // other order the cat would sit or rise a tick late.
    MoveToBlockGoal::tick();
    ocelot.sitOrder = false;
    ocelot.setSitting(isReachedTarget());
}

bool OcelotSitOnBlockGoal::isValidTarget(TileSource& region, const TilePos& pos) {
    const TilePos above = pos.above();
    const FullTile tile = region.getTileAndData(above);
    if (tile.id == 0) {
        return false;
    }
    if (tile.id == Tile::chest->id) {
        // A chest whose tile entity is missing (just placed, or its chunk
        // still loading) is not a seat.
        const auto* chest = dynamic_cast<ChestTileEntity*>(region.getTileEntity(above));
        return chest != nullptr && chest->openCount < 1;
    }
    if (tile.id == Tile::litFurnace->id) {
        return true;
    }
    if (tile.id == Tile::bed->id) {
        // Data 3 passes, as 3 & 8 is 0; data 11 fails, as 11 & 8 is 8.
        return (tile.data & kBedHeadBit) == 0;
    }
    return false;
}
