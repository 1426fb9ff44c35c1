/*
 * Answers a use on a side face by building a painting there and, when it can survive, putting it
 * in the level and using up the item.
 */
#include "world/item/HangingEntityItem.h"

#include "world/entity/item/Painting.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <array>

HangingEntityItem::HangingEntityItem(int n, int32_t entityType) : Item(n), entityType(entityType) {}

bool HangingEntityItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float,
                              float, float) const {
    if (face < 2 || face > 5 || player.region == nullptr) {
        return false;
    }
    // Indexed by face - 2, so face 2 gives direction 2 and face 5 gives 3.
    static constexpr std::array<int32_t, 4> kDirections = {2, 0, 1, 3};
    const int32_t direction = kDirections[static_cast<size_t>(face - 2)];
    if (entityType != kPainting) {
        return true;
    }
    auto made = std::make_unique<Painting>(*player.region, x, y, z, direction);
    if (!made->survives()) {
        return true;
    }
    // On a client the painting is just freed, yet the stack is still consumed.
    if (!player.region->level->isClientSide()) {
        player.region->level->addEntity(std::move(made));
    }
    player.consumeItem(stack);
    return true;
}
