/*
 * Prices and builds the anvil's result whenever an input, a material or a typed name comes in.
 * setSlot and setItemName store what they are given and call createResult, which starts again from
 * a copy of the input, so repairs from an earlier call never pile up. mayPickupResult judges the
 * cost and result that the last pricing left. Nothing here takes levels or uses up the material;
 * materialCount only says how much of it the result needs.
 */
#include "world/item/AnvilMenu.h"

#include "world/entity/player/Player.h"
#include "world/item/IContainerListener.h"
#include "world/item/Item.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Costs are summed in 64 bits and narrowed only here, so two large repair penalties stop at the
// int's limits instead of wrapping to a negative price.
int32_t saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

AnvilMenu::AnvilMenu(Player& player, const TilePos& pos)
    : BaseContainerMenu(kAnvil), pos(pos), player(&player) {}

AnvilMenu::~AnvilMenu() {
    if (player->level != nullptr && !player->level->isClientSide()) {
        // Only the two stacks the player put in go back. The result is a computed preview, and
        // dropping it as well would duplicate the input.
        player->drop(&input);
        player->drop(&material);
    }
}

std::vector<ItemInstance> AnvilMenu::getItems() {
    return {input, material, result};
}

void AnvilMenu::setSlot(int32_t slot, const ItemInstance& stack) {
    switch (slot) {
    case kInput:
        input = stack;
        // Clearing the slot leaves itemName as it was; the next real input replaces it.
        if (!input.isNull()) {
            itemName = input.getName();
        }
        createResult();
        break;
    case kMaterial:
        material = stack;
        createResult();
        break;
    case kResult: result = stack; break;
    default: break;
    }
}

ItemInstance* AnvilMenu::getSlot(int32_t slot) {
    switch (slot) {
    case kInput: return &input;
    case kMaterial: return &material;
    case kResult: return &result;
    default: return nullptr;
    }
}

void AnvilMenu::setData(int32_t id, int32_t value) {
    if (id == 0) {
        cost = value;
    }
}

void AnvilMenu::setListener(IContainerListener* newListener) {
    BaseContainerMenu::setListener(newListener);
    if (listener != nullptr) {
        listener->setContainerData(*this, 0, cost);
    }
}

void AnvilMenu::setItemName(const std::string& name) {
    itemName = name;
    if (!result.isNull()) {
        if (name.empty()) {
            result.resetCustomName();
        } else {
            result.setCustomName(name);
        }
    }
    createResult();
}

bool AnvilMenu::mayPickupResult() const {
    // The result is tested apart from the cost because createResult can leave a positive cost
    // beside an empty result.
    return (player->abilities.instabuild || player->getLevel() >= cost) && cost > 0 && !result.isNull();
}

void AnvilMenu::createResult() {
    if (input.isNull()) {
        cost = 0;
        result = ItemInstance();
        return;
    }
    result = input;
    const bool isBook = material.valid && material.item != nullptr && material.item->id == kEnchantedBookId &&
                        material.isEnchanted();
    // Penalties from earlier anvil work count towards the price but not as work done now, which is
    // what extra measures.
    const int64_t baseCost = static_cast<int64_t>(input.getBaseRepairCost()) +
                             (material.isNull() ? 0 : material.getBaseRepairCost());
    int64_t extra = 0;
    int64_t nameChanged = 0;
    materialCount = 0;

    if (!material.isNull()) {
        const Item* type = result.item;
        const bool damageable = result.isDamageableItem();
        if (damageable && type->isValidRepairItem(input, material)) {
            const int quarter = type->getMaxDamage() / 4;
            // Here aux is the damage taken, and each material item mends at most a quarter of the
            // maximum. With maximum 384 and aux 250 the steps are 96, 96 and 58, so three items
            // are used and extra becomes 3; with only two items the loop stops at aux 58.
            int step = std::min<int>(result.aux, quarter);
            // An undamaged item gives step 0 and is refused, even when a new name was typed.
            if (step <= 0) {
                result.setNull();
                cost = 0;
                return;
            }
            int n = 0;
            do {
                if (n >= material.count) {
                    break;
                }
                result.aux = static_cast<int16_t>(result.aux - step);
                ++extra;
                step = std::min<int>(result.aux, quarter);
                ++n;
            } while (step > 0);
            materialCount = n;
        } else {
            // Anything but a book must be the same item type as the input, and that type must be
            // damageable.
            if (!isBook && (result.item != material.item || !damageable)) {
                result.setNull();
                cost = 0;
                return;
            }
            if (!isBook) {
                const int maxDamage = type->getMaxDamage();
                const int left1 = input.item->getMaxDamage() - input.aux;
                const int left2 = material.item->getMaxDamage() - material.aux;
                const int bonus = maxDamage * 12 / 100;
                // The remaining uses of both items are added, plus 12 percent of the maximum. For
                // maximum 100 and two items at damage 80 that is 20 + 20 + 12 = 52 uses, so damage
                // 48; max stops a surplus from giving negative damage.
                const int newDamage = std::max(0, maxDamage - (left1 + left2 + bonus));
                // Damage is changed and charged for only when combining lowers it, so an intact
                // input pays nothing for this step.
                if (newDamage < result.aux) {
                    result.aux = static_cast<int16_t>(newDamage);
                    extra = 2;
                }
            }
            materialCount = material.count;
            extra += EnchantHelper::mergeEnchantments(input, material, result, isBook);
        }
    }

    if (itemName.empty()) {
        if (input.hasCustomName()) {
            nameChanged = 1;
            ++extra;
        }
        result.resetCustomName();
    } else if (itemName != input.getName()) {
        nameChanged = 1;
        ++extra;
        result.setCustomName(itemName);
    }

    cost = saturate(baseCost + extra);
    // No repair, enchantment or rename means no result, though cost still holds the prior
    // penalties.
    if (extra <= 0) {
        result = ItemInstance();
    }
    // When the rename is the only work, nameChanged equals extra. Penalties of 63 plus 1 for the
    // name give 64, which is lowered to 39 and so passes the next check.
    if (nameChanged == extra && nameChanged > 0 && cost >= kTooExpensive) {
        cost = kTooExpensive - 1;
    }
    if (cost >= kTooExpensive && !player->abilities.instabuild) {
        result.setNull();
    }
    if (!result.isNull()) {
        // With penalties 3 and 7 the result carries 7 * 2 + 1 = 15, which enters baseCost the next
        // time it is used.
        int32_t prior = result.getBaseRepairCost();
        if (!material.isNull() && material.getBaseRepairCost() > prior) {
            prior = material.getBaseRepairCost();
        }
        result.setRepairCost(saturate(static_cast<int64_t>(prior) * 2 + 1));
    }
}
