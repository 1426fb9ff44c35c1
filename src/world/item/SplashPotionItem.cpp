/*
 * Throws a potion of the kind in the stack's aux value and draws the splash bottle from its own
 * icon set, filled once in the constructor. use plays the sound, spawns the projectile on the
 * host, spends an item and reports the throw.
 */
#include "world/item/SplashPotionItem.h"

#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/entity/projectile/ThrownPotion.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"

#include <memory>

SplashPotionItem::SplashPotionItem(int n) : PotionItem(n) {
    _fillIcons(icons, "potion_bottle_splash");
    splash = true;
}

const TextureUVSet& SplashPotionItem::getIcon(int aux, int, bool) const {
    return icons[static_cast<size_t>(_iconIndex(aux))];
}

ItemInstance& SplashPotionItem::use(ItemInstance& stack, Player& player) const {
    if (player.level != nullptr) {
        Level& level = *player.level;
        level.playSound(player, "random.bow", 0.5f, 0.4f / (random.nextFloat() * 0.4f + 0.8f));
        if (!level.isClientSide() && player.region != nullptr) {
            // The aux value is read before the stack shrinks below, so the last bottle still
            // launches its own kind.
            auto potion = std::make_unique<ThrownPotion>(player, stack.aux);
            potion->shootFromRotation();
            level.addEntity(std::move(potion));
        }
    }
    if (!player.abilities.instabuild) {
        stack.remove(1);
    }
    TelemetryEvents::fireItemUsed(player, stack, TelemetryEvents::kUseThrown);
    return stack;
}
