#pragma once

#include "world/level/TileID.h"
#include "world/level/tile/HeavyTile.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>

// The snow layer (id 78). Data bits 0-2 are the layers minus one, bit 3 marks
// a covered tile kept in the position's extra value (low byte its id, high
// byte its data).
class TopSnowTile : public HeavyTile {
public:
    static constexpr TileID kId = 78;

    explicit TopSnowTile(const std::string& textureName);

    // TODO(snow layer): its own placement, neighbour, tick and fall rules
    // (melting, falling onto leaves, giving back the covered tile); until
    // then a snow layer stays where it is put.
    void onPlace(TileSource& region, int x, int y, int z) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Opaque white.
    Color getDustColor(int data) const override;

    // The tiles a snow layer may cover and give back; filled by the registry.
    static void addRecoverableTile(TileID id);
    static bool isRecoverableTile(const FullTile& tile);
    static void clearRecoverableTiles();

    // The data of a snow layer of `layers` layers at `pos`, given what is
    // there now: a snow layer adds them (with `add`, up to eight) keeping bit
    // 3; a tile that may be covered is stored in the extra value and bit 3 set;
    // anything else gets layers - 1. `region` also answers
    // setExtraData(TilePos, uint16_t), as TileSource does.
    template <TileReader R>
    static uint8_t buildData(R& region, const TilePos& pos, int layers, bool add);

private:
    static std::unordered_set<TileID>& _recoverableTiles();
};

template <TileReader R>
uint8_t TopSnowTile::buildData(R& region, const TilePos& pos, int layers, bool add) {
    const FullTile there(static_cast<TileID>(region.getTile(pos)), static_cast<uint8_t>(region.getData(pos)));
    if (there.id == kId) {
        const int count = add ? (there.data & 7) + layers : layers - 1;
        return static_cast<uint8_t>((there.data & 8) | std::clamp(count, 0, 7));
    }
    if (there.id != 0 && isRecoverableTile(there)) {
        region.setExtraData(pos, static_cast<uint16_t>((there.data << 8) | there.id));
        return static_cast<uint8_t>(std::clamp(layers - 1, 0, 7) | 8);
    }
    return static_cast<uint8_t>(std::clamp(layers - 1, 0, 7));
}
