#pragma once

#include "world/entity/EntityTypes.h"
#include "world/level/tile/entity/TileEntity.h"

#include <array>
#include <memory>
#include <string>

class Player;
struct TileEntityDataPacket;

// The four text lines of a sign (type 4, "Sign"), saved as "Text1" to
// "Text4". A line keeps at most 15 visible characters ("§" and the character
// after it are a colour code and not counted), at most kMaxLineBytes bytes,
// and only whole, valid UTF-8 (the text comes from peers and saves).
class SignTileEntity : public TileEntity {
public:
    static constexpr int32_t kType = 4;
    static constexpr int32_t kLines = 4;
    static constexpr int32_t kMaxVisible = 15;
    static constexpr size_t kMaxLineBytes = 96;
    // How far from the sign's centre the editing player may be.
    static constexpr float kEditReach = 8.0f;

    explicit SignTileEntity(const TilePos& pos);

    void load(const CompoundTag& tag) override;
    bool save(CompoundTag& tag) const override;
    std::unique_ptr<Packet> getUpdatePacket(TileSource& region) override;
    void onUpdatePacket(const CompoundTag& data) override;
    // 0.2 for a standing sign (63), else 0.
    float getShadowRadius(TileSource& region) const override;

    // The line as it is kept: invalid UTF-8 dropped, cut to 15 visible
    // characters and to kMaxLineBytes.
    static std::string sanitizeLine(const std::string& line);

    // The host opened the editor for this player: one edit from it is taken.
    void allowEditBy(Player& player);
    // Host: a client's edit of the sign at the packet's position in its
    // region. Taken only when that is a sign the host opened for this very
    // player, not yet edited, and the player is within reach; the answer is
    // then the packet to send the dimension's other players, built from the
    // sign's own state. Null when refused.
    static std::unique_ptr<Packet> acceptEdit(Player& sender, const TileEntityDataPacket& packet);

    std::array<std::string, kLines> lines;
    // The line the editing screen marks, -1 for none.
    int32_t selectedLine = -1;
    // The player the host opened the editor for, -1 for none.
    EntityUniqueID editor = -1;
};
