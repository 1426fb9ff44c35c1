#pragma once

#include "world/item/Item.h"

// The mob head (id 397), of the kind its aux value names: placed on the top
// or side of a solid tile as the skull tile, turned to the placer when it
// stands on the ground.
class SkullItem : public Item {
public:
    explicit SkullItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    int getLevelDataForAuxValue(int aux) const override;
    std::string getName(const ItemInstance* stack) const override;
};

// The book that carries enchantments (id 403): it always shines and takes
// every enchantment.
class EnchantedBookItem : public Item {
public:
    explicit EnchantedBookItem(int n);

    bool isGlint(const ItemInstance* stack) const override;
    int getEnchantSlot() const override;
    int getEnchantValue() const override;
};
