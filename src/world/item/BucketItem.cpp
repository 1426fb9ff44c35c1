/*
 * Fills, pours and drinks one bucket item whose content is the stack's aux. A click on a tile goes
 * to useOn, which pours through _emptyBucket or takes a source liquid out of the world; milk goes
 * from use, through the timed drinking, to useTimeDepleted. The replacement bucket comes from
 * _giveBack, which goes by the count left and so must run after the used bucket has been taken
 * off. Icons and names share the index that _variantOf makes of the aux.
 */
#include "world/item/BucketItem.h"

#include "Core/Resources/I18n.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemIcons.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

namespace {

constexpr int kUseDuration = 32;
constexpr int kEffectSlots = 24;
constexpr TileID kFire = 51;
constexpr TileID kStillLava = 11;

// Index into both icons and the words of getName, so the three must keep one order. An unlisted
// aux, say 5, shows as the empty bucket.
int _variantOf(int aux) {
    switch (aux) {
    case BucketItem::kMilk: return 1;
    case BucketItem::kWater: return 2;
    case BucketItem::kLava: return 3;
    default: return 0;
    }
}

void _fizz(TileSource& region, int x, int y, int z) {
    Random& random = region.level->random;
    // Two draws in two statements keep their order fixed. Equal draws give pitch 2.6; 0.75 and
    // 0.25 give 3.0.
    const float f1 = random.nextFloat();
    const float f2 = random.nextFloat();
    region.level->playSound(x + 0.5f, y + 0.5f, z + 0.5f, "random.fizz", 0.5f, 2.6f + (f1 - f2) * 0.8f);
}

// The bucket the stack gives back: the stack itself when it was the last
// one, else a new stack in the inventory.
void _giveBack(ItemInstance& stack, Player& player, int aux) {
    if (stack.count > 0) {
        ItemInstance bucket(ItemInstance::kBucketId, 1, aux);
        player.inventory.add(bucket);
    } else {
        stack = ItemInstance(ItemInstance::kBucketId, 1, aux);
    }
}

} // namespace

BucketItem::BucketItem(int n) : Item(n) {
    const TextureAtlasTextureItem& entry = ItemIcons::entry("bucket");
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
        // An atlas entry with fewer than four images repeats its first one, so no index passes
        // uvCount.
        icons[static_cast<size_t>(i)] = entry.getUV(i < entry.uvCount ? i : 0);
    }
    stackedByData = true;
    maxDamage = 0;
}

int BucketItem::getMaxStackSize(const ItemInstance* stack) const {
    // Only empty buckets pile up; a filled one, or a null stack, answers 1.
    return stack != nullptr && stack->aux == kEmpty ? 16 : 1;
}

const TextureUVSet& BucketItem::getIcon(int aux, int, bool) const {
    return icons[static_cast<size_t>(_variantOf(aux))];
}

ItemInstance& BucketItem::use(ItemInstance& stack, Player& player) const {
    // Only milk starts a timed use, and an invulnerable player cannot drink it. The other contents
    // act through useOn.
    if (stack.aux == kMilk && !player.abilities.invulnerable) {
        player.startUsingItem(stack, getMaxUseDuration());
    }
    return stack;
}

bool BucketItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float, float,
                       float) const {
    if (player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    // The low byte alone names the content: aux 264 (0x108) reads as 8, water.
    const int content = stack.aux & 0xFF;
    if (content != kEmpty) {
        // Only water and lava pour: an aux from a save or a peer names no
        // other tile to put in the world.
        if (content != kWater && content != kLava) {
            return false;
        }
        const TilePos target = TilePos(x, y, z).relative(face);
        // Poured before the stack is touched, so a refused pour costs nothing.
        if (!_emptyBucket(region, FullTile(static_cast<TileID>(content), 0), target.x, target.y, target.z)) {
            return false;
        }
        player.consumeItem(stack);
        _giveBack(stack, player, kEmpty);
        return true;
    }

    const bool creative = player.abilities.instabuild;
    // Filling one bucket of a pile needs a free slot for the full one. A single bucket turns into
    // the full one in place, and a creative player receives none, so neither needs the room.
    if (player.inventory.getEmptySlotsCount() < 1 && stack.count != 1 && !creative) {
        return false;
    }
    const TilePos pos(x, y, z);
    const TileID id = region.getTile(pos);
    const Material* material = id != 0 && Tile::tiles[id] != nullptr ? Tile::tiles[id]->material : nullptr;
    if (material != Material::water && material != Material::lava) {
        return false;
    }
    // Data 0 marks the source; flowing liquid has other data and cannot be scooped up.
    if (region.getData(pos) != 0) {
        return false;
    }
    region.setTileAndData(x, y, z, FullTile::AIR, 3);
    if (!creative) {
        // Taken off first, since _giveBack reads the count: of 16 buckets 15 stay and the full one
        // goes to the inventory, while a last one is replaced by it.
        stack.remove(1);
        _giveBack(stack, player, material == Material::water ? kWater : kLava);
    }
    return true;
}

int BucketItem::getMaxUseDuration() const {
    return kUseDuration;
}

ItemInstance BucketItem::useTimeDepleted(ItemInstance& stack, Level& level, Player& player) const {
    // Effects are cleared on the server side only; the swap of milk for an empty bucket below runs
    // on both sides.
    if (!level.isClientSide()) {
        player.removeEffectParticles();
        for (int id = 0; id < kEffectSlots; ++id) {
            player.removeEffect(id);
        }
        player.removeEffectParticles();
    }
    stack.remove(1);
    _giveBack(stack, player, kEmpty);
    return stack;
}

int BucketItem::getUseAnimation() const {
    return 2;
}

// Only the empty bucket picks up liquid in useOn, so only it answers true.
bool BucketItem::isLiquidClipItem(int aux) const {
    return aux == kEmpty;
}

std::string BucketItem::getName(const ItemInstance* stack) const {
    static constexpr const char* kWords[] = {"bucket", "milk", "bucketWater", "bucketLava"};
    const int variant = stack != nullptr ? _variantOf(stack->aux) : 0;
    return I18n::get(std::string("item.") + kWords[variant] + ".name");
}

bool BucketItem::isEmissive(int aux) const {
    return aux == kLava;
}

bool BucketItem::_emptyBucket(TileSource& region, FullTile liquid, int x, int y, int z) {
    if (liquid.id == 0) {
        return false;
    }
    const TilePos pos(x, y, z);
    // Read before anything is placed, because the fizz at the end asks what stood here.
    const TileID old = region.getTile(pos);
    if (old != 0 && Tile::tiles[old] != nullptr && Tile::tiles[old]->material->solid) {
        return false;
    }
    // Lava is placed even where water evaporates. Evaporated water still ends in true, so the
    // caller empties the bucket.
    if (region.dimension->evaporatesWater && liquid.id == kWater) {
        _fizz(region, x, y, z);
        for (int i = 0; i < 8; ++i) {
            const float c = Random::globalNextFloat();
            const float b = Random::globalNextFloat();
            const float a = Random::globalNextFloat();
            region.level->addParticle(ParticleType::Smoke, Vec3(x + a, y + b, z + c), Vec3(0.0f, 0.0f, 0.0f),
                                      0);
        }
    } else {
        region.setTileAndData(x, y, z, FullTile(liquid.id, 0), 11);
    }
    if (liquid.id == kWater && (old == kFire || old == kLava || old == kStillLava)) {
        _fizz(region, x, y, z);
    }
    return true;
}
