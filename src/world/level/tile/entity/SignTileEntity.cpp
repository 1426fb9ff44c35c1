/*
 * Holds a sign's text and passes it between saves, the host and its clients. Text read from a tag,
 * whether from a save, a host packet or a client's edit, goes through sanitizeLine before it is
 * stored. An edit needs allowEditBy first, and acceptEdit then uses up that permission.
 */
#include "world/level/tile/entity/SignTileEntity.h"

#include "nbt/CompoundTag.h"
#include "world/entity/player/Player.h"
#include "world/level/TileSource.h"
#include "world/level/net/TilePackets.h"

#include <utf8proc.h>

#include <vector>

namespace {

// U+00A7 is two bytes in UTF-8, so it is compared with decoded code points, not with bytes.
constexpr utf8proc_int32_t kColourCodeMark = 0xA7;
constexpr TileID kStandingSign = 63;

// Entry i is the key of lines[i] in saves and packets alike; a renamed key would make existing
// text load as an empty line.
const char* const kKeys[SignTileEntity::kLines] = {"Text1", "Text2", "Text3", "Text4"};

} // namespace

SignTileEntity::SignTileEntity(const TilePos& pos) : TileEntity(kType, pos) {
    rendererId = 2;
}

// One pass decodes, copies and counts. "§aHi" gives four entries in `ends` but only two visible
// characters.
std::string SignTileEntity::sanitizeLine(const std::string& line) {
    // The valid code points, up to the byte cap; invalid bytes are dropped.
    std::string valid;
    std::vector<size_t> ends; // the end of each kept code point in `valid`
    int32_t visible = 0;
    bool codeNext = false;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(line.data());
    const auto size = static_cast<utf8proc_ssize_t>(line.size());
    for (utf8proc_ssize_t at = 0; at < size;) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + at, size - at, &cp);
        // Stepping one byte past an invalid sequence finds the next valid start and keeps the loop
        // moving: 'a', 0xFF, 'b' becomes "ab".
        if (n <= 0) {
            ++at;
            continue;
        }
        // Tested before appending, so a code point is never split: with 95 bytes kept, a two-byte
        // character would make 97 and ends the line.
        if (valid.size() + static_cast<size_t>(n) > kMaxLineBytes) {
            break;
        }
        valid.append(line, static_cast<size_t>(at), static_cast<size_t>(n));
        ends.push_back(valid.size());
        at += n;
        // Whatever follows a mark is its code, even a second mark, so "§§a" has one visible
        // character.
        if (codeNext) {
            codeNext = false;
        } else if (cp == kColourCodeMark) {
            codeNext = true;
        } else {
            ++visible;
        }
    }
    // Over 15 visible: the first 15 code points, colour codes counted.
    if (visible > kMaxVisible) {
        // More than 15 visible means at least 16 entries, so index 14 exists. Sixteen two-byte
        // letters are cut from 32 bytes to ends[14] = 30.
        valid.resize(ends[static_cast<size_t>(kMaxVisible) - 1]);
    }
    return valid;
}

void SignTileEntity::load(const CompoundTag& tag) {
    TileEntity::load(tag);
    for (int32_t i = 0; i < kLines; ++i) {
        // A missing or wrongly typed key empties the line, so no old text survives a reload or an
        // update.
        lines[static_cast<size_t>(i)] =
            tag.contains(kKeys[i], Tag::String) ? sanitizeLine(tag.getString(kKeys[i])) : std::string();
    }
}

bool SignTileEntity::save(CompoundTag& tag) const {
    if (!TileEntity::save(tag)) {
        return false;
    }
    for (int32_t i = 0; i < kLines; ++i) {
        tag.putString(kKeys[i], lines[static_cast<size_t>(i)]);
    }
    return true;
}

std::unique_ptr<Packet> SignTileEntity::getUpdatePacket(TileSource&) {
    CompoundTag data;
    if (!save(data)) {
        return nullptr;
    }
    return std::make_unique<TileEntityDataPacket>(pos, std::move(data));
}

void SignTileEntity::onUpdatePacket(const CompoundTag& data) {
    load(data);
}

float SignTileEntity::getShadowRadius(TileSource& region) const {
    return region.getTile(pos) == kStandingSign ? 0.2f : 0.0f;
}

void SignTileEntity::allowEditBy(Player& player) {
    // Holds one player at a time: a later call replaces the earlier player, whose edit is then
    // refused.
    editor = player.getOrCreateUniqueID();
}

std::unique_ptr<Packet> SignTileEntity::acceptEdit(Player& sender, const TileEntityDataPacket& packet) {
    if (sender.region == nullptr) {
        return nullptr;
    }
    SignTileEntity* sign = as<SignTileEntity>(sender.region->getTileEntity(packet.pos));
    // The -1 test stands apart from the comparison, since a sender whose own id were -1 would
    // otherwise match a sign opened for nobody.
    if (sign == nullptr || sign->editor == -1 || sign->editor != sender.uniqueId) {
        return nullptr;
    }
    const float dx = sender.pos.x - (static_cast<float>(sign->pos.x) + 0.5f);
    const float dy = sender.pos.y - (static_cast<float>(sign->pos.y) + 0.5f);
    const float dz = sender.pos.z - (static_cast<float>(sign->pos.z) + 0.5f);
    // Squares are compared, so the limit is 64. For a sign at x = 0, a player level with its
    // centre at x = 8 gives 7.5² = 56.25 and passes; at x = 9 it is 72.25 and fails.
    if (dx * dx + dy * dy + dz * dz > kEditReach * kEditReach) {
        return nullptr;
    }
    // Cleared only after every check has passed, so a player refused for distance can still edit
    // from nearer.
    sign->editor = -1;
    // Only the text: the position and type stay the host's.
    for (int32_t i = 0; i < kLines; ++i) {
        sign->lines[static_cast<size_t>(i)] = packet.data.contains(kKeys[i], Tag::String)
                                                  ? sanitizeLine(packet.data.getString(kKeys[i]))
                                                  : std::string();
    }
    // Makes the sign's next tick report the change as well.
    sign->changed = true;
    return sign->getUpdatePacket(*sender.region);
}
