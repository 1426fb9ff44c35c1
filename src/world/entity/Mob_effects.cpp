// A mob's active effects: adding and merging them, counting them down, and
// the synchronised colour, ambient byte and invisibility that clients draw
// their particles from.

#include "world/entity/Mob.h"

#include "Core/Debug/Log.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"

#include <algorithm>

// Keeps one slot per effect id and turns changes in those slots into applied effects and
// synchronised data. addEffect and removeEffect edit a slot and then call an onEffect hook, which
// raises effectsChanged and, when not on a client, applies or withdraws the effect. tickEffects
// counts the durations down, spends that flag on one rebuild of colour, ambient byte and
// invisibility however many effects changed, and then may spawn a particle from the synchronised
// values. effectsPresent gates the lookups, so it has to be brought up to date after the slots
// change.
void Mob::addEffect(const ActiveMobEffect& effect) {
    // Ids come from saves and peers as well.
    if (MobEffect::getById(effect.id) == nullptr || !canBeAffected(effect)) {
        return;
    }
    ActiveMobEffect added = effect;
    added.amplifier = std::clamp(added.amplifier, 0, ActiveMobEffect::kMaxAmplifier);
    if (activeEffects.empty()) {
        // The table is sized on the first effect. Until then it is empty, which the size checks in
        // getEffect and removeEffect allow for.
        activeEffects.resize(MobEffect::kTableSize);
    }
    std::unique_ptr<ActiveMobEffect>& entry = activeEffects[static_cast<size_t>(added.id)];
    if (entry != nullptr) {
        if (entry->id != added.id) {
            Log::write("This method should only be called for matching effects!", "Mob");
        }
        // The stronger amplifier wins and brings its own duration, even a shorter one: amplifier 1
        // for 100 ticks over amplifier 0 for 600 leaves 1 for 100. At equal strength the longer
        // duration stays.
        if (added.amplifier > entry->amplifier) {
            entry->amplifier = added.amplifier;
            entry->duration = added.duration;
        } else if (added.amplifier == entry->amplifier && added.duration > entry->duration) {
            entry->duration = added.duration;
        } else if (!added.ambient && entry->ambient) {
            entry->ambient = false;
        }
        entry->showParticles = added.showParticles;
        onEffectUpdated(*entry);
    } else {
        entry = std::make_unique<ActiveMobEffect>(added);
        onEffectAdded(*entry);
    }
    effectsPresent = true;
}

void Mob::removeEffect(int32_t id) {
    if (!effectsPresent || id < 0 || id >= static_cast<int32_t>(activeEffects.size())) {
        return;
    }
    std::unique_ptr<ActiveMobEffect>& entry = activeEffects[static_cast<size_t>(id)];
    if (entry != nullptr) {
        // Kept alive through the hook: it may add or remove effects.
        const std::unique_ptr<ActiveMobEffect> removed = std::move(entry);
        onEffectRemoved(*removed);
    }
    // Recounted after the hook, because the hook may have filled or emptied other slots.
    effectsPresent =
        std::any_of(activeEffects.begin(), activeEffects.end(),
                    [](const std::unique_ptr<ActiveMobEffect>& held) { return held != nullptr; });
}

bool Mob::hasEffect(const MobEffect& effect) const {
    return getEffect(effect.getId()) != nullptr;
}

ActiveMobEffect* Mob::getEffect(const MobEffect& effect) const {
    return getEffect(effect.getId());
}

// The pointer stays owned by the slot, so it dangles once that effect is removed.
ActiveMobEffect* Mob::getEffect(int32_t id) const {
    if (!effectsPresent || id < 0 || id >= static_cast<int32_t>(activeEffects.size())) {
        return nullptr;
    }
    return activeEffects[static_cast<size_t>(id)].get();
}

bool Mob::canBeAffected(const ActiveMobEffect& effect) const {
    if (!isAlive()) {
        return false;
    }
    // Undead mobs refuse regeneration and poison; the other effects reach them like any living
    // mob.
    return !isUndead() || (effect.id != MobEffect::kRegeneration && effect.id != MobEffect::kPoison);
}

void Mob::onEffectAdded(const ActiveMobEffect& effect) {
    effectsChanged = true;
    if (!level->isClientSide()) {
        MobEffect::getById(effect.id)->applyEffects(*this, effect.duration, effect.amplifier);
    }
    if (effect.id == MobEffect::kFireResistance) {
        fireImmune = true;
    }
}

void Mob::onEffectUpdated(const ActiveMobEffect& effect) {
    effectsChanged = true;
    if (!level->isClientSide()) {
        const MobEffect* kind = MobEffect::getById(effect.id);
        // Withdrawn first, so that the merged amplifier replaces the earlier application instead
        // of stacking on it.
        kind->removeEffects(*this);
        kind->applyEffects(*this, effect.duration, effect.amplifier);
    }
}

