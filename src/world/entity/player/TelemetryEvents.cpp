#include "world/entity/player/TelemetryEvents.h"

namespace TelemetryEvents {

void fireBlockPlaced(Player&, FullTile) {}

void fireItemUsed(Player&, const ItemInstance&, int32_t) {}

void fireAwardAchievement(Player&, int32_t) {}

void setCheevos(Player&, bool) {}
void startCraftingSession(Player&, int32_t) {}

} // namespace TelemetryEvents
