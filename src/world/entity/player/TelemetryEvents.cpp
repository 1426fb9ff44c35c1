#include "world/entity/player/TelemetryEvents.h"

#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"

#include <utility>

namespace TelemetryEvents {

namespace {

void _keep(std::string name, std::vector<std::string> values) {
    std::deque<Event>& log = localLog();
    if (log.size() == kLimit) {
        log.pop_front();
    }
    log.push_back({std::move(name), std::move(values)});
}

std::string _item(const ItemInstance& stack) {
    return std::to_string(stack.getId()) + ":" + std::to_string(stack.aux);
}

} // namespace

std::deque<Event>& localLog() {
    static std::deque<Event> log;
    return log;
}

void fireBlockPlaced(Player&, FullTile placed) {
    _keep("BlockPlaced", {std::to_string(placed.id), std::to_string(placed.data)});
}

void fireItemUsed(Player&, const ItemInstance& stack, int32_t method) {
    _keep("ItemUsed", {_item(stack), std::to_string(method)});
}

void fireItemDropped(Player&, const ItemInstance& stack) {
    _keep("ItemDropped", {_item(stack)});
}

void firePlayerTravelled(Player&, float metres) {
    _keep("PlayerTravelled", {std::to_string(metres)});
}

void fireVehicleExited(Player&, float distance, int32_t seconds) {
    _keep("VehicleExited", {std::to_string(distance), std::to_string(seconds)});
}

void fireMobInteracted(Player& player, Mob& mob, int32_t interactionType) {
    if (player.isLocalPlayer()) {
        _keep("MobInteracted", {std::to_string(mob.getEntityTypeId()), std::to_string(interactionType)});
    }
}

void fireEndOfDay(Player&) {
    _keep("EndOfDay", {});
}

void fireAwardAchievement(Player&, int32_t achievement) {
    _keep("AwardAchievement", {std::to_string(achievement)});
}

void fireItemAcquired(Player&, const ItemInstance& stack, int32_t count, int32_t method) {
    _keep("ItemAcquired", {_item(stack), std::to_string(method), std::to_string(count)});
}

void fireItemSmelted(Player&, const ItemInstance& result, const ItemInstance& fuel) {
    _keep("ItemSmelted", {_item(result), _item(fuel)});
}

void firePotionBrewed(Player&, const ItemInstance& potion, int32_t count) {
    _keep("PotionBrewed", {_item(potion), std::to_string(count)});
}

void setCheevos(Player&, bool) {}
void startCraftingSession(Player&, int32_t) {}

} // namespace TelemetryEvents
