/*
 * Two attribute delegates turn a player's effort into hunger, and hunger into healing or
 * starvation. Exhaustion reaching its threshold makes one delegate notify its listeners with 0, on
 * which the hunger delegate charges saturation or food; the hunger tick in turn adds exhaustion
 * when it heals, closing the loop.
 */
#include "world/entity/player/HungerAttributeDelegate.h"

#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeBuff.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"

void HungerAttributeDelegate::tick() {
    if (player->gameType != 0 || player->level == nullptr) {
        return;
    }
    const int32_t difficulty = player->level->getDifficulty();
    AttributeInstance& hunger = attribute.resolve();
    const float food = hunger.getCurrentValue();
    ++tickCount;
    if (difficulty == 0 && tickCount % kPeacefulFoodInterval == 0) {
        hunger.addBuff(InstantaneousAttributeBuff(1.0f, kBuffChange));
    }
    // Healing and starving share foodTimer, and the early returns keep its count between ticks;
    // the last branch zeroes it, so an interrupted wait starts over. food was read before the
    // peaceful gain, so that gain counts from the next tick.
    if (food >= kHealThreshold && player->isHurt()) {
        if (++foodTimer < kFoodInterval) {
            return;
        }
        player->getAttribute(SharedAttributes::health).addBuff(InstantaneousAttributeBuff(1.0f, kBuffHeal));
        player->getAttribute(Player::exhaustionAttribute)
            .addBuff(InstantaneousAttributeBuff(3.0f, kBuffChange));
        foodTimer = 0;
    } else if (food <= 0.0f) {
        if (++foodTimer < kFoodInterval) {
            return;
        }
        const int32_t health = player->getWholeHealth();
        // On normal, health 2 still falls and health 1 is spared; on easy, 11 falls and 10 is
        // spared.
        if (health > 10 || difficulty == 3 || (health > 1 && difficulty == 2)) {
            player->getAttribute(SharedAttributes::health)
                .addBuff(InstantaneousAttributeBuff(-1.0f, kBuffStarvation));
            player->hurt(EntityDamageSource(EntityDamageSource::kCauseStarve), 1);
        }
        foodTimer = 0;
    } else {
        foodTimer = 0;
    }
}

void HungerAttributeDelegate::notify(int32_t value) {
    if (value != 0 || player->level == nullptr) {
        return;
    }
    AttributeInstance& saturation = player->getAttribute(Player::saturationAttribute);
    // A fraction of saturation, such as 0.5, still pays for the whole step and spares the food.
    if (saturation.getCurrentValue() > 0.0f) {
        saturation.addBuff(InstantaneousAttributeBuff(-1.0f, kBuffChange));
    } else if (player->level->getDifficulty() != 0) {
        attribute.resolve().addBuff(InstantaneousAttributeBuff(-1.0f, kBuffChange));
    }
}

void ExhaustionAttributeDelegate::tick() {
    AttributeInstance& exhaustion = attribute.resolve();
    if (exhaustion.getCurrentValue() < kThreshold) {
        return;
    }
    // One threshold is taken per tick: exhaustion 9 goes to 5 and then to 1, with one round of
    // notifications each time.
    exhaustion.addBuff(InstantaneousAttributeBuff(-kThreshold, kBuffChange));
    // A copy: a delegate may change the list.
    const std::vector<AttributeInstanceHandle> listeners = exhaustion.listeners;
    for (const AttributeInstanceHandle& listener : listeners) {
        if (const auto& delegate = listener.resolve().getDelegate()) {
            delegate->notify(0);
        }
    }
}
