/*
 * Sits between a mob's health value and its damage handling. A buff is first weighed by
 * getBuffValue, and the resulting change is then judged by change, whose answer decides whether
 * the new value stays. Both swap healing and harming for the undead and must keep agreeing: a heal
 * of 4 counts as -4 in the one and is handled as harm in the other.
 */
#include "world/entity/ai/attributes/HealthAttributeDelegate.h"

#include "Core/Math/Mth.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/attributes/AttributeBuff.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/level/Level.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Whole points of health, the float epsilon added before flooring; kept
// within int32 (a save may hold any number).
int64_t _whole(float value) {
    // The float just below 1, 0.99999994, counts as 1 here and not as 0, so rounding noise costs
    // no point.
    const double floored = std::floor(static_cast<double>(value) + 1.1920929e-7);
    // Written as a negated comparison so that NaN, which compares false, also ends here; casting
    // NaN to an integer is undefined.
    if (!(floored > static_cast<double>(std::numeric_limits<int32_t>::min()))) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int64_t>(std::min(floored, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// Positive for a loss (20 to 17 gives 3), negative for a gain. The difference of two int32 values
// may not fit int32, hence the 64-bit operands and the clamp.
int32_t _damage(int64_t oldWhole, int64_t newWhole) {
    return static_cast<int32_t>(std::clamp<int64_t>(oldWhole - newWhole, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

void HealthAttributeDelegate::tick() {
    // Counts on the client and on other difficulties too, so after a switch to peaceful the first
    // heal comes at the next multiple of 20, not 20 ticks later.
    ++tickCounter;
    if (mob->level->isClientSide() || mob->level->getDifficulty() != 0 ||
        tickCounter % kPeacefulRegenerationInterval != 0) {
        return;
    }
    attribute.resolve().addBuff(InstantaneousAttributeBuff(1.0f, kBuffHeal));
}

bool HealthAttributeDelegate::change(float oldValue, float newValue, int32_t type) {
    const int64_t oldWhole = _whole(oldValue);
    const int64_t newWhole = _whole(newValue);
    const int32_t damage = _damage(oldWhole, newWhole);
    if (mob->isUndead()) {
        if (type == kBuffHeal) {
            type = kBuffHarm;
        } else if (type == kBuffHarm) {
            type = kBuffHeal;
        }
    }
    // A change inside one whole point, such as 19.6 to 19.2, stands without a damage event.
    if (oldWhole == newWhole) {
        return true;
    }
    switch (type) {
    case kBuffStarvation: return mob->hurtCore(EntityDamageSource(EntityDamageSource::kCauseStarve), damage);
    case kBuffHeal: mob->invulnerableTime = mob->invulnerableDuration / 2; return true;
    case kBuffHarm: return mob->hurtCore(EntityDamageSource(EntityDamageSource::kCauseMagic), damage);
    case kBuffWither: return mob->hurtCore(EntityDamageSource(EntityDamageSource::kCauseWither), damage);
    case kBuffPoison:
        // Poison is refused before any hurt when it would leave less than 1: 3 to 2 goes on to
        // hurtCore, 1.5 to 0.5 does not.
        if (newValue < 1.0f) {
            return false;
        }
        return mob->hurtCore(EntityDamageSource(EntityDamageSource::kCauseMagic), damage);
    case kBuffChange:
        if (newWhole > oldWhole) {
            mob->invulnerableTime = mob->invulnerableDuration / 2;
        } else {
            // The answer of hurtCore is dropped on purpose of the rule that a set value stands: an
            // update through applyUpdate holds even if the hurt is refused.
            mob->hurtCore(EntityDamageSource(EntityDamageSource::kCauseMagic), damage);
        }
        return true;
    default: return true;
    }
}

float HealthAttributeDelegate::getBuffValue(const AttributeBuff& buff) const {
    const float value = buff.getValue();
    if (mob->isUndead() && (buff.type == kBuffHeal || buff.type == kBuffHarm)) {
        return -value;
    }
    return value;
}
