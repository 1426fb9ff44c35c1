/*
 * Turns gameplay moments of the local player into telemetry events and hands them to that player's
 * EventManager. Nearly every function follows one path: get the manager, copy its common
 * properties into a new event, add the specifics and record it. Because the copy is taken at
 * construction, a common property set before it appears in the event and one set after it only in
 * later ones. Global properties carry state between calls, such as the crafting session, the last
 * time of day and the current round.
 */
#include "world/entity/player/TelemetryEvents.h"

#include "Core/Math/UUID.h"
#include "world/effect/MobEffect.h"
#include "world/entity/EntityTypes.h"
#include "world/entity/Mob.h"
#include "world/entity/player/EventManager.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/LevelData.h"

#include <algorithm>
#include <cmath>

using Social::Telemetry::EventManager;
using Social::Telemetry::TelemetryEvent;

namespace TelemetryEvents {

namespace {

// Shared by the start and the end of a round, so both events carry the same five entries and the
// end erases exactly those.
constexpr const char* kRoundProperties[] = {"RoundId", "SectionId", "MatchTypeId", "GameplayModeId",
                                            "DifficultyLevelId"};

// The manager of a local player; null for any other player.
EventManager* _eventing(Player& player) {
    return player.isLocalPlayer() ? player.getEventing() : nullptr;
}

// Uses the keys Type and AuxType, as _addTile does. The first value of a key stays, so an event
// can describe only one item or tile this way; a second one needs keys of its own, as the fuel in
// fireItemSmelted has.
void _addItem(TelemetryEvent& event, const ItemInstance& stack) {
    event.addIntProperty("Type", stack.getId());
    event.addIntProperty("AuxType", stack.aux);
}

void _addTile(TelemetryEvent& event, FullTile tile) {
    event.addIntProperty("Type", tile.id);
    event.addIntProperty("AuxType", tile.data);
}

// Copies the session's values as they are now, so a crafted item and the completion of its session
// carry the same id.
void _addCraftingSession(TelemetryEvent& event, const EventManager& manager) {
    event.addProperty(manager.getGlobalProperty("CraftingSessionID"));
    event.addProperty(manager.getGlobalProperty("UsedCraftingTable"));
}

// Common body of the broken and placed events. Throttled, so repeated events with the same tile,
// tool and common properties can be merged into one with a higher count.
void _tileEvent(Player& player, const char* name, FullTile tile) {
    EventManager* manager = _eventing(player);
    if (manager == nullptr) {
        return;
    }
    TelemetryEvent event(name, manager->getCommonProperties());
    event.throttled = true;
    _addTile(event, tile);
    const ItemInstance* carried = player.getCarriedItem();
    // An empty hand is reported as 0.
    event.addIntProperty("ToolItemType", carried != nullptr ? carried->getId() : 0);
    event.addCountMeasurement("Count", 1);
    manager->recordEvent(event);
}

// 6 riding, 1 in water, 4 in lava, 3 on a ladder, 0 on the ground, else 5.
uint32_t _travelMethod(Player& player) {
    if (player.riding != nullptr) {
        return 6;
    }
    if (player.isInWater()) {
        return 1;
    }
    if (player.isInLava()) {
        return 4;
    }
    if (player.onLadder()) {
        return 3;
    }
    return player.onGround ? 0 : 5;
}

} // namespace

std::deque<Event>& localLog() {
    // Created on the first call and kept until the program ends; every caller gets the same deque,
    // and access to it is not locked.
    static std::deque<Event> log;
    return log;
}

void fireBlockBroken(Player& player, FullTile broken) {
    _tileEvent(player, "BlockBroken", broken);
}

void fireBlockPlaced(Player& player, FullTile placed) {
    _tileEvent(player, "BlockPlaced", placed);
}

// Opens a new session by raising the stored id by one: 4 becomes 5. Call it before the crafting
// events, which copy the id when they are built.
void startCraftingSession(Player& player, int32_t kind) {
    if (EventManager* manager = _eventing(player)) {
        manager->setGlobalProperty("CraftingSessionID",
                                   manager->getGlobalProperty("CraftingSessionID").second.asInt() + 1);
        // True for kinds 2 and 3 and false for the others; it holds until the next session starts.
        manager->setGlobalProperty("UsedCraftingTable", kind == 2 || kind == 3);
    }
}

// Does not change the session id, so crafting events sent afterwards still belong to this session
// until startCraftingSession is called.
void fireCraftingSessionCompleted(Player& player) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("CraftingSessionCompleted", manager->getCommonProperties());
        _addCraftingSession(event, *manager);
        manager->recordEvent(event);
    }
}

