#pragma once

#include "Core/Math/AABB.h"
#include "Core/Math/Color.h"
#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "Core/Resources/TextureUVSet.h"
#include "Renderer/Mesh.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/tile/FaceVisibility.h"
#include "client/renderer/tile/RegionTileCache.h"
#include "world/level/TileID.h"

#include <array>
#include <cstdint>
#include <map>

class Material;
class Tessellator;
class Tile;
class TileSource;

// Turns tiles into textured, coloured and lit quads on a Tessellator: the
// tile's render shape picks one routine, which reads its neighbours through
// the region cache, culls the faces nobody can see and emits the rest.
// Used by one thread only; every chunk builder owns one.
class TileTessellator {
public:
    static constexpr uint32_t kGuiLight = 0xFF00FF;

    TileTessellator(Tessellator& tessellator, TileSource* region);
    ~TileTessellator();
    TileTessellator(const TileTessellator&) = delete;
    TileTessellator& operator=(const TileTessellator&) = delete;

    // The source read from now on; the cache starts over around `origin`.
    void setRegion(TileSource& source, const TilePos& origin = TilePos(0, 0, 0));

    // The tile at pos with its data, by its render shape; false when nothing
    // was emitted.
    bool tessellateInWorld(const Tile& tile, const TilePos& pos, uint8_t data);
    // The cube of `shape` at pos, smooth or flat.
    bool tessellateBlockInWorld(const Tile& tile, const TilePos& pos);

    // The GUI forms: no light, no culling, textures by data.
    void tessellateInGui(TileID id, uint8_t data);
    const zge::Mesh& getGuiTileMesh(TileID id, uint8_t data);
    // The brightness multiplies the faces' shades, the alpha fades them.
    void renderGuiTile(TileID id, uint8_t data, float brightness, float alpha = 1.0f);
    void clearGuiMeshCache() { guiMeshCache.clear(); }
    size_t guiMeshCount() const { return guiMeshCache.size(); }

    // One quad each, at the base position, over `shape`.
    void renderFaceDown(const Tile& tile, const Vec3& pos, const TextureUVSet& texture);
    void renderFaceUp(const Tile& tile, const Vec3& pos, const TextureUVSet& texture);
    void renderFaceNorth(const Tile& tile, const Vec3& pos, const TextureUVSet& texture);
    void renderFaceSouth(const Tile& tile, const Vec3& pos, const TextureUVSet& texture);
    void renderFaceWest(const Tile& tile, const Vec3& pos, const TextureUVSet& texture);
    void renderFaceEast(const Tile& tile, const Vec3& pos, const TextureUVSet& texture);
    void renderFace(int face, const Tile& tile, const Vec3& pos, const TextureUVSet& texture);

    // The texture rotation of a face with position-dependent rotation.
    static int randomRotation(const TilePos& pos);
    static float faceShade(int face);
    // Height of one corner of a liquid surface.
    float getLiquidHeight(const TilePos& corner, const Material& material);
    float getWaterDepthAlpha(const TilePos& column, float alpha);
    // The mean of each 2 by 2 block of a 3 by 3 grid ([row][column]).
    static std::array<Color, 4> blendCorners(const std::array<std::array<Color, 3>, 3>& samples);

    // Sprite rectangles of a texture as flat vertical quads about the top
    // centre of the cell at (x, y, z).
    void tessellateSpriteRectangles(float x, float y, float z, const TextureUVSet& texture, int size,
                                    float angle, const Vec3& lean, bool backFaces, bool normals);
    void tessellateCrossTexture(const Tile& tile, const TextureUVSet& texture, float x, float y, float z,
                                bool doubleSided);
    void tessellateSpriteCross(const TextureUVSet& texture, float x, float y, float z, bool backFaces);
    void tessellateRowTexture(const TextureUVSet& texture, float x, float y, float z);
    void tessellateStemStraight(const TextureUVSet& texture, float x, float y, float z, float height);
    void tessellateTorch(const TextureUVSet& texture, float x, float y, float z, float dx, float dz);

