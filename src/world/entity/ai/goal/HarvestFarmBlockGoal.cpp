/*
 * Gives MoveToBlockGoal its farmland test and does the work on arrival. canUse refreshes what the
 * villager wants, isValidTarget records in plannedAction which job the accepted tile is for, and
 * tick does that job once the tile is reached. Setting plannedAction back to kNone ends the goal,
 * since canContinueToUse needs it at 0 or above.
 */
#include "world/entity/ai/goal/HarvestFarmBlockGoal.h"

#include "world/entity/ai/control/LookControl.h"
#include "world/entity/npc/Villager.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

HarvestFarmBlockGoal::HarvestFarmBlockGoal(Villager& villager, float speed)
    : MoveToBlockGoal(villager, speed, 16), villager(villager) {}

bool HarvestFarmBlockGoal::canUse() {
    // The wants are read again only once the start delay has run out, and the last plan is dropped
    // with them.
    if (nextStartTick <= 0) {
        plannedAction = kNone;
        canPlant = villager.hasFarmSeeds();
        wantsToHarvest = !villager.hasEnoughFood(villager.getProfession() == Villager::kFarmer ? 5 : 1);
    }
    return MoveToBlockGoal::canUse();
}

bool HarvestFarmBlockGoal::isValidTarget(TileSource& region, const TilePos& pos) {
    if (region.getTile(pos) != Tile::farmland->id) {
        return false;
    }
    const TilePos above = pos.above();
    const FullTile crop = region.getTileAndData(above);
    const Tile* tile = Tile::tiles[crop.id];
    // kNone (-1) and kHarvest (0) pass plannedAction <= 0, kPlant (1) does not. The first tile
    // accepted therefore fixes the job, and later tiles in the search match only that job.
    if (wantsToHarvest && tile != nullptr && tile->isCropTile() && plannedAction <= 0 && crop.data == 7) {
        plannedAction = kHarvest;
        return true;
    }
    if (canPlant && crop.id == 0 && (plannedAction == kNone || plannedAction == kPlant)) {
        plannedAction = kPlant;
        return true;
    }
    return false;
}

void HarvestFarmBlockGoal::tick() {
    MoveToBlockGoal::tick();
    villager.getLookControl().setLookAt(
        static_cast<float>(blockPos.x) + 0.5f, static_cast<float>(blockPos.y) + 1.0f,
        static_cast<float>(blockPos.z) + 0.5f, 10.0f, static_cast<float>(villager.getMaxHeadXRot()));
    if (!isReachedTarget() || villager.region == nullptr) {
        return;
    }
    TileSource& region = *villager.region;
    const TilePos above = blockPos.above();
    const FullTile crop = region.getTileAndData(above);
    const Tile* tile = Tile::tiles[crop.id];
    // The crop is checked again because it may have changed during the walk; if it no longer fits,
    // nothing is done and the goal still ends.
    if (plannedAction == kHarvest && tile != nullptr && tile->isCropTile() && crop.data == 7) {
        villager.level->destroyTile(region, above);
    } else if (plannedAction == kPlant && crop.id == 0) {
        _plant(region, above);
    }
    plannedAction = kNone;
    nextStartTick = 10;
}

// Uses the first slot that holds a seed; without one it changes nothing.
void HarvestFarmBlockGoal::_plant(TileSource& region, const TilePos& at) {
    SimpleContainer& inventory = villager.inventory;
    for (int32_t slot = 0; slot < inventory.getContainerSize(); ++slot) {
        ItemInstance* stack = inventory.getItem(slot);
        if (stack == nullptr || !Villager::isSeed(stack->getId())) {
            continue;
        }
        const int id = stack->getId();
        // A seed that is neither wheat nor potato becomes carrots, so a new kind in isSeed needs a
        // case here.
        const Tile* crop = id == Villager::kWheatSeeds ? Tile::crops
                           : id == Villager::kPotato   ? Tile::potatoes
                                                       : Tile::carrots;
        region.setTileAndData(at.x, at.y, at.z, FullTile(crop->id, 0), kUpdateAll);
        if (stack->count > 0) {
            --stack->count;
        }
        if (stack->count == 0) {
            inventory.setItem(slot, nullptr);
        }
        return;
    }
}
