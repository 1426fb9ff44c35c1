/*
 * Treats two stacked tiles as one door by merging their data into a composite value, from which
 * shape, texture and open state are read. Players and neighbour updates change the open state
 * through setOpen, which accepts either half but writes the lower one. neighborChanged keeps the
 * halves together and leaves the item drop to the lower half, so a broken door yields one item.
 */
#include "world/level/tile/DoorTile.h"

#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <utility>

namespace {

// The argument is a copy, so the caller's texture keeps its u0 and u1.
TextureUVSet _mirrored(TextureUVSet texture) {
    std::swap(texture.u0, texture.u1);
    return texture;
}

// Whether the side face shows the texture mirrored.
bool _mirrors(int composite, int8_t face) {
    // The hinge bit counts only for a closed door. With facing 0, closed and hinge clear, only
    // face 5 is mirrored; with the hinge set, faces 2, 3 and 4 are mirrored instead. Open with
    // facing 0, only face 2 is, whatever the hinge.
    const int facing = composite & 3;
    if ((composite & 4) != 0) {
        static constexpr int8_t kOpenFace[4] = {2, 5, 3, 4};
        return face == kOpenFace[facing];
    }
    static constexpr int8_t kClosedFace[4] = {5, 3, 4, 2};
    const bool mirror = face == kClosedFace[facing];
    return (composite & 16) != 0 ? !mirror : mirror;
}

} // namespace

// The mirrored textures are built from the plain ones. Members initialise in the order the class
// declares them, so the plain textures must stay declared before the mirrored ones.
DoorTile::DoorTile(int id, const Material& material)
    : Tile(id, material), woodUpperTexture(_getTextureUVCoordinateSet("door", 1)),
      woodLowerTexture(_getTextureUVCoordinateSet("door", 0)),
      ironLowerTexture(_getTextureUVCoordinateSet("door", 2)),
      ironUpperTexture(_getTextureUVCoordinateSet("door", 3)), woodUpperMirrored(_mirrored(woodUpperTexture)),
      woodLowerMirrored(_mirrored(woodLowerTexture)), ironUpperMirrored(_mirrored(ironUpperTexture)),
      ironLowerMirrored(_mirrored(ironLowerTexture)) {
    texture = &material == Material::metal ? ironUpperTexture : woodUpperTexture;
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderLayer = 2;
    renderShape = 7;
    tileKind = kTileKindDoor;
}

int DoorTile::getCompositeData(TileSource& region, const TilePos& pos) {
    // Both halves yield the same value apart from bit 3. With 5 below (facing 1, open) and 9 above
    // (hinge set), the lower half gives 5 | 16 = 21 and the upper 8 | 5 | 16 = 29.
    const int data = region.getData(pos);
    if ((data & 8) != 0) {
        return 8 | (region.getData(pos.below()) & 7) | (data & 1) << 4;
    }
    return (data & 15) | (region.getData(pos.above()) & 1) << 4;
}

