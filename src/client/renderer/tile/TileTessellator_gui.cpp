/*
 * Builds tiles for the GUI by render shape, in two ways that share the boxes and the face emitter.
 * One emits geometry with normals and no baked shading, which is collected into a mesh and kept by
 * tile and data; the other bakes brightness and alpha into vertex colours and draws at once. Both
 * overwrite the shape and the mode flags that world tessellation also reads, and so put them back
 * before they finish. World routines reused here run with world light switched off, so that light
 * and textures do not depend on a region.
 */
#include "client/renderer/tile/TileTessellator.h"

#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/tile/SpriteRectangleCache.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "world/level/tile/Tile.h"

namespace {

// Low and high corners in cell units. Values may leave the range 0 to 1, as the fence rails do.
struct Box {
    float x0, y0, z0, x1, y1, z1;
};

} // namespace

// Sets no colour; the boxes differ through `shape`, which the caller sets before each call.
void TileTessellator::_guiBox(const Tile& tile, uint8_t data, bool byData) {
    // Placement comes from the tessellator's offset, not from here. At position zero
    // randomRotation returns 0, so hashed turns do not affect these faces.
    const Vec3 origin(0, 0, 0);
    for (int f = 0; f < 6; ++f) {
        const auto face = static_cast<int8_t>(f);
        renderFace(f, tile, origin, byData ? tile.getTexture(face, data) : tile.getTexture(face));
    }
}

// Faces 0 and 1 take `up`, 2 and 3 `sideA`, 4 and 5 `sideB`, so the bottom is as bright as the
// top. The alpha comes from guiAlpha, which must be set beforehand.
void TileTessellator::_guiShadedBox(const Tile& tile, uint8_t data, float up, float sideA, float sideB) {
    const Vec3 origin(0, 0, 0);
    for (int f = 0; f < 6; ++f) {
        const float shade = f < 2 ? up : (f < 4 ? sideA : sideB);
        tessellator.color(shade, shade, shade, guiAlpha);
        renderFace(f, tile, origin, tile.getTexture(static_cast<int8_t>(f), data));
    }
}

