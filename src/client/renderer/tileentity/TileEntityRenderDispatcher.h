#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"

#include <cstdint>
#include <map>
#include <memory>

class ChestTileEntity;
class Font;
class KubrinClient;
class Level;
class MaterialPtr;
class Mob;
class TextureManager;
class TileEntity;
class TileEntityRenderer;
class TileSource;

// The one object tile entities are drawn through: a renderer per renderer
// id (0: none), built by the constructor: 1 chests, 2 signs, 3 mob
// spawners, 4 skulls, 5 enchanting tables. A chest shown as an icon or in
// the hand is the shared display chest, which stands at the invalid
// position; the renderers read nothing of the region for it.
//
// Frame thread only.
class TileEntityRenderDispatcher {
public:
    // Tile entities this far (squared) from the camera offset or farther are
    // not drawn.
    static constexpr float kMaxDistanceSq = 4096.0f;

    // Tile entities are drawn relative to it; the level renderer sets it to
    // the camera position every frame.
    static Vec3 cameraOffset;

    // Created on the first call.
    static TileEntityRenderDispatcher& getInstance();

    TileEntityRenderDispatcher();
    ~TileEntityRenderDispatcher();

    // The renderer of the tile entity's id draws it with the local
    // player's region; unregistered ids draw nothing.
    void render(TileEntity& tileEntity, const Vec3& position, float partialTicks,
                const MaterialPtr& material);
    // At the tile's corner minus the camera offset, unless it is 64 tiles
    // away or farther.
    void renderAtCameraOffset(TileEntity& tileEntity, float partialTicks, const MaterialPtr& material);
    // Stores the level and tells every renderer.
    void setLevel(Level* newLevel);
    // The display chest at the origin, shut, with the model's own material.
    void renderDisplayChest();
    // Registers the renderer under the id (a previous one there goes) and
    // points it at this dispatcher.
    void addRenderer(int32_t rendererId, std::unique_ptr<TileEntityRenderer> renderer);
    TileEntityRenderer* getRenderer(int32_t rendererId) const;

    // Made on the first call, kept for the process.
    static ChestTileEntity& getDisplayChest();
    // The position of the display chest: the lowest int on every axis.
    static TilePos displayPosition();
    static bool isDisplayPosition(const TilePos& pos) { return pos == displayPosition(); }

    KubrinClient* client = nullptr;
    TextureManager* textures = nullptr;
    Level* level = nullptr;
    Mob* camera = nullptr;
    Font* font = nullptr;
    // The region renderers draw from when there is no client (tests, tools).
    TileSource* region = nullptr;
    std::map<int32_t, std::unique_ptr<TileEntityRenderer>> renderers;
};
