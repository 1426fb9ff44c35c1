/*
 * Holds the stacks, pair link and lid state of one chest, and makes two linked chests act as one
 * container. A pair forms in onNeighborChanged, or in tick once a position remembered by load or
 * _partnerGone yields a matching chest; setRemoved ends it for good, while the destructor only
 * suspends it. Slot calls on either half go through _half, so both halves show the same 54 slots.
 * openBy starts the lid and tick finishes the opening, both on the lead. Pairing takes a pairWith
 * call on each half, one after the other, or the links disagree.
 */
#include "world/level/tile/entity/ChestTileEntity.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cstdlib>

ChestTileEntity::ChestTileEntity(const TilePos& pos)
    : TileEntity(kType, pos), FillingContainer(nullptr, kSlots, 0) {
    rendererId = 1;
}

ChestTileEntity::~ChestTileEntity() {
    // After setRemoved the link is already null, so this runs only for a chest destroyed while
    // still paired. The survivor must drop its pointer here or it would dangle.
    if (paired != nullptr) {
        paired->_partnerGone();
    }
}

void ChestTileEntity::load(const CompoundTag& tag) {
    TileEntity::load(tag);
    // Only the position is kept, since the partner may not be loaded yet; tick does the linking.
    // Just the lead writes these keys, so finding them also means this half leads.
    pairPending = tag.contains("pairx");
    if (pairPending) {
        pairX = tag.getInt("pairx");
        pairZ = tag.getInt("pairz");
        pendingLead = true;
    }
    // Update packets carry no "Items", so the stacks already held survive onUpdatePacket.
    if (!tag.contains("Items")) {
        return;
    }
    const ListTag& list = tag.getList("Items");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        // The byte is widened as unsigned, so a stored 200 stays 200 and fails the range check
        // instead of becoming -56 and indexing before the array. An entry without the byte goes to
        // slot 0.
        const int32_t slot = entry.contains("Slot", Tag::Byte)
                                 ? static_cast<int32_t>(static_cast<uint8_t>(entry.getByte("Slot")))
                                 : 0;
        if (slot >= kSlots) {
            continue;
        }
        std::unique_ptr<ItemInstance>& held = items[static_cast<size_t>(slot)];
        if (held == nullptr) {
            held = std::make_unique<ItemInstance>();
        }
        held->load(entry);
    }
}

bool ChestTileEntity::save(CompoundTag& tag) const {
    if (!TileEntity::save(tag)) {
        return false;
    }
    // A paired half that does not lead writes no pair keys; the lead's keys are enough to restore
    // both links.
    if (paired != nullptr && isLead) {
        tag.putInt("pairx", paired->pos.x);
        tag.putInt("pairz", paired->pos.z);
    } else if (paired == nullptr && pairPending && pendingLead) {
        // The partner is away (unloaded); the pair is still ours to keep.
        tag.putInt("pairx", pairX);
        tag.putInt("pairz", pairZ);
    }
    auto list = std::make_unique<ListTag>();
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const ItemInstance* item = items[static_cast<size_t>(slot)].get();
        if (item == nullptr || item->isNull()) {
            continue;
        }
        std::unique_ptr<CompoundTag> entry = item->save();
        entry->putByte("Slot", static_cast<int8_t>(slot));
        list->add(std::move(entry));
    }
    tag.put("Items", std::move(list));
    return true;
}

void ChestTileEntity::tick(TileSource& region) {
    TileEntity::tick(region);

    // The search repeats on each tick until the partner is there and fits. The partner takes the
    // opposite role, so exactly one half leads.
    if (pairPending && paired == nullptr) {
        ChestTileEntity* other = as<ChestTileEntity>(region.getTileEntity(pairX, pos.y, pairZ));
        if (other != nullptr && canPairWith(other, region)) {
            const bool lead = pendingLead;
            pairWith(other, lead);
            other->pairWith(this, !lead);
        }
    }

    if (openCount != 0) {
        if (++eventTicker >= kEventInterval) {
            region.tileEvent(pos.x, pos.y, pos.z, kOpenEvent, openCount);
            eventTicker = 0;
        }
    }

    // The player is looked up by id each tick because a kept pointer could outlive the player
    // during the delay.
    if (pendingOpener != -1) {
        Player* opener = nullptr;
        for (const std::unique_ptr<Player>& player : region.level->players) {
            if (player->uniqueId == pendingOpener && !player->removed) {
                opener = player.get();
            }
        }
        if (opener == nullptr) {
            // Gone before its container opened: take back the count it raised.
            pendingOpener = -1;
            --openCount;
            region.tileEvent(pos.x, pos.y, pos.z, kOpenEvent, openCount);
        } else if (--openDelay <= 0) {
            if (opener->gameType != 1) {
                opener->openContainer(*this);
            }
            pendingOpener = -1;
            --openCount;
        }
    }

    oOpenness = openness;
    // Openness is exactly 0 only before the lid's first step, so the sound plays once per opening.
    // This relies on the clamp to 0 below.
    if (openCount > 0 && openness == 0.0f) {
        _playSound(region, "random.chestopen");
    }
    if ((openCount == 0 && openness > 0.0f) || (openCount > 0 && openness < 1.0f)) {
        const float old = openness;
        openness += openCount > 0 ? 0.1f : -0.1f;
        openness = std::min(openness, 1.0f);
        // Only a closing lid can cross from 0.5 or more to below it, so this sounds once on the
        // way down.
        if (openness < 0.5f && old >= 0.5f) {
            _playSound(region, "random.chestclosed");
        }
        openness = std::max(openness, 0.0f);
    }
}

