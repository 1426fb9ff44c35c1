#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/TileID.h"

#include <cstdint>

class TileSource;

// The tiles' side of the scheduled ticks: through the tick queue that serves
// a position (the chunk's, or the source's override while a generator step
// runs).
namespace TileTicks {

// The queue serving pos drains at once (chunk generation and loading): the
// tiles that care switch off their effects and drops. False when pos has no
// queue.
bool isDrainingAt(TileSource& region, const TilePos& pos);
// A tick of `id` at pos after `delay` ticks (at once for a negative delay);
// nothing when pos has no queue or its surroundings are not loaded.
void schedule(TileSource& region, const TilePos& pos, TileID id, int32_t delay);

} // namespace TileTicks
