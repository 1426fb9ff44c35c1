/*
 * Draws and fires the bow. use starts the draw if the player can shoot, and releaseUsing turns the
 * ticks held into a power that sets the arrow's speed, the sound's pitch and whether the shot is
 * critical. getAnimationFrameFor feeds the same power curve into a frame number, which getIcon
 * maps to a pulling icon.
 */
#include "world/item/BowItem.h"

#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/entity/projectile/Arrow.h"
#include "world/item/ItemIcons.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <algorithm>

BowItem::BowItem(int n) : Item(n) {
    const TextureAtlasTextureItem& entry = ItemIcons::entry("bow_pulling");
    for (int i = 0; i < static_cast<int>(pullingIcons.size()); ++i) {
        // An atlas entry with fewer images than there are pulling icons repeats its first image
        // instead of reading past the end.
        pullingIcons[static_cast<size_t>(i)] = entry.getUV(i < entry.uvCount ? i : 0);
    }
    maxStackSize = 1;
    maxDamage = 384;
    frameCount = 3;
    animatesInHotbar = false;
}

float BowItem::getPowerForTime(int ticksDrawn) {
    const float seconds = static_cast<float>(ticksDrawn) * 0.05f;
    // Ten ticks are 0.5 seconds and give (0.25 + 1) / 3, about 0.42; twenty ticks reach the cap of
    // 1.
    return std::min((seconds * seconds + seconds * 2.0f) / 3.0f, 1.0f);
}

const TextureUVSet& BowItem::getIcon(int, int frame, bool) const {
    if (frame >= 1 && frame <= static_cast<int>(pullingIcons.size())) {
        return pullingIcons[static_cast<size_t>(frame - 1)];
    }
    return icon;
}

ItemInstance& BowItem::use(ItemInstance& stack, Player& player) const {
    // An arrow is required unless the player builds instantly or the bow has the infinity
    // enchantment.
    if (!player.abilities.instabuild && EnchantHelper::getEnchantLevel(kInfinityEnchant, stack) < 1 &&
        !player.hasResource(kArrowId)) {
        return stack;
    }
    player.startUsingItem(stack, kUseDuration);
    return stack;
}

int BowItem::getMaxUseDuration() const {
    return kUseDuration;
}

int BowItem::getUseAnimation() const {
    return 4;
}

void BowItem::releaseUsing(ItemInstance& stack, Player& player, int durationLeft) const {
    const float power = getPowerForTime(kUseDuration - durationLeft);
    // Two ticks give 0.07 and fire nothing, while three give about 0.11. Returning here costs
    // neither wear nor an arrow.
    if (power < 0.1f || player.level == nullptr) {
        return;
    }
    Level& level = *player.level;
    const int infinity = EnchantHelper::getEnchantLevel(kInfinityEnchant, stack);
    // The stack may be the selected slot's, which a break clears: everything
    // after the wear reads this copy, and the slot goes last.
    ItemInstance bow = stack;
    bool broke = false;
    if (!player.abilities.instabuild) {
        stack.applyWear(1, player);
        broke = stack.count == 0;
        // Any level of infinity spares the arrow, but the bow still wears.
        if (infinity == 0) {
            player.inventory.removeResource(kArrowId);
        }
    }
    TelemetryEvents::fireItemUsed(player, bow, TelemetryEvents::kUseBowShot);
    level.playSound(player, "random.bow", 1.0f, 1.0f / (random.nextFloat() * 0.4f + 1.2f) + power * 0.5f);
    if (!level.isClientSide() && player.region != nullptr) {
        auto arrow = std::make_unique<Arrow>(player, power * 2.0f, &bow);
        // Exact equality works because getPowerForTime returns the constant 1.0f once the curve
        // passes it.
        arrow->critical = power == 1.0f;
        level.addEntity(std::move(arrow));
    }
    if (broke) {
        player.inventory.clearSlot(player.inventory.selectedSlot);
    }
}

int BowItem::getAnimationFrameFor(Mob* holder) const {
    // Zero ticks left means that nothing is being drawn, and frame 0 makes getIcon return the
    // plain icon.
    const int left = holder != nullptr ? holder->getItemUseTicksLeft() : 0;
    if (left == 0) {
        return 0;
    }
    const float power = getPowerForTime(kUseDuration - left);
    // The cast cuts towards zero, so power near 0 gives frame 1, 0.42 gives 1 + 1 = 2 and full
    // power gives 1 + 2 = 3. A factor of 1 instead of 0.99 would give frame 4 at full power, which
    // has no pulling icon when there are three.
    return 1 - static_cast<int>(power * -0.99f * static_cast<float>(frameCount));
}

int BowItem::getEnchantSlot() const {
    return 32;
}

int BowItem::getEnchantValue() const {
    return 1;
}
