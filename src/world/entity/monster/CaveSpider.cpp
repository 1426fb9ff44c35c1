/*
 * Gives a smaller spider its size, health and poisonous bite. The poison is added only after the
 * ordinary melee hit has succeeded, and its length depends on the level's difficulty.
 */
#include "world/entity/monster/CaveSpider.h"

#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/Level.h"

namespace {

constexpr int32_t kNormal = 2;
constexpr int32_t kHard = 3;

} // namespace

CaveSpider::CaveSpider(TileSource& region) : Spider(region) {
    setSize(0.7f, 0.5f);
    texture = "mob/cave_spider.tga";
    // Called again here because a virtual call made while the Spider part is being constructed
    // can't reach this class's override.
    CaveSpider::registerAttributes();
}

void CaveSpider::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 12.0f, 12.0f);
    health.resetToDefaultValue();
}

bool CaveSpider::doHurtTarget(Entity& target) {
    // Calls Monster's version directly, passing over any that Spider has. A failed hit returns
    // before any poison.
    if (!Monster::doHurtTarget(target)) {
        return false;
    }
    auto* mob = target.isType(kEntityTypeMob) ? dynamic_cast<Mob*>(&target) : nullptr;
    if (mob != nullptr && level != nullptr) {
        const int32_t difficulty = level->getDifficulty();
        // Other difficulties give 0 seconds and so no effect. The effect counts in ticks, 20 to a
        // second: 140 on normal and 300 on hard.
        const int32_t seconds = difficulty == kNormal ? kNormalPoisonSeconds
                                : difficulty == kHard ? kHardPoisonSeconds
                                                      : 0;
        if (seconds > 0) {
            mob->addEffect(ActiveMobEffect(MobEffect::kPoison, seconds * 20, 0, false, true));
        }
    }
    return true;
}
