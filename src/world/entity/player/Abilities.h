#pragma once

class CompoundTag;

// What a player may do, tied to its game type (Player::setPlayerGameType).
// Saved as the compound "abilities": bytes "invulnerable", "flying",
// "mayfly", "instabuild", then floats "flySpeed" and "walkSpeed"; noClip is
// not saved.
struct Abilities {
    static constexpr float kDefaultFlySpeed = 0.05f;
    static constexpr float kDefaultWalkSpeed = 0.1f;

    void addSaveData(CompoundTag& parent) const;
    // Nothing without "abilities". Each flag is true only for a non-zero
    // byte; the speeds are read only when "flySpeed" is a float ("walkSpeed"
    // then 0 unless it is one too).
    void loadSaveData(const CompoundTag& parent);

    // Hurt only by falling out of the world.
    bool invulnerable = false;
    bool flying = false;
    bool mayfly = false;
    // Items are not used up and do not wear.
    bool instabuild = false;
    // Moves without collision, and flies.
    bool noClip = false;
    float flySpeed = kDefaultFlySpeed;
    float walkSpeed = kDefaultWalkSpeed;
};
