#pragma once

#include "world/item/Item.h"

#include "Core/Resources/TextureAtlasTextureItem.h"

// The dyes (id 351), sixteen by aux value: bone meal (15) makes plants grow,
// cocoa beans (3) are planted on jungle logs, and any dye colours a sheep's
// wool or a tame wolf's collar with colour 15 - aux.
class DyePowderItem : public Item {
public:
    static constexpr int kCocoaBeans = 3;
    static constexpr int kBoneMeal = 15;

    explicit DyePowderItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    void interactEnemy(ItemInstance& stack, Mob* target, Player* player) const override;
    bool isDye() const override;
    std::string getName(const ItemInstance* stack) const override;

private:
    TextureAtlasTextureItem variants;
};
