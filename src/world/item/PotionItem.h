#pragma once

#include "world/item/Item.h"

#include "Core/Resources/TextureUVSet.h"

#include <array>
#include <string>

class Potion;

// The potion (id 373), drunk by holding use for 32 ticks. The aux value is
// the potion id (Potion::potions); the bottle picture follows the potion's
// mob effect, so all potions of one effect look alike.
class PotionItem : public Item {
public:
    static constexpr int kUseDuration = 32;
    static constexpr int kGlassBottleId = 374;
    static constexpr int kIconCount = 24;

    explicit PotionItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool inInventory) const override;
    ItemInstance& use(ItemInstance& stack, Player& player) const override;
    int getMaxUseDuration() const override;
    // Gives the effect (on the host), and unless the player builds
    // instantly takes the potion and hands back a glass bottle.
    ItemInstance useTimeDepleted(ItemInstance& stack, Level& level, Player& player) const override;
    int getUseAnimation() const override;
    bool isGlint(const ItemInstance* stack) const override;
    std::string getName(const ItemInstance* stack) const override;
    std::string getNameForInstance(const ItemInstance* stack) const override;
    void getFormattedHoverText(std::string& out, const ItemInstance& stack) const override;

    // The potion of a stack; water for a null stack or an aux value that
    // names no potion.
    static const Potion* potionOf(const ItemInstance* stack);

protected:
    // The bottle picture of an effect id, 0 for out-of-range ids.
    static int _iconIndex(const ItemInstance* stack);
    static void _fillIcons(std::array<TextureUVSet, kIconCount>& icons, const std::string& entryName);

    bool splash = false;

private:
    std::array<TextureUVSet, kIconCount> drinkable;
};
