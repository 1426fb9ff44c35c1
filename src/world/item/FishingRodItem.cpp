/*
 * Switches between casting and reeling in, using the hook id stored on the player as the state.
 * use looks that id up: a live hook is retrieved and wears the rod, and anything else leads to a
 * new cast. The same id picks the animation frame, so the rod shows its line for as long as the id
 * is set.
 */
#include "world/item/FishingRodItem.h"

#include "Core/Resources/I18n.h"
#include "world/entity/player/Player.h"
#include "world/entity/projectile/FishingHook.h"
#include "world/item/ItemIcons.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

FishingRodItem::FishingRodItem() : Item(90) {
    frames[0] = ItemIcons::variant("fishing_rod", 0);
    frames[1] = ItemIcons::variant("fishing_rod", 1);
    maxStackSize = 1;
    maxDamage = 384;
    frameCount = 2;
    animatesInHotbar = false;
}

ItemInstance& FishingRodItem::use(ItemInstance& stack, Player& player) const {
    if (player.level == nullptr) {
        return stack;
    }
    Level& level = *player.level;
    // The hook flies in its owner's dimension.
    Entity* out = player.fishingHookId != -1 && player.region != nullptr
                      ? player.region->dimension->getEntity(player.fishingHookId, false)
                      : nullptr;
    // An unset id, an entity that is gone and an entity of another type all end as null here, and
    // so all lead to a cast.
    auto* hook = dynamic_cast<FishingHook*>(out);
    if (hook != nullptr) {
        // The hook works out the wear while the player still holds its id; the id is cleared
        // afterwards so that the next use casts.
        const int wear = hook->retrieve(player);
        stack.applyWear(wear, player);
        player.fishingHookId = -1;
    } else {
        // A hook that went away by itself leaves nothing to reel in.
        player.fishingHookId = -1;
        // Only the host creates the hook; a client just plays the sound and swings.
        if (!level.isClientSide() && player.region != nullptr) {
            const EntityUniqueID owner = player.getOrCreateUniqueID();
            auto made = std::make_unique<FishingHook>(*player.region, owner, &stack);
            // The reference is taken before the pointer is moved away, and it is read only if the
            // level accepted the entity.
            Entity& added = *made;
            if (level.addEntity(std::move(made))) {
                player.fishingHookId = added.uniqueId;
            }
        }
        // The pitch falls between 0.5 (random 0) and about 0.33 (random near 1).
        level.playSound(player, "random.bow", 0.5f, 0.4f / (random.nextFloat() * 0.4f + 0.8f));
    }
    player.swing();
    return stack;
}

const TextureUVSet& FishingRodItem::getIcon(int, int frame, bool) const {
    return frames[frame == 1 ? 1 : 0];
}

int FishingRodItem::getAnimationFrameFor(Mob* holder) const {
    const auto* player = dynamic_cast<const Player*>(holder);
    // A null holder, or one that is not a player, gets the idle frame.
    return player != nullptr && player->fishingHookId != -1 ? 1 : 0;
}

bool FishingRodItem::isRotatedInHand() const {
    return true;
}

bool FishingRodItem::isHandEquipped() const {
    return true;
}

bool FishingRodItem::requiresInteract() const {
    return true;
}

std::string FishingRodItem::getInteractText(Player&) const {
    return I18n::get("action.interact.fishing");
}

int FishingRodItem::getEnchantSlot() const {
    return 4096;
}

int FishingRodItem::getEnchantValue() const {
    // It has to be above 0, since EnchantingMenu offers nothing for an item whose value is 0 or
    // less.
    return 1;
}
