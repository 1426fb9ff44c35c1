#pragma once

#include "world/item/Item.h"
#include "world/item/Tier.h"

#include <array>
#include <cstdint>
#include <vector>

class TileSource;

// The digging tools: fast on the tiles they suit, worn 1 per mined tile and
// 2 per hit. Which tiles they suit is a 256-byte table by tile id, so the
// destroy speed is a single lookup.
class DiggerItem : public Item {
public:
    DiggerItem(int n, int baseDamage, const Tier& tier, const std::vector<const Tile*>& tiles);

    // 1.3 squared (level - 1) times for the stack's digging enchantment
    // level; 1 without it.
    static float getEfficiencyMultiplier(const ItemInstance* stack);

    void setTiles(const std::vector<const Tile*>& list);

    float getDestroySpeed(ItemInstance* stack, const Tile* tile) const override;
    int getAttackDamage() const override;
    void hurtEnemy(ItemInstance& stack, Mob* target, Mob* attacker) const override;
    bool mineBlock(ItemInstance& stack, TileID tile, int x, int y, int z, Mob* miner) const override;
    bool isValidRepairItem(const ItemInstance& item, const ItemInstance& repairItem) const override;
    int getEnchantValue() const override;
    bool isHandEquipped() const override;
    void getFormattedHoverText(std::string& out, const ItemInstance& stack) const override;

    float speed;
    const Tier* tier;
    int32_t attackDamage;
    std::vector<const Tile*> tiles;

protected:
    bool _suits(const Tile& tile) const;

private:
    std::array<uint8_t, 256> effective{};
};

class PickaxeItem : public DiggerItem {
public:
    PickaxeItem(int n, const Tier& tier);

    float getDestroySpeed(ItemInstance* stack, const Tile* tile) const override;
    // Obsidian needs diamond; gold, diamond and redstone need iron; iron and
    // lapis need stone; other stone and metal tiles any pickaxe.
    bool canDestroySpecial(const Tile* tile) const override;
    int getEnchantSlot() const override;
};

class ShovelItem : public DiggerItem {
public:
    ShovelItem(int n, const Tier& tier);

    bool canDestroySpecial(const Tile* tile) const override;
    // Grass under air becomes a grass path; snow under air is dug away.
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    int getEnchantSlot() const override;
};

class HatchetItem : public DiggerItem {
public:
    HatchetItem(int n, const Tier& tier);

    float getDestroySpeed(ItemInstance* stack, const Tile* tile) const override;
    int getEnchantSlot() const override;
};

namespace ToolItems {

// The hover text's attack line: "\n\n§9+<damage> <attack damage>§r", the
// damage with 1.25 per level of the stack's sharpness.
void appendAttackDamageLine(std::string& out, const ItemInstance& stack, int attackDamage);
// The step sound of `tile` at the centre of (x, y, z), half again as loud
// and a fifth lower, as tools play it when they turn the ground.
void playTurnSound(TileSource& region, const Tile* tile, int x, int y, int z);

} // namespace ToolItems
