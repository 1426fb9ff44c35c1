#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CompoundTag;

// One active effect of a mob: which effect, the ticks left and the level
// (amplifier 0 is level I). A value.
//
// Saved form: byte "Id", byte "Amplifier", int "Duration", byte "Ambient",
// byte "ShowParticles".
class ActiveMobEffect {
public:
    static constexpr int32_t kMaxAmplifier = 127;
    // The mixed colour when no effect shows particles.
    static constexpr int32_t kNoEffectColor = 0x385DC6;
    // From this many ticks on the duration is shown as "**:**".
    static constexpr int32_t kLongDuration = 120000;

    ActiveMobEffect() = default;
    ActiveMobEffect(int32_t id, int32_t duration, int32_t amplifier = 0, bool ambient = false,
                    bool showParticles = true)
        : id(id), duration(duration), amplifier(amplifier), ambient(ambient), showParticles(showParticles) {}

    // The effect's translation key; empty for an id without an effect.
    const std::string& getDescriptionId() const;
    // The translated name, with " " and the potency ("potion.potency.N")
    // for amplifiers 1 to 3.
    std::string getDescription() const;
    // "m:ss", or "**:**" without a counter or from kLongDuration ticks.
    std::string formatDuration() const;

    std::unique_ptr<CompoundTag> save() const;
    // A record of id 0 (and nothing else) when "Id" names no effect. The
    // amplifier is brought into 0 .. kMaxAmplifier.
    static ActiveMobEffect load(const CompoundTag& tag);

    // The particle colour of a mob's effects: the colours of those that show
    // particles, each weighted by its level, averaged channel by channel;
    // kNoEffectColor when none shows any.
    static int32_t getColorValue(const std::vector<std::unique_ptr<ActiveMobEffect>>& effects);

    // 1 to 23; 0 in the invalid record.
    int32_t id = 0;
    int32_t duration = 0;
    int32_t amplifier = 0;
    bool ambient = false;
    bool noCounter = false;
    bool showParticles = true;
};
