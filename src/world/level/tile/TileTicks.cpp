/*
 * Both functions ask the region for the tick queue at a position and take a null queue as nothing
 * to do: false, or a dropped tick.
 */
#include "world/level/tile/TileTicks.h"

#include "world/level/TileSource.h"
#include "world/level/TileTickingQueue.h"

namespace TileTicks {

bool isDrainingAt(TileSource& region, const TilePos& pos) {
    const TileTickingQueue* queue = region.getTickQueue(pos);
    return queue != nullptr && queue->isInstantTicking();
}

void schedule(TileSource& region, const TilePos& pos, TileID id, int32_t delay) {
    if (TileTickingQueue* queue = region.getTickQueue(pos)) {
        queue->add(region, pos, id, delay);
    }
}

} // namespace TileTicks