// Emits into the tessellator without drawing; the caller collects the result. An id without a tile
// returns before any state has changed, and the id must lie within the tile table.
void TileTessellator::tessellateInGui(TileID id, uint8_t data) {
    const Tile* found = Tile::tiles[id];
    if (found == nullptr) {
        return;
    }
    const Tile& tile = *found;
    emitNormals = true;
    {
        AABB buffer;
        shape = tile.getVisualShape(data, buffer, true);
    }
    const Vec3 origin(0, 0, 0);
    const glm::vec3 half(0.5f);
    switch (tile.renderShape) {
    case 0:
    case 31:
    case 67:
    case 68:
        // Centres the unit cell on the origin, from -0.5 to 0.5. The offset is tessellator state
        // that outlives this call, so it is added back after the faces.
        tessellator.offset -= half;
        // 24 is six faces of four vertices; the box cases below use the same measure, with 48, 72
        // and 96 for two, three and four boxes.
        tessellator.begin(zge::PrimitiveMode::QuadList, 24);
        for (int f = 0; f < 6; ++f) {
            renderFace(f, tile, origin, tile.getCarriedTexture(static_cast<int8_t>(f), data));
        }
        tessellator.offset += half;
        break;
    case 1:
        tessellator.begin(zge::PrimitiveMode::QuadList, 8);
        tessellateCrossTexture(tile, tile.getTexture(0, data), -0.5f, -0.5f, -0.5f, true);
        break;
    case 65: {
        const TextureUVSet& texture = tile.getTexture(0, data);
        // The size depends on how many rectangles the texture was split into, so the lookup comes
        // before begin, with eight vertices allowed for each.
        const size_t count =
            SpriteRectangleCache::instance().lookup(SpriteRectangleCache::keyOf(texture)).size();
        tessellator.begin(zge::PrimitiveMode::QuadList, static_cast<int>(count * 8));
        tessellateSpriteCross(texture, -0.5f, -0.5f, -0.5f, true);
        break;
    }
    case 19:
        tessellator.begin(zge::PrimitiveMode::QuadList, 8);
        // The stem's height is the top of the shape fetched above.
        tessellateStemStraight(tile.getTexture(0, data), -0.5f, -0.5f, -0.5f, shape.max.y);
        break;
    case 6:
        tessellator.begin(zge::PrimitiveMode::QuadList, 0);
        // The row routine does not go through renderFace, which would set a normal per face, so
        // one is set here for the whole batch.
        tessellator.normal(0.0f, -1.0f, 0.0f);
        tessellateRowTexture(tile.getTexture(0, data), -0.5f, -0.5f, -0.5f);
        break;
    case 13: {
        // The offset is assigned, not adjusted, and ends at zero whatever it was before.
        tessellator.offset = glm::vec3(-0.5f);
        tessellator.begin(zge::PrimitiveMode::QuadList, 24);
        const float inset = 1.0f / 16.0f;
        renderFace(0, tile, origin, tile.getTexture(0));
        renderFace(1, tile, origin, tile.getTexture(1));
        // Moves each side a sixteenth inwards. In z the offset goes -0.5, -0.4375, -0.5625 and
        // back to -0.5, so with a full-cell shape faces 2 and 3 lie at -0.4375 and 0.4375.
        tessellator.offset.z += inset;
        renderFace(2, tile, origin, tile.getTexture(2));
        tessellator.offset.z -= 2 * inset;
        renderFace(3, tile, origin, tile.getTexture(3));
        tessellator.offset.z += inset;
        tessellator.offset.x += inset;
        renderFace(4, tile, origin, tile.getTexture(4));
        tessellator.offset.x -= 2 * inset;
        renderFace(5, tile, origin, tile.getTexture(5));
        tessellator.offset = glm::vec3(0.0f);
        break;
    }
    case 10:
        tessellator.offset -= half;
        tessellator.begin(zge::PrimitiveMode::QuadList, 48);
        // A full-height half at low z and a half-height step at high z; the textures are chosen by
        // face alone.
        for (const Box& b : {Box{0, 0, 0, 1, 1, 0.5f}, Box{0, 0, 0.5f, 1, 0.5f, 1}}) {
            _setShape(b.x0, b.y0, b.z0, b.x1, b.y1, b.z1);
            _guiBox(tile, data, false);
        }
        tessellator.offset += half;
        break;
    case 11:
        tessellator.offset -= half;
        tessellator.begin(zge::PrimitiveMode::QuadList, 96);
        // Two posts, then two rails. The rails run in z from -0.125 to 1.125, outside the cell, so
        // _emitFace spreads the whole texture along them.
        for (const Box& b : {Box{0.375f, 0, 0, 0.625f, 1, 0.25f}, Box{0.375f, 0, 0.75f, 0.625f, 1, 1},
                             Box{0.4375f, 0.8125f, -0.125f, 0.5625f, 0.9375f, 1.125f},
                             Box{0.4375f, 0.3125f, -0.125f, 0.5625f, 0.4375f, 1.125f}}) {
            _setShape(b.x0, b.y0, b.z0, b.x1, b.y1, b.z1);
            _guiBox(tile, data, true);
        }
        tessellator.offset += half;
        break;
    case 21:
        tessellator.offset -= half;
        tessellator.begin(zge::PrimitiveMode::QuadList, 72);
        for (const Box& b :
             {Box{0.4375f, 0.3f, 0, 0.5625f, 1, 0.125f}, Box{0.4375f, 0.3f, 0.875f, 0.5625f, 1, 1},
              Box{0.4375f, 0.5f, 0.125f, 0.5625f, 0.9375f, 0.875f}}) {
            _setShape(b.x0, b.y0, b.z0, b.x1, b.y1, b.z1);
            renderFace(1, tile, origin, tile.getTexture(0));
            renderFace(0, tile, origin, tile.getTexture(1));
            for (int f = 2; f < 6; ++f) {
                renderFace(f, tile, origin, tile.getTexture(static_cast<int8_t>(f)));
            }
        }
        tessellator.offset += half;
        break;
    case 32:
        tessellator.begin(zge::PrimitiveMode::QuadList, 96);
        for (const Box& b :
             {Box{0.25f, 0, 0.75f, 0.75f, 1, 1.25f}, Box{0.3125f, 0, 0.5f, 0.6875f, 0.8125f, 0.75f},
              Box{0.3125f, 0, 0.25f, 0.6875f, 0.8125f, 0.5f}, Box{0.25f, 0, -0.25f, 0.75f, 1, 0.25f}}) {
            _setShape(b.x0, b.y0, b.z0, b.x1, b.y1, b.z1);
            renderFace(1, tile, origin, tile.getTexture(0, data));
            renderFace(0, tile, origin, tile.getTexture(1, data));
            for (int f = 2; f < 6; ++f) {
                renderFace(f, tile, origin, tile.getTexture(static_cast<int8_t>(f), data));
            }
        }
        break;
    case 26:
        // This is a world routine, so world light is off while it runs and _faceTexture picks by
        // guiData. Left on, the flag would take the light from world tiles built later.
        noWorldLight = true;
        guiData = data;
        tessellator.offset = glm::vec3(-0.5f);
        // Bit 2 of the data adds a second box: data 5 asks for 48 vertices, data 3 for 24.
        tessellator.begin(zge::PrimitiveMode::QuadList, (data & 4) != 0 ? 48 : 24);
        _tessellateEndPortalFrame(tile, TilePos(0, 0, 0), data);
        noWorldLight = false;
        tessellator.offset = glm::vec3(0.0f);
        break;
    case 43:
        noWorldLight = true;
        tessellator.offset -= half;
        tessellator.begin(zge::PrimitiveMode::QuadList, 96);
        _tessellateAnvil(tile, TilePos(0, 0, 0), data, false);
        tessellator.offset += half;
        noWorldLight = false;
        break;
    // Handed to the tile entity renderer; no face is emitted here.
    case 22: TileEntityRenderDispatcher::getInstance().renderDisplayChest(); break;
    default: break;
    }
    // Back to the unit cube, because tessellateBlockInWorld uses the shape as it finds it.
    shape.set(0, 0, 0, 1, 1, 1);
    emitNormals = false;
}

