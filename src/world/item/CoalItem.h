#pragma once

#include "world/item/Item.h"

// Coal (aux 0) and charcoal (aux 1) in one item, id 263.
class CoalItem : public Item {
public:
    static constexpr int kCharcoal = 1;

    CoalItem();

    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    std::string getName(const ItemInstance* stack) const override;

private:
    TextureUVSet charcoalIcon;
};