    bool emitNormals = false;
    TileSource* region = nullptr;
    TextureUVSet fixedTexture;
    bool useFixedTexture = false;
    int currentLayer = 0;
    bool noWorldLight = false;
    uint8_t guiData = 0;
    // The alpha of the GUI tile being drawn.
    float guiAlpha = 1.0f;
    bool smoothMode = false;
    // The smooth-lighting setting: off, every cube is lit flat.
    bool smoothLighting = true;
    std::array<Color, 4> cornerColor{};
    std::array<uint32_t, 4> cornerLight{};
    std::array<int, 6> uvRotation{};
    AABB shape{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    RegionTileCache tileCache;

private:
    struct PlantPlacement {
        float x, y, z;
    };

    const TextureUVSet& _texture(const TextureUVSet& texture) const {
        return useFixedTexture ? fixedTexture : texture;
    }
    // The face's texture: by the GUI data, or by position.
    const TextureUVSet& _faceTexture(const Tile& tile, const TilePos& pos, int face);
    uint32_t _lightAt(const TilePos& pos);
    void _setLight(uint32_t light);
    // The neighbour's light when the shape reaches that side, else the
    // tile's own.
    uint32_t _faceLight(const TilePos& pos, int face);
    void _setShape(float x0, float y0, float z0, float x1, float y1, float z1) {
        shape.set(x0, y0, z0, x1, y1, z1);
    }
    void _emitFace(int face, const Tile& tile, const Vec3& pos, const TextureUVSet& texture);
    void _quad(const float (&corners)[4][5]);

    // Every face tested against its neighbour (none culled in the GUI).
    FaceVisibility _cubeVisibility(const Tile& tile, const TilePos& pos);
    // The cube of `shape` with its faces culled as given.
    bool _tessellateCube(const Tile& tile, const TilePos& pos, FaceVisibility visibility);
    // A pillar's texture turn by the axis bits of its data.
    void _setPillarRotation(uint8_t data);
    bool _tessellateBlockFlat(const Tile& tile, const TilePos& pos, const Color& color,
                              FaceVisibility visibility);
    bool _tessellateBlockSmooth(const Tile& tile, const TilePos& pos, const Color& color,
                                FaceVisibility visibility);
    void _computeSmoothFace(const Tile& tile, const TilePos& pos, const Color& color, int face, bool flush,
                            bool keepAlpha);

    Color _getPlantColor(const Tile& tile, const TilePos& pos);
    PlantPlacement _getPlantPosition(const Tile& tile, const TilePos& pos);

    bool _tessellateCross(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateSpriteCrossInWorld(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateDoublePlant(const Tile& tile, const TilePos& pos, uint8_t data, bool asSprites);
    bool _tessellateRow(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateStem(const Tile& tile, const TilePos& pos, uint8_t data);
    void _tessellateStemDirection(const Tile& tile, float x, float y, float z, int direction, float height);
    bool _tessellateTorchInWorld(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateFire(const Tile& tile, const TilePos& pos);
    bool _tessellateLadder(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateVine(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateLilypad(const Tile& tile, const TilePos& pos);
    bool _tessellateRail(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateCocoa(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateLiquid(const Tile& tile, const TilePos& pos, uint8_t data);

    bool _tessellateStairs(const Tile& tile, const TilePos& pos);
    bool _tessellateFence(const Tile& tile, const TilePos& pos);
    bool _tessellateFenceGate(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateWall(const Tile& tile, const TilePos& pos);
    bool _tessellateThinFence(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateAnvil(const Tile& tile, const TilePos& pos, uint8_t data, bool inWorld);
    bool _tessellateBrewingStand(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateEndPortalFrame(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateFlowerPot(const Tile& tile, const TilePos& pos);
    bool _tessellateCactus(const Tile& tile, const TilePos& pos);
    bool _tessellateBed(const Tile& tile, const TilePos& pos, uint8_t data);
    bool _tessellateDoor(const Tile& tile, const TilePos& pos);
    bool _tessellateTopSnow(const Tile& tile, const TilePos& pos, uint8_t data);
    void _drawSpriteFace(int face, const Tile& tile, const TilePos& pos, const TextureUVSet& texture, float x,
                         float y, float z, float angle);

    // Six faces of the current shape at the tessellator's offset, with the
    // textures by face (and data when `byData`).
    void _guiBox(const Tile& tile, uint8_t data, bool byData);
    void _guiShadedBox(const Tile& tile, uint8_t data, float up, float sideA, float sideB);

    Tessellator& tessellator;
    MaterialPtr guiMaterial;
    std::map<int32_t, zge::Mesh> guiMeshCache;
    // The anvil piece being drawn, -1 otherwise; the anvil's textures
    // depend on it.
    int anvilPiece = -1;
};
