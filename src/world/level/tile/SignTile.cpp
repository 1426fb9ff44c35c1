/*
 * Gives signs their pick box, support cell and drop. Standing signs always rest on the cell below,
 * while wall signs derive both support and board position from data 2 to 5, so the switches in
 * supportOf and getAABB must agree.
 */
#include "world/level/tile/SignTile.h"

#include "world/level/TileSource.h"

SignTile::SignTile(int id, bool standing) : EntityTile(id, *Material::wood), standing(standing) {
    texture = _getTextureUVCoordinateSet("planks", 0);
    setVisualShape(0.25f, 0.0f, 0.25f, 0.75f, 1.0f, 0.75f);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = -1;
    tileEntityType = 4;
}

bool SignTile::supportOf(const TilePos& pos, int data, TilePos& out) const {
    if (standing) {
        out = pos.below();
        return true;
    }
    // The support lies behind the board: data 2 rests on the cell at z + 1, and getAABB puts its
    // board at z 0.875 to 1, touching that cell.
    switch (data) {
    case 2: out = pos.neighbor(0, 0, 1); return true;
    case 3: out = pos.neighbor(0, 0, -1); return true;
    case 4: out = pos.neighbor(1, 0, 0); return true;
    case 5: out = pos.neighbor(-1, 0, 0); return true;
    default: return false;
    }
}

const AABB& SignTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int, bool picking,
                              int) const {
    if (!picking) {
        // An empty box leaves entities nothing to collide with.
        buffer = AABB();
        return buffer;
    }
    AABB box(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    if (!standing) {
        static constexpr float kLow = 0.28125f;
        static constexpr float kHigh = 0.78125f;
        switch (region.getData(x, y, z)) {
        case 2: box.set(0.0f, kLow, 0.875f, 1.0f, kHigh, 1.0f); break;
        case 3: box.set(0.0f, kLow, 0.0f, 1.0f, kHigh, 0.125f); break;
        case 4: box.set(0.875f, kLow, 0.0f, 1.0f, kHigh, 1.0f); break;
        case 5: box.set(0.0f, kLow, 0.0f, 0.125f, kHigh, 1.0f); break;
        default: break;
        }
    }
    buffer = box.move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return buffer;
}

int SignTile::getResource(Random&, int, int) const {
    return kSignItem;
}

void SignTile::neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const {
    EntityTile::neighborChanged(region, x, y, z, nx, ny, nz);
    const TilePos pos(x, y, z);
    const int data = region.getData(pos);
    TilePos support;
    // A wall sign whose data names no facing has no support, so any neighbour change makes it
    // drop.
    if (supportOf(pos, data, support) && region.getMaterial(support).solid) {
        return;
    }
    // The drop uses the data read above and comes before the cell is overwritten with air.
    spawnResources(region, x, y, z, data, 1.0f, 0);
    region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
}

bool SignTile::isPathfindable(Entity&, const TilePos&, int, int, int) const {
    return true;
}