// Detects the end of the day by comparing the time of day with the one stored at the previous
// call, so it has to be called regularly.
void fireEndOfDay(Player& player) {
    EventManager* manager = _eventing(player);
    if (manager == nullptr || player.level == nullptr) {
        return;
    }
    const Level& level = *player.level;
    const Dimension* dimension = level.getDimension(player.getDimensionId());
    // The player's region supplies the dimension when the level has none for the id.
    if (dimension == nullptr && player.region != nullptr) {
        dimension = player.region->dimension;
    }
    // A stopped day cycle has no end of day. The stored time is left as it was.
    if (level.getLevelData().dayCycleStopTime >= 0 || dimension == nullptr) {
        return;
    }
    const float now = dimension->getTimeOfDay(level.getTime(), 1.0f);
    const double before = manager->getGlobalProperty("TimeOfDay").second.asDouble();
    // Fires when the time passes 0.25 between two calls: 0.24 then 0.26 fires, 0.26 then 0.27 does
    // not. A stored 0 is taken as no earlier time, so it never fires from there.
    if (before != 0.0 && now > 0.25f && before < 0.25) {
        manager->recordEvent(TelemetryEvent("EndOfDay", manager->getCommonProperties()));
    }
    // Stored after the comparison, which needs the previous value.
    manager->setGlobalProperty("TimeOfDay", now);
}

// The count must not be negative, since the conversion to unsigned would turn -1 into 4294967295.
void fireItemAcquired(Player& player, const ItemInstance& stack, int32_t count, int32_t method) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("ItemAcquired", manager->getCommonProperties());
        event.throttled = true;
        _addItem(event, stack);
        event.addIntProperty("AcquisitionMethodID", method);
        event.addCountMeasurement("Count", static_cast<uint32_t>(count));
        manager->recordEvent(event);
    }
}

// The session id is one of the properties, so only crafts of the same item within one session are
// equal. Two such crafts of 4 items merge to a sum of 8.
void fireItemCrafted(Player& player, const ItemInstance& crafted) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("ItemCrafted", manager->getCommonProperties());
        event.throttled = true;
        _addItem(event, crafted);
        _addCraftingSession(event, *manager);
        event.addSumMeasurement("Count", crafted.count);
        manager->recordEvent(event);
    }
}

// Not throttled, so drops are recorded one by one, and the size of the stack is not reported.
void fireItemDropped(Player& player, const ItemInstance& stack) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("ItemDropped", manager->getCommonProperties());
        _addItem(event, stack);
        manager->recordEvent(event);
    }
}

// Type and AuxType describe the result. The fuel's id and aux are read here, so the stack must
// still hold the fuel when this is called.
void fireItemSmelted(Player& player, const ItemInstance& result, const ItemInstance& fuel) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("ItemSmelted", manager->getCommonProperties());
        _addItem(event, result);
        event.addIntProperty("FuelSourceItemType", fuel.getId());
        event.addIntProperty("FuelSourceAuxType", fuel.aux);
        manager->recordEvent(event);
    }
}

// method is stored as unsigned and is part of the comparison, so different uses of one item are
// not merged.
void fireItemUsed(Player& player, const ItemInstance& stack, int32_t method) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("ItemUsed", manager->getCommonProperties());
        event.throttled = true;
        _addItem(event, stack);
        event.addUIntProperty("ItemUseMethod", static_cast<uint32_t>(method));
        event.addCountMeasurement("Count", 1);
        manager->recordEvent(event);
    }
}