void Mob::onEffectRemoved(const ActiveMobEffect& effect) {
    effectsChanged = true;
    if (!level->isClientSide()) {
        MobEffect::getById(effect.id)->removeEffects(*this);
    }
    if (effect.id == MobEffect::kFireResistance) {
        fireImmune = false;
    }
}

void Mob::tickEffects() {
    if (effectsPresent) {
        // Walks by index and reads the size afresh, since removeEffect runs a hook that may change
        // the table.
        for (int32_t id = 0; id < static_cast<int32_t>(activeEffects.size()); ++id) {
            ActiveMobEffect* effect = activeEffects[static_cast<size_t>(id)].get();
            // An effect with duration 1 ends on this tick.
            if (effect != nullptr && --effect->duration <= 0) {
                removeEffect(id);
            }
        }
    }
    if (effectsChanged) {
        if (!level->isClientSide()) {
            updateEffectVisuals();
        }
        effectsChanged = false;
    }

    const int32_t color = entityData.getInt(kDataEffectColor);
    const int8_t ambient = entityData.getByte(kDataEffectAmbient);
    if (color <= 0) {
        return;
    }
    // An invisible mob shows a particle in 1 of 15 draws, a visible one in about half, as a single
    // bit is tested. The ambient draw below keeps a fifth of those, so a visible ambient mob shows
    // about 1 in 10.
    bool show =
        isInvisible() ? random._genRandInt32() % 15u == 0 : (random._genRandInt32() & 0x8000000u) != 0;
    // Ambient particles need a further draw, taken either way.
    if (ambient > 0 && random._genRandInt32() % 5u != 0) {
        show = false;
    }
    if (!show) {
        return;
    }
    // Separate statements fix the order of the draws; as constructor arguments in parentheses
    // their order would be unspecified.
    const float rz = random.nextFloat();
    const float ry = random.nextFloat();
    const float rx = random.nextFloat();
    const Vec3 at(pos.x + (rx - 0.5f) * bbWidth, pos.y + ry * bbHeight - heightOffset,
                  pos.z + (rz - 0.5f) * bbWidth);
    // The factor is 1/255, so colour 0xFF8000 becomes about (1.0, 0.5, 0.0).
    const Vec3 tint(static_cast<float>(color >> 16 & 0xFF) * 0.003921569f,
                    static_cast<float>(color >> 8 & 0xFF) * 0.003921569f,
                    static_cast<float>(color & 0xFF) * 0.003921569f);
    level->addParticle(ambient > 0 ? ParticleType::AmbientEffect : ParticleType::Effect, at, tint, 0);
}

void Mob::updateEffectVisuals() {
    bool invisible = false;
    if (effectsPresent && !activeEffects.empty()) {
        const int32_t color = ActiveMobEffect::getColorValue(activeEffects);
        // Empty slots count as ambient, so one held effect that is not ambient is enough to clear
        // the byte.
        const bool allAmbient = std::all_of(
            activeEffects.begin(), activeEffects.end(),
            [](const std::unique_ptr<ActiveMobEffect>& held) { return held == nullptr || held->ambient; });
        entityData.set<int8_t>(kDataEffectAmbient, allAmbient ? 1 : 0);
        entityData.set<int32_t>(kDataEffectColor, color);
        invisible = hasEffect(MobEffect::kInvisibility);
    } else {
        removeEffectParticles();
    }
    updateInvisibility(invisible);
    // Marked even when the values written were the same as before.
    entityData.markDirty(kDataEffectAmbient);
    entityData.markDirty(kDataEffectColor);
}

void Mob::removeEffectParticles() {
    if (entityData.getByte(kDataEffectAmbient) != 0) {
        entityData.set<int8_t>(kDataEffectAmbient, 0);
    }
    if (entityData.getInt(kDataEffectColor) != 0) {
        entityData.set<int32_t>(kDataEffectColor, 0);
    }
}

void Mob::updateInvisibility(bool invisible) {
    entityData.set<int8_t>(kDataNameTagVisible, invisible ? 0 : 1);
    setStatusFlag(kFlagInvisible, invisible);
}

float Mob::getEffectSpeed() const {
    // This base stands when neither effect is held; Speed replaces it, and Slowness scales
    // whichever value is there.
    float value = 0.7f;
    if (const ActiveMobEffect* fast = getEffect(MobEffect::kSpeed)) {
        value = static_cast<float>(fast->amplifier + 1) * 1.2f * 0.7f;
    }
    if (const ActiveMobEffect* slow = getEffect(MobEffect::kSlowness)) {
        value *= static_cast<float>(slow->amplifier + 1) * 0.85f;
    }
    return std::max(value, 0.0f);
}
