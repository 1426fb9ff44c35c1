/*
 * Keeps in a ladder's data the side it leans on and derives the rest from that. mayPlace accepts a
 * cell with any solid side, getPlacementDataValue chooses which one to store, getAABB puts the
 * thin box against it, and neighborChanged uses supportOf to see whether the support still stands.
 */
#include "world/level/tile/LadderTile.h"

#include "world/entity/Entity.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"

LadderTile::LadderTile(const std::string& textureName) : Tile(kId, textureName, *Material::decoration) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 4;
    renderShape = 8;
}

TilePos LadderTile::supportOf(const TilePos& pos, int data) {
    switch (data) {
    case 2: return pos.neighbor(0, 0, 1);
    case 3: return pos.neighbor(0, 0, -1);
    case 4: return pos.neighbor(1, 0, 0);
    case 5: return pos.neighbor(-1, 0, 0);
    default: return pos;
    }
}

const AABB& LadderTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data,
                                bool selection, int) const {
    if (data == 0) {
        data = region.getData(x, y, z);
    }
    const float t = selection ? 1.0f / 16.0f : 2.0f / 16.0f;
    AABB box;
    switch (data) {
    // Data 3 leans on the tile at z - 1, so its box runs from 0 to t: 0.125 deep for collision,
    // 0.0625 for selection.
    case 3: box.set(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, t); break;
    case 4: box.set(1.0f - t, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f); break;
    case 5: box.set(0.0f, 0.0f, 0.0f, t, 1.0f, 1.0f); break;
    default: box.set(0.0f, 0.0f, 1.0f - t, 1.0f, 1.0f, 1.0f); break;
    }
    // The returned reference is the caller's own buffer, so the result lasts only until that
    // buffer is reused.
    buffer = box.move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return buffer;
}

bool LadderTile::mayPlace(TileSource& region, int x, int y, int z, int8_t) const {
    return region.isSolidBlockingTile(x - 1, y, z) || region.isSolidBlockingTile(x + 1, y, z) ||
           region.isSolidBlockingTile(x, y, z - 1) || region.isSolidBlockingTile(x, y, z + 1);
}

int LadderTile::getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float, float, float,
                                      int itemData) const {
    if (placer.region == nullptr) {
        return itemData;
    }
    TileSource& region = *placer.region;
    const TilePos pos(x, y, z);
    int data = itemData;
    // The first solid side fills a 0, after which only the clicked face can replace it. With face
    // 4 and solid tiles at +z and +x, side 2 sets 2 and side 4 then overwrites it with 4. A
    // non-zero itemData gives way to the clicked face alone.
    for (int side = 2; side <= 5; ++side) {
        if ((data == 0 || face == side) && region.isSolidBlockingTile(supportOf(pos, side))) {
            data = side;
        }
    }
    return data;
}

void LadderTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    const TilePos pos(x, y, z);
    const int data = region.getData(pos);
    // The range test must come first: for other data supportOf returns the ladder's own position,
    // and the ladder would be tested as its own support. Such data makes the ladder drop.
    if (data >= 2 && data <= 5 && region.isSolidBlockingTile(supportOf(pos, data))) {
        return;
    }
    popResource(region, x, y, z, ItemInstance(kId, 1, 0));
    region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
}