// The event belongs to player, but the weapon is the killer's, who may be someone else or null.
void fireMobKilled(Player& player, Entity* killer, Entity& killed, int32_t method) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("MobKilled", manager->getCommonProperties());
        event.addIntProperty("MobType", killed.getEntityTypeId());
        event.addUIntProperty("KillMethodType", static_cast<uint32_t>(method));
        int32_t weapon = 0;
        // The type bit is tested before the cast to Mob, which is valid only for mobs. Without a
        // killer, for a killer of another type or with nothing carried, the weapon is 0.
        if (killer != nullptr && (killer->getEntityTypeId() & kEntityTypeMob) != 0) {
            const ItemInstance* carried = static_cast<Mob*>(killer)->getCarriedItem();
            weapon = carried != nullptr ? carried->getId() : 0;
        }
        event.addIntProperty("WeaponType", weapon);
        event.addBoolProperty("IsMonster", killed.isType(kMobCategoryMonster));
        manager->recordEvent(event);
    }
}

// Not throttled: each interaction is recorded as its own event.
void fireMobInteracted(Player& player, Mob& mob, int32_t interactionType) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("MobInteracted", manager->getCommonProperties());
        event.addIntProperty("MobType", mob.getEntityTypeId());
        event.addUIntProperty("InteractionType", static_cast<uint32_t>(interactionType));
        manager->recordEvent(event);
    }
}

// Reports a stretch of travel, with metres being the distance since the last report rather than a
// total, because merging adds the values: 3.5 and 2.0 give 5.5.
void firePlayerTravelled(Player& player, float metres) {
    EventManager* manager = _eventing(player);
    if (manager == nullptr) {
        return;
    }
    if (player.region != nullptr) {
        // Rounded down before the cast, which alone would cut towards zero: -0.5 belongs to tile
        // -1, not 0.
        const TilePos at(static_cast<int32_t>(std::floor(player.pos.x)),
                         static_cast<int32_t>(std::floor(player.pos.y)),
                         static_cast<int32_t>(std::floor(player.pos.z)));
        // Set before the event is built so that the event carries the current biome. Without a
        // region the last known biome stays.
        manager->setCommonProperty("Biome", player.region->getBiome(at).id);
    }
    TelemetryEvent event("PlayerTravelled", manager->getCommonProperties());
    event.throttled = true;
    // Method, buff and biome are properties, so a change in one of them starts a separate event
    // instead of adding to the old one.
    event.addUIntProperty("TravelMethodType", _travelMethod(player));
    event.addBoolProperty("HasRelevantBuff",
                          player.hasEffect(MobEffect::kSpeed) || player.hasEffect(MobEffect::kSlowness));
    event.addSumMeasurement("MetersTravelled", metres);
    manager->recordEvent(event);
}

// type is passed through unchanged as a signed value.
void firePortalBuilt(Player& player, int32_t type) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("PortalBuilt", manager->getCommonProperties());
        event.addIntProperty("Type", type);
        manager->recordEvent(event);
    }
}

void firePortalUsed(Player& player, int32_t dimension) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("PortalUsed", manager->getCommonProperties());
        event.addIntProperty("ToDim", dimension);
        manager->recordEvent(event);
        // Changed only after recording, so this event has the dimension left behind in Dim and the
        // one entered in ToDim; later events have the new one in Dim.
        manager->setCommonProperty("Dim", dimension);
    }
}

// The count has to be zero or more because it is converted to unsigned. Not throttled, so each
// call is recorded separately.
void firePotionBrewed(Player& player, const ItemInstance& potion, int32_t count) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("PotionBrewed", manager->getCommonProperties());
        _addItem(event, potion);
        event.addCountMeasurement("Count", static_cast<uint32_t>(count));
        manager->recordEvent(event);
    }
}

