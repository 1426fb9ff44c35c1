/*
 * Gives a tile its item form: icon, name and glow are looked up by tile id, and useOn places the
 * tile. useOn checks the region and the adventure restriction, then leaves target, rules, write,
 * sound and cost to placeOn. A callback into placeOn tells it that the write succeeded and with
 * which tile, and this drives the golem and telemetry reports.
 */
#include "world/item/TileItem.h"

#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/PlayerPlacementContext.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/net/LevelPackets.h"

#include <vector>

// The cast to a byte undoes the offset of 256: tile 44 comes in as -212, which wraps back to 44.
TileItem::TileItem(int n) : Item(n), tileId(static_cast<uint8_t>(n)) {
    const Tile* tile = Tile::tiles[tileId];
    if (tile != nullptr) {
        icon = tile->getTexture(2);
    }
}

const TextureUVSet& TileItem::getIcon(int aux, int, bool) const {
    const Tile* tile = Tile::tiles[tileId];
    return tile != nullptr ? tile->getCarriedTexture(2, aux) : icon;
}

int TileItem::getIconYOffset() const {
    const Tile* tile = Tile::tiles[tileId];
    return tile != nullptr ? tile->extraValueA() : 0;
}

bool TileItem::mayPlaceInAdventure(TileID id) {
    const Tile* tile = Tile::tiles[id];
    return id == 18 || id == 161 || (tile != nullptr && tile->material == Material::plant);
}

bool TileItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
                     float clickY, float clickZ) const {
    if (player.region == nullptr) {
        return false;
    }
    PlayerPlacementContext context(player);
    if (context.level.adventureSettings.immutableWorld && !mayPlaceInAdventure(tileId)) {
        return false;
    }
    bool placed = false;
    FullTile placedTile;
    const bool used =
        placeOn(stack, context, x, y, z, face, clickX, clickY, clickZ, [&](const TilePos&, FullTile tile) {
            // Runs straight after the write, because the report depends on what the placement did
            // to the clicked cell.
            _reportGolem(player, TilePos(x, y, z));
            placed = true;
            placedTile = tile;
        });
    // placed stays false when the write is refused, although used is then true, so that click
    // sends no report.
    if (placed) {
        TelemetryEvents::fireBlockPlaced(player, placedTile);
    }
    return used;
}

void TileItem::_reportGolem(Player& player, const TilePos& clicked) const {
    // Needs a region that is not null, which useOn has checked.
    if ((tileId != kPumpkin && tileId != kLitPumpkin) || player.region->getTile(clicked) != 0) {
        return;
    }
    // For the clicked cell (10, 64, 10) the box spans 9.5 to 10.5 in x and z and 62 to 65 in
    // height.
    const AABB box(clicked.x - 0.5f, clicked.y - 2.0f, clicked.z - 0.5f, clicked.x + 0.5f, clicked.y + 1.0f,
                   clicked.z + 0.5f);
    Level& level = *player.region->level;
    std::vector<Entity*> golems;
    level.getEntitiesOfType(player.getDimensionId(), kIronGolem, box, golems);
    // Snow golems are sought when no iron golem is found, and the first entity in the list is the
    // one reported.
    if (golems.empty()) {
        level.getEntitiesOfType(player.getDimensionId(), kSnowGolem, box, golems);
    }
    if (golems.empty()) {
        return;
    }
    TelemetryEventPacket packet;
    packet.id = player.uniqueId;
    packet.type = TelemetryEventPacket::kMobInteraction;
    packet.value = kGolemBuilt;
    packet.mobId = golems.front()->uniqueId;
    player.sendNetworkPacket(packet);
}

std::string TileItem::getName(const ItemInstance* stack) const {
    const Tile* tile = Tile::tiles[tileId];
    return tile != nullptr ? tile->getName(stack) : Item::getName(stack);
}

bool TileItem::isEmissive(int) const {
    return Tile::lightEmission[tileId] > 0;
}