// Builds the mesh on first request and returns the stored one afterwards. Entries of a std::map do
// not move on insertion, so the reference holds until clearGuiMeshCache.
const zge::Mesh& TileTessellator::getGuiTileMesh(TileID id, uint8_t data) {
    // The tile id sits above the low byte and four bits of data below it: id 5 with data 18 gives
    // 1280 + 2 = 1282, the same key as data 2.
    const int32_t key = static_cast<int32_t>(id) << 8 | (data & 15);
    const auto found = guiMeshCache.find(key);
    if (found != guiMeshCache.end()) {
        return found->second;
    }
    tessellator.begin(zge::PrimitiveMode::QuadList, 0);
    // tessellateInGui calls begin in its own cases. The flag is raised just around that call, and
    // the one end() below turns the batch into the mesh.
    tessellator.keepBatchOpen = true;
    tessellateInGui(id, data);
    tessellator.keepBatchOpen = false;
    zge::Mesh mesh = tessellator.end();
    return guiMeshCache.emplace(key, std::move(mesh)).first->second;
}

// Draws at once and caches no geometry. An id without a tile returns before the shared state is
// touched.
void TileTessellator::renderGuiTile(TileID id, uint8_t data, float brightness, float alpha) {
    const Tile* found = Tile::tiles[id];
    if (found == nullptr) {
        return;
    }
    const Tile& tile = *found;
    noWorldLight = true;
    guiData = data;
    guiAlpha = alpha;
    // Shading goes into the colours here, so normals are switched off and the caller's setting is
    // restored at the end.
    const bool savedNormals = emitNormals;
    emitNormals = false;
    {
        AABB buffer;
        shape = tile.getVisualShape(data, buffer, true);
    }
    const bool emits = Tile::lightEmission[tile.id] != 0;
    const float b = brightness;
    // Side shades for this view, separate from faceShade. With brightness 0.8 an ordinary tile
    // gets 0.4 and 0.584, while a tile that emits light gets 0.8 on every side.
    const float sA = (emits ? 1.0f : 0.5f) * b;
    const float sB = (emits ? 1.0f : 0.73f) * b;
    const Vec3 origin(0, 0, 0);
    bool draw = true;
    switch (tile.renderShape) {
    case 0:
    case 22:
    case 31:
    case 67:
    case 68:
        tessellator.begin(zge::PrimitiveMode::QuadList, 24);
        tessellator.color(b, b, b, guiAlpha);
        // Just faces 1, 3 and 4 are emitted, so the cube looks whole only from a view that shows
        // the top, the high z side and the low x side. Render shape 22 is drawn as such a cube
        // here.
        renderFace(1, tile, origin, tile.getCarriedTexture(1, data));
        tessellator.color(sA, sA, sA, guiAlpha);
        renderFace(3, tile, origin, tile.getCarriedTexture(3, data));
        tessellator.color(sB, sB, sB, guiAlpha);
        renderFace(4, tile, origin, tile.getCarriedTexture(4, data));
        break;
    case 1:
        tessellator.begin(zge::PrimitiveMode::QuadList, 8);
        tessellator.color(b, b, b, guiAlpha);
        tessellateCrossTexture(tile, tile.getTexture(0, data), -0.5f, -0.5f, -0.5f, true);
        break;
    case 13: {
        tessellator.begin(zge::PrimitiveMode::QuadList, 24);
        tessellator.color(b, b, b, guiAlpha);
        renderFace(0, tile, origin, tile.getTexture(0));
        renderFace(1, tile, origin, tile.getTexture(1));
        tessellator.color(sA, sA, sA, guiAlpha);
        // The inward sixteenth is passed as the face's base position, so the tessellator's offset
        // stays untouched.
        renderFace(2, tile, Vec3(0, 0, 1.0f / 16.0f), tile.getTexture(2));
        renderFace(3, tile, Vec3(0, 0, -1.0f / 16.0f), tile.getTexture(3));
        tessellator.color(sB, sB, sB, guiAlpha);
        renderFace(4, tile, Vec3(1.0f / 16.0f, 0, 0), tile.getTexture(4));
        renderFace(5, tile, Vec3(-1.0f / 16.0f, 0, 0), tile.getTexture(5));
        break;
    }
    case 10:
        tessellator.begin(zge::PrimitiveMode::QuadList, 48);
        for (const Box& box : {Box{0, 0, 0, 1, 1, 0.5f}, Box{0, 0, 0.5f, 1, 0.5f, 1}}) {
            _setShape(box.x0, box.y0, box.z0, box.x1, box.y1, box.z1);
            _guiShadedBox(tile, data, b, sA, sB);
        }
        break;
    case 11:
        tessellator.begin(zge::PrimitiveMode::QuadList, 96);
        // The same four boxes as in tessellateInGui; a change to one list needs the same change in
        // the other to keep both forms alike.
        for (const Box& box : {Box{0.375f, 0, 0, 0.625f, 1, 0.25f}, Box{0.375f, 0, 0.75f, 0.625f, 1, 1},
                               Box{0.4375f, 0.8125f, -0.125f, 0.5625f, 0.9375f, 1.125f},
                               Box{0.4375f, 0.3125f, -0.125f, 0.5625f, 0.4375f, 1.125f}}) {
            _setShape(box.x0, box.y0, box.z0, box.x1, box.y1, box.z1);
            _guiShadedBox(tile, data, b, sA, sB);
        }
        break;
    case 21:
        tessellator.begin(zge::PrimitiveMode::QuadList, 72);
        for (const Box& box :
             {Box{0.4375f, 0.3f, 0, 0.5625f, 1, 0.125f}, Box{0.4375f, 0.3f, 0.875f, 0.5625f, 1, 1},
              Box{0.4375f, 0.5f, 0, 0.5625f, 0.9375f, 1}}) {
            _setShape(box.x0, box.y0, box.z0, box.x1, box.y1, box.z1);
            _guiShadedBox(tile, data, b, sA, sB);
        }
        break;
    case 26:
        tessellator.begin(zge::PrimitiveMode::QuadList, (data & 4) != 0 ? 48 : 24);
        _tessellateEndPortalFrame(tile, TilePos(0, 0, 0), data);
        break;
    case 32:
        tessellator.begin(zge::PrimitiveMode::QuadList, 96);
        // The wall lies along x here, whereas tessellateInGui lays it along z. The outer posts
        // leave the cell in x, so their faces 0 to 3 use the full texture width.
        for (const Box& box :
             {Box{0.75f, 0, 0.25f, 1.25f, 1, 0.75f}, Box{0.5f, 0, 0.3125f, 0.75f, 0.8125f, 0.6875f},
              Box{0.25f, 0, 0.3125f, 0.5f, 0.8125f, 0.6875f}, Box{-0.25f, 0, 0.25f, 0.25f, 1, 0.75f}}) {
            _setShape(box.x0, box.y0, box.z0, box.x1, box.y1, box.z1);
            _guiShadedBox(tile, data, b, sA, sB);
        }
        break;
    case 43:
        tessellator.begin(zge::PrimitiveMode::QuadList, 96);
        _tessellateAnvil(tile, TilePos(0, 0, 0), data, true);
        break;
    // No batch was begun for these shapes, so the draw below must be skipped.
    default: draw = false; break;
    }
    if (draw) {
        // The material is looked up on the first draw and kept for later ones.
        if (!guiMaterial.isBound()) {
            guiMaterial = RenderMaterialGroup::common.getMaterialPtr("ui_item");
        }
        tessellator.draw(guiMaterial);
    }
    // Everything set for this tile goes back to its resting value; a leftover alpha would fade the
    // next shaded box, and a leftover shape would resize the next cube.
    shape.set(0, 0, 0, 1, 1, 1);
    emitNormals = savedNormals;
    noWorldLight = false;
    guiAlpha = 1.0f;
}
