#pragma once

#include "world/item/Item.h"

#include <cstdint>

// The items that are thrown: one is used up (unless the player builds
// instantly), a throwing sound plays, and on the host the projectile flies
// from the player.
class ThrowableItem : public Item {
public:
    ThrowableItem(int n, int32_t projectileCode);

    ItemInstance& use(ItemInstance& stack, Player& player) const override;

    // The save id of the projectile the factory makes.
    int32_t projectileCode;
};

// The egg (id 344).
class EggItem : public ThrowableItem {
public:
    explicit EggItem(int n);
};

// The snowball (id 332): its throw is also reported as an item use.
class SnowballItem : public ThrowableItem {
public:
    explicit SnowballItem(int n);

    ItemInstance& use(ItemInstance& stack, Player& player) const override;
};

// The bottle of experience (id 384); it shines.
class ExperiencePotionItem : public ThrowableItem {
public:
    ExperiencePotionItem();

    bool isGlint(const ItemInstance* stack) const override;
};

// The saddle (id 329).
class SaddleItem : public Item {
public:
    explicit SaddleItem(int n);

    // A hit on a player goes to interactEnemy, which does nothing.
    void hurtEnemy(ItemInstance& stack, Mob* target, Mob* attacker) const override;
};