// Distance and duration are sent as whole numbers and as properties, not measurements, so they
// would not be added up by a merge.
void fireVehicleExited(Player& player, float distance, int32_t duration) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("VehicleExited", manager->getCommonProperties());
        event.addUIntProperty("TravelMethodID", 0);
        // Truncated, in range so that the conversion is defined.
        const float metres = distance > 0.0f ? std::min(distance, 2.0e9f) : 0.0f;
        event.addUIntProperty("FurthestAxisMetersTravelled", static_cast<uint32_t>(metres));
        event.addUIntProperty("TripDurationMinutes", static_cast<uint32_t>(duration));
        manager->recordEvent(event);
    }
}

// Refreshes the common properties that depend on the world and then builds the event, so that it
// and the ones after it describe this world.
void fireWorldLoaded(Player& player, const LevelData& data) {
    EventManager* manager = _eventing(player);
    if (manager == nullptr) {
        return;
    }
    // True only for game type 0 in a world that has never been loaded in creative.
    setCheevos(player, data.gameType == 0 && !data.hasBeenLoadedInCreative);
    manager->setCommonProperty("Mode", static_cast<uint32_t>(data.gameType));
    manager->setCommonProperty("Dim", static_cast<uint32_t>(player.getDimensionId()));
    TelemetryEvent event("WorldLoaded", manager->getCommonProperties());
    // The bits of the seed are kept but read as unsigned: -1 is sent as 4294967295.
    event.addUIntProperty("WorldSeed", static_cast<uint32_t>(data.seed));
    manager->recordEvent(event);
}

// Does no check for repeats, so a caller that reports an achievement twice records it twice.
void fireAwardAchievement(Player& player, int32_t achievement) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("AwardAchievement", manager->getCommonProperties());
        event.addUIntProperty("AchievementID", static_cast<uint32_t>(achievement));
        manager->recordEvent(event);
    }
}

// Stored as a common property, so it appears in events built from now on and not in those already
// made.
void setCheevos(Player& player, bool value) {
    if (EventManager* manager = _eventing(player)) {
        manager->setCommonProperty("Cheevos", value);
    }
}

// Starts a round in two steps: first the common and global properties are set, then the event is
// built from them. The globals stay until fireMultiplayerRoundEnd, which needs them to report the
// same round.
void fireMultiplayerRoundStart(Player& player, const Level& level, const UUID& round,
                               const std::string& correlationId) {
    EventManager* manager = _eventing(player);
    if (manager == nullptr) {
        return;
    }
    const auto gameType = static_cast<uint32_t>(level.getLevelData().gameType);
    manager->setCommonProperty("Mode", gameType);
    manager->setCommonProperty("MultiplayerCorrelationId", correlationId);
    manager->setGlobalProperty("RoundId", round.asString());
    manager->setGlobalProperty("SectionId", 0);
    manager->setGlobalProperty("MatchTypeId", 0);
    manager->setGlobalProperty("GameplayModeId", gameType);
    manager->setGlobalProperty("DifficultyLevelId", static_cast<uint32_t>(level.getDifficulty()));
    TelemetryEvent event("MultiplayerRoundStart", manager->getCommonProperties());
    for (const char* name : kRoundProperties) {
        // Reads back the values just set, so the start and end events get them from the same
        // source.
        event.addProperty(manager->getGlobalProperty(name));
    }
    manager->recordEvent(event);
}

// Reports the round opened by fireMultiplayerRoundStart, with status as the way it ended.
void fireMultiplayerRoundEnd(Player& player, int32_t status) {
    if (EventManager* manager = _eventing(player)) {
        TelemetryEvent event("MultiplayerRoundEnd", manager->getCommonProperties());
        for (const char* name : kRoundProperties) {
            event.addProperty(manager->getGlobalProperty(name));
        }
        event.addIntProperty("ExitStatusId", status);
        manager->recordEvent(event);
        // Erased only after the event has copied them, so that the finished round's values do not
        // remain for later events.
        for (const char* name : kRoundProperties) {
            manager->eraseGlobalProperty(name);
        }
    }
}

} // namespace TelemetryEvents
