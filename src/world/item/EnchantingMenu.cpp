/*
 * Runs the enchanting table's two slots and the three options computed from them. Putting an item
 * in the first slot seeds the shared generator and draws new options; the fuel matters only when
 * an option is tested or paid for. The caller asks isOptionAvailable, then enchant applies the
 * option, takes levels and fuel, and draws again from a new seed.
 */
#include "world/item/EnchantingMenu.h"

#include "nbt/CompoundTag.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/tile/entity/EnchantingTableEntity.h"

#include <algorithm>

EnchantingMenu::EnchantingMenu(Player& player, const EnchantingTableEntity& table)
    : EnchantingMenu(player, table.pos) {}

EnchantingMenu::EnchantingMenu(Player& player, const TilePos& pos)
    : BaseContainerMenu(kEnchanting), pos(pos), player(&player) {
    _resetOptions();
}

EnchantingMenu::~EnchantingMenu() {
    // Only the host drops the items; a client doing the same would make a second copy of them.
    if (player->level != nullptr && !player->level->isClientSide()) {
        player->drop(&slots[kItem]);
        player->drop(&slots[kFuel]);
    }
}

std::vector<ItemInstance> EnchantingMenu::getItems() {
    return {slots[kItem], slots[kFuel]};
}

void EnchantingMenu::setSlot(int32_t slot, const ItemInstance& stack) {
    if (slot != kItem && slot != kFuel) {
        return;
    }
    slots[static_cast<size_t>(slot)] = stack;
    // The options do not depend on the fuel, so changing it needs no new draw.
    if (slot == kItem) {
        _updateOptions();
    }
}

ItemInstance* EnchantingMenu::getSlot(int32_t slot) {
    // The pointer leads into the menu's own slot, so a change made through it does not recompute
    // the options as setSlot does.
    return slot == kItem || slot == kFuel ? &slots[static_cast<size_t>(slot)] : nullptr;
}

void EnchantingMenu::_resetOptions() {
    for (EnchantOption& option : options) {
        option = EnchantOption();
    }
}

void EnchantingMenu::_updateOptions() {
    // Resetting first means the early returns below leave each option at cost -1, which
    // isOptionAvailable refuses.
    _resetOptions();
    const ItemInstance& stack = slots[kItem];
    if (stack.userData != nullptr && stack.userData->contains("ench")) {
        return;
    }
    if (stack.item == nullptr || stack.item->getEnchantValue() <= 0) {
        return;
    }
    const int bookshelves =
        player->region != nullptr
            ? static_cast<int>(EnchantHelper::getBookshelfPositions(*player->region, pos).size())
            : 0;
    // Seeding must come before the draws, and their order must stay: costs first, then
    // enchantments and name option by option. Another order would give other results for the same
    // seed.
    EnchantHelper::random.setSeed(static_cast<uint32_t>(player->enchantmentSeed));
    const std::array<int, 3> costs = EnchantHelper::getEnchantmentCosts(stack, bookshelves);
    for (size_t i = 0; i < options.size(); ++i) {
        options[i] = {costs[i], EnchantHelper::selectEnchantments(stack.item, costs[i])};
        names[i] = EnchantHelper::getRandomName();
    }
}

bool EnchantingMenu::isOptionAvailable(int32_t i) const {
    const ItemInstance& fuel = slots[kFuel];
    const int32_t items = fuel.isNull() ? 0 : fuel.count;
    // With 2 fuel items the limit is min(2, 3) = 2, so options 0 and 1 pass and option 2 does not.
    if (i < 0 || i >= std::min(items, kOptions)) {
        return false;
    }
    const EnchantOption& option = options[static_cast<size_t>(i)];
    return option.cost >= 0 && option.cost <= player->getLevel();
}

void EnchantingMenu::enchant(int32_t i) {
    if (i < 0 || i >= kOptions) {
        return;
    }
    // This refers into the options array, which _updateOptions overwrites, so that call has to
    // stay last.
    const EnchantOption& option = options[static_cast<size_t>(i)];
    slots[kItem].applyEnchants(option.enchantments);
    player->addLevels(-option.cost);
    ItemInstance& fuel = slots[kFuel];
    // Option 1 costs 2: a stack of 5 drops to 3, while a stack of 2 or fewer is cleared, which
    // keeps the unsigned count from wrapping.
    if (fuel.count <= i + 1) {
        fuel = ItemInstance();
    } else {
        fuel.count = static_cast<uint8_t>(fuel.count - (i + 1));
    }
    player->enchantmentSeed = static_cast<int32_t>(player->random._genRandInt32() >> 1);
    _updateOptions();
}
