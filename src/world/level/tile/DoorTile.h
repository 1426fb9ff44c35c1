#pragma once

#include "world/level/tile/Tile.h"

// The doors: wooden (id 64) and iron (id 71, the metal material). Each half
// is one tile; the lower half holds the facing (bits 0-1) and the open bit
// (bit 2), the upper half bit 3 and the hinge bit (bit 0).
//
// Every operation works on the composite value of both halves: bits 0-1 the
// facing, bit 2 open, bit 3 the upper half, bit 4 the hinge. The shape and
// texture queries are pure functions of it, so mesh workers may call them at
// once.
class DoorTile : public Tile {
public:
    static constexpr int kWoodDoorItem = 324;
    static constexpr int kIronDoorItem = 330;
    // The level event of a door's sound.
    static constexpr uint16_t kDoorSoundEvent = 1003;

    TextureUVSet woodUpperTexture;
    TextureUVSet woodLowerTexture;
    TextureUVSet ironLowerTexture;
    TextureUVSet ironUpperTexture;
    // The same with u0 and u1 swapped.
    TextureUVSet woodUpperMirrored;
    TextureUVSet woodLowerMirrored;
    TextureUVSet ironUpperMirrored;
    TextureUVSet ironLowerMirrored;

    DoorTile(int id, const Material& material);

    // Read from either half: at a lower half its data | (hinge of the tile
    // above) << 4; at an upper half 8 | (data below & 7) | (own hinge) << 4.
    static int getCompositeData(TileSource& region, const TilePos& pos);
    // The thin box of a door with that composite value.
    static AABB shapeFor(int composite);
    // The texture of face `face` of the half that `composite` describes.
    const TextureUVSet& textureFor(int composite, int8_t face) const;
    // The only way the open state changes: rewrites the lower half (flags
    // 11), notifies the upper one and broadcasts the door sound. Nothing when
    // the door is in that state already.
    void setOpen(TileSource& region, int x, int y, int z, bool open) const;
    bool isIron() const { return material == Material::metal; }

    const AABB& getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const override;
    using Tile::getVisualShape;
    const TextureUVSet& getTexture(TileSource& region, int x, int y, int z, int8_t face) const override;
    // The upper texture of the door's kind.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    // Wooden upper, lower, both mirrored; iron upper, lower, both mirrored.
    std::vector<TextureUVSet> getTextureList() const override;
    // Below y 127, on a solid blocking tile, with room for both halves.
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    using Tile::mayPlace;
    // An instant builder breaking the upper half takes the lower one with it.
    FullTile playerWillDestroy(Player& player, int x, int y, int z, int data) const override;
    // A half without its other half, or a door without ground, goes.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    bool getSecondPart(TileSource& region, const TilePos& pos, TilePos& out) const override;
    // The door item from the lower half, nothing from the upper one.
    int getResource(Random& random, int data, int bonus) const override;
    // A wooden door opens or closes; an iron one does not. Always handled.
    bool use(Player& player, int x, int y, int z) const override;
    void attack(Player& player, int x, int y, int z) const override;
};
