#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Entity;
class EntityDamageSource;
class ItemInstance;
class Mob;

// One enchantment type: which item kinds may carry it (enchant-slot masks),
// how rare it is, which enchanting costs give which levels and what it does
// in combat. The table of the 24 types, by id, is made once by initEnchants
// and read-only after.
class Enchant {
public:
    static constexpr int32_t kCount = 24;
    // The self-drop enchantment: no table entry, but digging rules answer
    // for it and saved sets may hold it.
    static constexpr int32_t kUntouching = 26;

    // By id 0 to 23.
    static std::vector<std::unique_ptr<Enchant>> enchants;

    // Fills the table; does nothing when it holds entries already.
    static void initEnchants();
    // The table entry of an id, null for ids without one. Fills the table
    // on first use when the start-up has not yet.
    static const Enchant* get(int32_t id);
    // The exclusion group an id belongs to: 3 for 0, 1, 3 and 4; 1 for 9 to
    // 11; 2 for 17 and 26; else 0.
    static int32_t compatibilityOf(int32_t id);
    // The localised description.
    static std::string getName(const Enchant& enchant);

    Enchant(int32_t id, int32_t frequency, std::string description, int32_t slots, int32_t secondarySlots);
    virtual ~Enchant();
    Enchant(const Enchant&) = delete;
    Enchant& operator=(const Enchant&) = delete;

    virtual int getMinCost(int level) const;
    virtual int getMaxCost(int level) const;
    virtual int getMinLevel() const;
    virtual int getMaxLevel() const;
    virtual int getDamageProtection(int level, const EntityDamageSource& source) const;
    virtual float getDamageBonus(int level, const Entity& target) const;
    virtual void doPostAttack(Mob& attacker, Entity& victim, int level) const;
    virtual void doPostHurt(ItemInstance& armourPiece, Mob& wearer, Entity& attacker, int level) const;
    virtual bool isMeleeDamageEnchant() const;
    virtual bool isProtectionEnchant() const;

    // Either mask shares a bit with `mask`.
    bool canEnchantSlot(int32_t mask) const { return ((slots | secondarySlots) & mask) != 0; }

    int32_t id;
    // Rarity weight: 10 common, 5 uncommon, 2 rare, 1 very rare.
    int32_t frequency;
    int32_t slots;
    int32_t secondarySlots;
    int32_t compatibility;
    // The localisation key ("enchantment.protect.all").
    std::string description;
};