AABB DoorTile::shapeFor(int composite) {
    static constexpr float kThin = 0.1875f;
    static constexpr float kFar = 1.0f - kThin;
    const AABB west(0.0f, 0.0f, 0.0f, kThin, 1.0f, 1.0f);
    const AABB north(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, kThin);
    const AABB east(kFar, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    const AABB south(0.0f, 0.0f, kFar, 1.0f, 1.0f, 1.0f);
    // By facing: closed, open with the hinge bit clear, open with it set.
    const AABB* const kBoxes[4][3] = {
        {&west, &north, &south},
        {&north, &east, &west},
        {&east, &south, &north},
        {&south, &west, &east},
    };
    const int facing = composite & 3;
    // A closed door ignores the hinge. Composite 5 (facing 1, open, hinge clear) picks column 1
    // and the east box; 21, with the hinge set, picks column 2 and the west box.
    const int column = (composite & 4) == 0 ? 0 : ((composite & 16) == 0 ? 1 : 2);
    // The table points at local boxes, so the result has to be returned by value.
    return *kBoxes[facing][column];
}

const TextureUVSet& DoorTile::textureFor(int composite, int8_t face) const {
    const bool upper = (composite & 8) != 0;
    // Faces 0 and 1 are never mirrored; the face tables in _mirrors hold only the side faces 2 to
    // 5.
    const bool mirror = face > 1 && _mirrors(composite, face);
    if (isIron()) {
        return upper ? (mirror ? ironUpperMirrored : ironUpperTexture)
                     : (mirror ? ironLowerMirrored : ironLowerTexture);
    }
    return upper ? (mirror ? woodUpperMirrored : woodUpperTexture)
                 : (mirror ? woodLowerMirrored : woodLowerTexture);
}

void DoorTile::setOpen(TileSource& region, int x, int y, int z, bool open) const {
    const TilePos pos(x, y, z);
    const int composite = getCompositeData(region, pos);
    // Stopping when nothing changes also keeps the sound event from being sent again on repeated
    // calls.
    if (((composite & 4) != 0) == open) {
        return;
    }
    // Bit 3 and the hinge belong to the upper half, so they are left out of the lower half's data:
    // composite 29 being closed writes 1.
    const uint8_t lowerData = static_cast<uint8_t>((composite & 3) | (open ? 4 : 0));
    const bool upper = (composite & 8) != 0;
    const TilePos lower = upper ? pos.below() : pos;
    region.setTileAndData(lower.x, lower.y, lower.z, FullTile(id, lowerData), 11);
    // The upper half's stored data does not depend on the open state, so it is not rewritten. Its
    // data is rebuilt from the composite for the notice: 29 gives 8 | 1 = 9.
    region.fireTileChanged(lower.above(), FullTile(id, static_cast<uint8_t>(8 | (composite >> 4 & 1))),
                           FullTile(id, 0), 11);
    region.level->broadcastLevelEvent(kDoorSoundEvent, pos.center(), 0, nullptr);
}

const AABB& DoorTile::getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const {
    // The box is relative to the cell, with no world position added. The returned reference is the
    // caller's buffer and lasts only as long as that does.
    buffer = shapeFor(getCompositeData(region, TilePos(x, y, z)));
    return buffer;
}

const TextureUVSet& DoorTile::getTexture(TileSource& region, int x, int y, int z, int8_t face) const {
    return textureFor(getCompositeData(region, TilePos(x, y, z)), face);
}

const TextureUVSet& DoorTile::getTexture(int8_t, int) const {
    return isIron() ? ironUpperTexture : woodUpperTexture;
}

std::vector<TextureUVSet> DoorTile::getTextureList() const {
    return {woodUpperTexture, woodLowerTexture, woodUpperMirrored, woodLowerMirrored,
            ironUpperTexture, ironLowerTexture, ironUpperMirrored, ironLowerMirrored};
}

bool DoorTile::mayPlace(TileSource& region, int x, int y, int z) const {
    // The upper half needs y + 1, so the highest lower half is at y 126 with its partner at 127.
    return y < 127 && region.isSolidBlockingTile(x, y - 1, z) && Tile::mayPlace(region, x, y, z) &&
           Tile::mayPlace(region, x, y + 1, z);
}

FullTile DoorTile::playerWillDestroy(Player& player, int x, int y, int z, int data) const {
    // The lower half is cleared here because, left without its upper half, its own neighborChanged
    // would spawn the door item, even for an instant builder.
    if (player.abilities.instabuild && (data & 8) != 0 && player.region != nullptr &&
        player.region->getTile(x, y - 1, z) == id) {
        player.region->setTileAndData(x, y - 1, z, FullTile::AIR, kUpdateAll);
    }
    return FullTile::AIR;
}

void DoorTile::neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const {
    const TileID neighbour = region.getTile(nx, ny, nz);
    // Read before any removal, since spawnResources below needs the data the door had while it
    // stood.
    const int data = region.getData(x, y, z);
    // An upper half without its partner vanishes without a drop; only the lower half's branch
    // spawns resources.
    if ((data & 8) != 0) {
        if (region.getTile(x, y - 1, z) != id) {
            region.setTileAndData(x, y, z, FullTile::AIR, kUpdateListeners);
        }
        if (neighbour != id) {
            region.updateNeighborsAt(TilePos(x, y, z));
        }
        return;
    }
    // Both the missing upper half and the missing ground are tested, and the shared flag makes
    // sure that failing both still drops once.
    bool removed = false;
    if (region.getTile(x, y + 1, z) != id) {
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
        removed = true;
    }
    if (!region.isTopSolidBlocking(TilePos(x, y - 1, z))) {
        region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
        // Clearing the lower half with kUpdateAll may already have removed the upper one, so the
        // tile is checked again before it is overwritten.
        if (region.getTile(x, y + 1, z) == id) {
            region.setTileAndData(x, y + 1, z, FullTile::AIR, kUpdateAll);
        }
        removed = true;
    }
    if (removed) {
        if (!region.level->isClientSide()) {
            spawnResources(region, x, y, z, data, 1.0f, 0);
        }
        return;
    }
    const Tile* tile = tiles[neighbour];
    if (neighbour != 0 && tile != nullptr && tile->isSignalSource() && neighbour != id) {
        setOpen(region, x, y, z, false);
    }
}

bool DoorTile::getSecondPart(TileSource& region, const TilePos& pos, TilePos& out) const {
    // The result is worked out from bit 3 alone; the position in out is not checked to hold a
    // door.
    out = (region.getData(pos) & 8) != 0 ? pos.below() : pos.above();
    return true;
}

int DoorTile::getResource(Random&, int data, int) const {
    if ((data & 8) != 0) {
        return 0;
    }
    return isIron() ? kIronDoorItem : kWoodDoorItem;
}

bool DoorTile::use(Player& player, int x, int y, int z) const {
    if (isIron() || player.region == nullptr) {
        // An iron door reports the use as handled although its state stays the same.
        return true;
    }
    const int composite = getCompositeData(*player.region, TilePos(x, y, z));
    setOpen(*player.region, x, y, z, (composite & 4) == 0);
    return true;
}

void DoorTile::attack(Player& player, int x, int y, int z) const {
    // Hitting a wooden door toggles it exactly as using it does.
    use(player, x, y, z);
}