void ChestTileEntity::onChanged(TileSource& region) {
    if (!tileRefreshPending) {
        return;
    }
    // Cleared before the tile is set, so that a nested call to onChanged returns at once instead
    // of setting it again.
    tileRefreshPending = false;
    FullTile here = region.getTileAndData(pos);
    region.setTileAndData(pos, here, kUpdateAll | kUpdatePassThrough | kUpdateForce);
}

std::unique_ptr<Packet> ChestTileEntity::getUpdatePacket(TileSource&) {
    CompoundTag data;
    if (!TileEntity::save(data)) {
        return nullptr;
    }
    if (paired != nullptr && isLead) {
        data.putInt("pairx", paired->pos.x);
        data.putInt("pairz", paired->pos.z);
    }
    return std::make_unique<TileEntityDataPacket>(pos, std::move(data));
}

void ChestTileEntity::onUpdatePacket(const CompoundTag& data) {
    // The receiver learns of a pair this way: load notes the position and the next tick links the
    // halves. onNeighborChanged does nothing on the client side.
    load(data);
}

void ChestTileEntity::setRemoved() {
    // The pair is split before removal so that the destructor finds no partner; otherwise the
    // other half would go on looking for a chest that is gone.
    unpair();
    clearCache();
    TileEntity::setRemoved();
}

void ChestTileEntity::triggerEvent(int32_t event, int32_t parameter) {
    if (event == kOpenEvent) {
        // The parameter replaces the count instead of adding to it, so the periodic re-sends do no
        // harm.
        openCount = parameter;
    }
}

void ChestTileEntity::onNeighborChanged(TileSource& region, int32_t x, int32_t y, int32_t z) {
    if (paired != nullptr || region.level->isClientSide()) {
        return;
    }
    ChestTileEntity* other = as<ChestTileEntity>(region.getTileEntity(x, y, z));
    if (other != nullptr && canPairWith(other, region)) {
        pairWith(other, false);
        other->pairWith(this, true);
    }
}

ChestTileEntity* ChestTileEntity::_half(int32_t slot, int32_t& index) {
    // A single chest has size 27, so a slot that passes this check and is 27 or more implies a
    // partner. In a pair, slot 30 becomes index 3 of the half that does not lead, whichever half
    // was asked.
    if (slot < 0 || slot >= getContainerSize()) {
        return nullptr;
    }
    ChestTileEntity& lead = _lead();
    if (slot < kSlots) {
        index = slot;
        return &lead;
    }
    index = slot - kSlots;
    return lead.paired;
}

ItemInstance* ChestTileEntity::getItem(int32_t slot) {
    int32_t index = 0;
    ChestTileEntity* half = _half(slot, index);
    if (half == nullptr) {
        return nullptr;
    }
    ItemInstance* stack = half->items[static_cast<size_t>(index)].get();
    return stack != nullptr && !stack->isNull() ? stack : nullptr;
}

void ChestTileEntity::setItem(int32_t slot, ItemInstance* stack) {
    int32_t index = 0;
    ChestTileEntity* half = _half(slot, index);
    if (half == nullptr) {
        return;
    }
    std::unique_ptr<ItemInstance>& held = half->items[static_cast<size_t>(index)];
    if (held != nullptr) {
        *held = ItemInstance::fromPointer(stack);
    } else {
        held = std::make_unique<ItemInstance>(ItemInstance::fromPointer(stack));
    }
    tileRefreshPending = true;
    changed = true;
}

void ChestTileEntity::removeItem(int32_t slot, int32_t count) {
    int32_t index = 0;
    ChestTileEntity* half = _half(slot, index);
    if (half == nullptr) {
        return;
    }
    std::unique_ptr<ItemInstance>& held = half->items[static_cast<size_t>(index)];
    if (held == nullptr || held->isNull()) {
        return;
    }
    // The clamp keeps the count from wrapping: taking 10 from a stack of 4 leaves 0, and a
    // negative count takes nothing.
    held->count = static_cast<uint8_t>(held->count - std::clamp(count, 0, static_cast<int32_t>(held->count)));
    if (held->count == 0) {
        held.reset();
    }
    // The record must be saved again.
    half->changed = true;
}

