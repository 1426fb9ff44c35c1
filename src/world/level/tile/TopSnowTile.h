#pragma once

#include "Core/Math/Color.h"
#include "world/level/TileID.h"
#include "world/level/tile/HeavyTile.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>

// The snow layer (id 78). Data bits 0-2 are the layers minus one, bit 3 marks
// a covered tile kept in the position's extra value (low byte its id, high
// byte its data). It melts in warm weather and near block light above 11,
// giving the covered plant back when its last layer goes, and falls as the
// heavy tiles do when the tile below it goes.
class TopSnowTile : public HeavyTile {
public:
    static constexpr TileID kId = 78;
    static constexpr int kCoveredBit = 8;

    explicit TopSnowTile(const std::string& textureName);

    // The tiles a snow layer may cover and give back; filled by the registry.
    static void addRecoverableTile(TileID id);
    static bool isRecoverableTile(const FullTile& tile);
    static void clearRecoverableTiles();
    // The tile covered at pos by a snow layer of `data`: the extra value when
    // bit 3 is set and the chunk is there; air otherwise.
    static FullTile getRecoverableTile(TileSource& region, const TilePos& pos, int data);

    // The data of a snow layer of `layers` layers at `pos`, given what is
    // there now: a snow layer adds them (with `add`, up to eight) keeping bit
    // 3; a tile that may be covered is stored in the extra value and bit 3 set;
    // anything else gets layers - 1. `region` also answers
    // setExtraData(TilePos, uint16_t), as TileSource does.
    template <TileReader R>
    static uint8_t buildData(R& region, const TilePos& pos, int layers, bool add);

    // An eighth of a cell per layer.
    const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const override;
    using Tile::getVisualShape;
    // Nothing to stand on below four layers, half a cell from four on.
    bool getCollisionShape(AABB& out, Entity& entity, int x, int y, int z) const override;
    // The top always; never against another snow layer.
    bool shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                          const AABB& shape) const override;
    bool isPathfindable(Entity& entity, const TilePos& from, int x, int y, int z) const override;
    // On a full snow layer, or on a solid tile, leaves or ice that blocks
    // motion.
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    // Lays data + 1 layers from pos upward, filling each position to eight.
    bool tryToPlace(TileSource& region, const TilePos& pos, uint8_t data) const override;
    // Melting, then falling when the tile below is air.
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // The covered plant takes the broken snow's place.
    FullTile playerWillDestroy(Player& player, int x, int y, int z, int data) const override;
    // A change below checks for a fall one tick later.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    void onPlace(TileSource& region, int x, int y, int z) const override;
    // The covered plant is forgotten.
    void onRemove(TileSource& region, int x, int y, int z) const override;
    // Snowballs, one per two layers, at least one.
    int getResource(Random& random, int data, int bonus) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
    // A layer more than what is there (keeping a covered plant).
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    // Host: one snowball, whatever the layers, and air.
    void playerDestroy(Player& player, int x, int y, int z, int data) const override;

    // The falling tile's questions, as the snow layer answers them.
    Color getDustColor(int data) const override;
    // No tile, fire, or air, water, lava or leaves.
    bool isFree(TileSource& region, const TilePos& pos) const override;
    // Before the layer falls: a covered plant drops as its resources and bit
    // 3 is cleared.
    void startFalling(TileSource& region, const TilePos& pos, const Tile& tile, bool creative) const override;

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
