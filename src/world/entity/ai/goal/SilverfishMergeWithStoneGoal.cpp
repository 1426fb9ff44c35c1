/*
 * Extends the random stroll with a chance to hide in a neighbouring block. canUse chooses between
 * the two and records the choice in doMerge, which start and canContinueToUse then follow. A merge
 * is finished within start, while a stroll runs on the inherited code.
 */
#include "world/entity/ai/goal/SilverfishMergeWithStoneGoal.h"

#include "Core/Math/Mth.h"
#include "Core/Math/TilePos.h"
#include "world/entity/ai/navigation/PathNavigation.h"
#include "world/entity/monster/Silverfish.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

namespace {

constexpr TileID kStone = 1;
constexpr TileID kCobblestone = 4;
constexpr TileID kMonsterEgg = 97;
constexpr TileID kStoneBrick = 98;

bool _isHost(FullTile tile) {
    // Stone and cobblestone count only with data 0, stone bricks with any data.
    return ((tile.id == kStone || tile.id == kCobblestone) && tile.data == 0) || tile.id == kStoneBrick;
}

// The look of the egg a host becomes.
uint8_t _eggData(FullTile host) {
    if (host.id == kCobblestone) {
        return 1;
    }
    if (host.id == kStoneBrick && host.data <= 3) {
        // Brick data 0 to 3 becomes egg data 2 to 5, leaving 0 for stone and 1 for cobblestone.
        return static_cast<uint8_t>(host.data + 2);
    }
    return 0;
}

} // namespace

SilverfishMergeWithStoneGoal::SilverfishMergeWithStoneGoal(Silverfish& silverfish)
    : RandomStrollGoal(silverfish, 1.0f), silverfish(silverfish) {
    setRequiredControlFlags(kFlagMove | kFlagLook);
}

bool SilverfishMergeWithStoneGoal::canUse() {
    if (silverfish.getTarget() != nullptr || !silverfish.getNavigation().isDone()) {
        return false;
    }
    if (silverfish.random._genRandInt32() % 10u == 0) {
        face = static_cast<int32_t>(silverfish.random._genRandInt32() % 6u);
        const TilePos at = _facePos();
        if (_isHost(silverfish.region->getTileAndData(at))) {
            doMerge = true;
            return true;
        }
    }
    // Clears the choice of an earlier check; otherwise start would try to merge instead of
    // strolling. A merge draw that finds no host also ends up here.
    doMerge = false;
    return RandomStrollGoal::canUse();
}

bool SilverfishMergeWithStoneGoal::canContinueToUse() {
    return !doMerge && !silverfish.getNavigation().isDone();
}

void SilverfishMergeWithStoneGoal::start() {
    if (!doMerge) {
        RandomStrollGoal::start();
        return;
    }
    const TilePos at = _facePos();
    // Read again because the tile may have changed since canUse; if it is no longer a host, the
    // silverfish stays.
    const FullTile host = silverfish.region->getTileAndData(at);
    if (!_isHost(host)) {
        return;
    }
    silverfish.region->setTileAndData(at.x, at.y, at.z, FullTile(kMonsterEgg, _eggData(host)), kUpdateAll);
    silverfish.remove();
}

TilePos SilverfishMergeWithStoneGoal::_facePos() const {
    // The added half keeps feet slightly below a tile boundary in the upper tile: 63.9 becomes
    // 64.4, hence 64.
    const TilePos feet(Mth::floorToInt(silverfish.pos.x), Mth::floorToInt(silverfish.pos.y + 0.5f),
                       Mth::floorToInt(silverfish.pos.z));
    return feet.relative(face);
}