std::string ChestTileEntity::getName() const {
    return paired != nullptr ? "container.largechest" : "container.chest";
}

void ChestTileEntity::startOpen(Player& player) {
    ++openCount;
    if (!clientSideOnly && player.region != nullptr) {
        player.region->tileEvent(pos.x, pos.y, pos.z, kOpenEvent, openCount);
    }
}

void ChestTileEntity::stopOpen(Player& player) {
    // The count openBy raises is on the lead, so the lead must lower it. The lead does not forward
    // again, so this goes one step deep.
    if (!isLead && paired != nullptr) {
        paired->stopOpen(player);
        return;
    }
    --openCount;
    if (!clientSideOnly && player.region != nullptr) {
        player.region->tileEvent(pos.x, pos.y, pos.z, kOpenEvent, openCount);
    }
}

bool ChestTileEntity::canOpen(Player& player) const {
    if (player.region == nullptr) {
        return false;
    }
    const TilePos above = pos.above();
    const Tile* tile = Tile::tiles[player.region->getTile(above)];
    if (tile == nullptr) {
        return true;
    }
    const Material& material = player.region->getMaterial(above);
    // The lid is blocked only if the tile above is not liquid, blocks motion and is solid, all
    // three together.
    return material.liquid || !material.blocksMotion || !tile->isSolid();
}

// Checks that the other chest is single but not that this one is; callers test their own link
// first.
bool ChestTileEntity::canPairWith(const ChestTileEntity* other, TileSource& region) const {
    if (other == nullptr || other == this || other->type != kType || other->paired != nullptr ||
        other->isRemoved() || other->pos.y != pos.y) {
        return false;
    }
    const int32_t dx = std::abs(other->pos.x - pos.x);
    const int32_t dz = std::abs(other->pos.z - pos.z);
    // A sum of 1 rules out diagonal neighbours (1 + 1) and chests further off.
    if (dx + dz != 1) {
        return false;
    }
    const int facing = region.getData(pos);
    if (region.getData(other->pos) != facing) {
        return false;
    }
    // Chests sharing x lie along z, so at (10, 5) and (10, 6) facing 4 can pair while facing 2
    // cannot.
    if (other->pos.x == pos.x) {
        return facing != 2 && facing != 3;
    }
    return facing != 4 && facing != 5;
}

void ChestTileEntity::pairWith(ChestTileEntity* other, bool lead) {
    paired = other;
    isLead = lead;
    pairPending = false;
    pairedAlongZ = other->pos.x == pos.x;
    // The box is reset before merging so that it starts from this chest alone. Only the lead's box
    // spans both halves.
    resetAABB();
    if (lead) {
        bb = bb.merge(other->bb);
    }
    tileRefreshPending = true;
    changed = true;
}

// Also clears a pending search, so save writes no pair keys afterwards. Both halves are marked
// changed because the keys stored by the lead no longer hold.
void ChestTileEntity::unpair() {
    if (paired != nullptr) {
        ChestTileEntity* other = paired;
        other->paired = nullptr;
        other->isLead = true;
        other->resetAABB();
        other->tileRefreshPending = true;
        other->changed = true;
    }
    paired = nullptr;
    isLead = true;
    pairPending = false;
    resetAABB();
    tileRefreshPending = true;
    changed = true;
}

void ChestTileEntity::_partnerGone() {
    // Runs from the partner's destructor body, while its position can still be read. Position and
    // role must be copied before the link and isLead are reset, as tick and save need them to
    // restore the pair.
    pairX = paired->pos.x;
    pairZ = paired->pos.z;
    pendingLead = isLead;
    paired = nullptr;
    isLead = true;
    pairPending = true;
    resetAABB();
}

void ChestTileEntity::openBy(Player& player) {
    ChestTileEntity& lead = _lead();
    // One opener at a time: a second player is ignored until tick has dealt with the first.
    if (lead.pendingOpener != -1) {
        return;
    }
    lead.openDelay = kOpenDelay;
    lead.pendingOpener = player.getOrCreateUniqueID();
    lead.startOpen(player);
}

Vec3 ChestTileEntity::getCenter() const {
    float x = static_cast<float>(pos.x);
    float z = static_cast<float>(pos.z);
    if (paired != nullptr) {
        // For halves at x 10 and 11 this gives 10.5; _playSound adds 0.5 and lands on 11, the seam
        // between them.
        x = (x + static_cast<float>(paired->pos.x)) * 0.5f;
        z = (z + static_cast<float>(paired->pos.z)) * 0.5f;
    }
    return Vec3(x, static_cast<float>(pos.y), z);
}

void ChestTileEntity::_playSound(TileSource& region, const char* name) const {
    const Vec3 center = getCenter();
    Level& level = *region.level;
    level.playSound(center.x + 0.5f, center.y + 0.5f, center.z + 0.5f, name, 0.5f,
                    0.9f + 0.1f * level.random.nextFloat());
}
