/*
 * Turns the use of an egg, snowball or experience bottle into a flying projectile; the saddle is a
 * plain item beside them. Each thrown item hands its projectile's type code, cut to the low byte,
 * to ThrowableItem, whose use spends an item, plays the sound and, on the host, has
 * _makeProjectile build the entity that the level then takes over.
 */
#include "world/item/ThrownItems.h"

#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/entity/projectile/ExperiencePotion.h"
#include "world/entity/projectile/Snowball.h"
#include "world/entity/projectile/ThrownEgg.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <memory>

namespace {

// The projectile of a type code, thrown by `player`.
std::unique_ptr<Throwable> _makeProjectile(int32_t code, Player& player) {
    switch (code) {
    // The labels are masked like the codes the constructors pass, so the two match. A code without
    // a case here spends an item and launches nothing.
    case ThrownEgg::kType & 0xFF: return std::make_unique<ThrownEgg>(player);
    case Snowball::kType & 0xFF: return std::make_unique<Snowball>(player);
    case ExperiencePotion::kType & 0xFF: return std::make_unique<ExperiencePotion>(player);
    default: return nullptr;
    }
}

} // namespace

ThrowableItem::ThrowableItem(int n, int32_t projectileCode) : Item(n), projectileCode(projectileCode) {}

ItemInstance& ThrowableItem::use(ItemInstance& stack, Player& player) const {
    if (!player.abilities.instabuild) {
        // The last item turns the stack null instead of leaving it with a count of 0.
        if (stack.count < 2) {
            stack.setNull();
        } else {
            --stack.count;
        }
    }
    if (player.level == nullptr) {
        return stack;
    }
    Level& level = *player.level;
    // For a random value from 0 to 1 the pitch runs from 0.4 / 0.8 = 0.5 down to 0.4 / 1.2, about
    // 0.33.
    level.playSound(player, "random.bow", 0.5f, 0.4f / (random.nextFloat() * 0.4f + 0.8f));
    if (level.isClientSide() || player.region == nullptr) {
        return stack;
    }
    // A projectile the level refuses goes with the pointer.
    if (std::unique_ptr<Throwable> made = _makeProjectile(projectileCode, player)) {
        made->shootFromRotation();
        level.addEntity(std::move(made));
    }
    return stack;
}

EggItem::EggItem(int n) : ThrowableItem(n, ThrownEgg::kType & 0xFF) {
    maxStackSize = 16;
}

SnowballItem::SnowballItem(int n) : ThrowableItem(n, Snowball::kType & 0xFF) {
    maxStackSize = 16;
}

ItemInstance& SnowballItem::use(ItemInstance& stack, Player& player) const {
    // Reported before the base use, which may null the stack.
    TelemetryEvents::fireItemUsed(player, stack, TelemetryEvents::kUseThrown);
    return ThrowableItem::use(stack, player);
}

// The constructor takes the id less 256: 384 - 256 = 128.
ExperiencePotionItem::ExperiencePotionItem() : ThrowableItem(128, ExperiencePotion::kType & 0xFF) {
    maxStackSize = 64;
}

bool ExperiencePotionItem::isGlint(const ItemInstance*) const {
    return true;
}

SaddleItem::SaddleItem(int n) : Item(n) {
    maxStackSize = 1;
}

void SaddleItem::hurtEnemy(ItemInstance& stack, Mob* target, Mob* attacker) const {
    if (target != nullptr && target->getEntityTypeId() == Player::kType) {
        // An attacker that is not a Player reaches interactEnemy as null.
        interactEnemy(stack, target, dynamic_cast<Player*>(attacker));
    }
}
