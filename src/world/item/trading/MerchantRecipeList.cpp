/*
 * Saves nothing of the offers: the list's contents never reach the tag.
 */
#include "world/item/trading/MerchantRecipeList.h"

#include "nbt/CompoundTag.h"

std::unique_ptr<CompoundTag> MerchantRecipeList::createTag() const {
    return std::make_unique<CompoundTag>();
}
