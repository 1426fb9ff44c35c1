#pragma once

#include "world/item/enchanting/Enchant.h"

// The kinds of enchantment; each answers for the ids of its kind.

// Protection (0 to 4) and thorns (5).
class ProtectionEnchant : public Enchant {
public:
    using Enchant::Enchant;
    int getMinCost(int level) const override;
    int getMaxCost(int level) const override;
    int getMaxLevel() const override;
    // floor(factor x (level² + 6) / 3) for the causes the id guards against.
    int getDamageProtection(int level, const EntityDamageSource& source) const override;
    // Thorns: with chance 0.15 x level hurts the attacker; wears the piece.
    void doPostHurt(ItemInstance& armourPiece, Mob& wearer, Entity& attacker, int level) const override;
    bool isProtectionEnchant() const override { return true; }
};

// Respiration (6), depth strider (7), aqua affinity (8).
class SwimEnchant : public Enchant {
public:
    using Enchant::Enchant;
    int getMinCost(int level) const override;
    int getMaxCost(int level) const override;
    int getMaxLevel() const override;
};

// Sharpness, smite, bane of arthropods (9 to 11), knockback (12), fire
// aspect (13).
class MeleeWeaponEnchant : public Enchant {
public:
    using Enchant::Enchant;
    int getMinCost(int level) const override;
    int getMaxCost(int level) const override;
    int getMaxLevel() const override;
    float getDamageBonus(int level, const Entity& target) const override;
    // Bane of arthropods slows an arthropod; fire aspect sets the victim
    // alight.
    void doPostAttack(Mob& attacker, Entity& victim, int level) const override;
    bool isMeleeDamageEnchant() const override { return true; }
};

// Looting (14), fortune (17), luck of the sea (22).
class LootEnchant : public Enchant {
public:
    using Enchant::Enchant;
    int getMinCost(int level) const override;
    int getMaxCost(int level) const override;
    int getMaxLevel() const override;
};

// Lure (23).
class FishingEnchant : public Enchant {
public:
    using Enchant::Enchant;
    int getMinCost(int level) const override;
    int getMaxCost(int level) const override;
    int getMaxLevel() const override;
};

// Efficiency (15), unbreaking (16); also the rules of silk touch (26).
class DiggingEnchant : public Enchant {
public:
    using Enchant::Enchant;
    int getMinCost(int level) const override;
    int getMaxCost(int level) const override;
    int getMaxLevel() const override;
};

// Power, punch, flame and infinity (18 to 21).
class BowEnchant : public Enchant {
public:
    using Enchant::Enchant;
    int getMinCost(int level) const override;
    int getMaxCost(int level) const override;
    int getMaxLevel() const override;
};
