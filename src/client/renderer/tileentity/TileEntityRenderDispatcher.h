#pragma once

#include "Core/Math/Vec3.h"

#include <cstdint>
#include <map>
#include <memory>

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
// id (0: none). Stand-in until the tile-entity renderers exist: no renderer
// is registered by the constructor, so every tile entity draws nothing
// until one is added to `renderers`.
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
    void addRenderer(int32_t rendererId, std::unique_ptr<TileEntityRenderer> renderer);

    KubrinClient* client = nullptr;
    TextureManager* textures = nullptr;
    Level* level = nullptr;
    Mob* camera = nullptr;
    Font* font = nullptr;
    // The region renderers draw from when there is no client (tests, tools).
    TileSource* region = nullptr;
    std::map<int32_t, std::unique_ptr<TileEntityRenderer>> renderers;
};
