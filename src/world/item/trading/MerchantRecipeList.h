#pragma once

#include <memory>
#include <vector>

class CompoundTag;
class MerchantRecipe;

// A villager's trade offers. The list carries no trading: it saves as an
// empty compound, and a villager that loads one starts a new, empty list.
// The list owns its storage, not the offers it points to.
class MerchantRecipeList : public std::vector<MerchantRecipe*> {
public:
    MerchantRecipeList() = default;
    virtual ~MerchantRecipeList() = default;

    // A new, empty compound: the saved form of every list.
    virtual std::unique_ptr<CompoundTag> createTag() const;
};
