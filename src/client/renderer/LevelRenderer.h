#pragma once

#include "Core/Math/Color.h"
#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "Core/Platform/AppPlatformListener.h"
#include "Core/Resources/TextureAtlasTextureItem.h"
#include "Renderer/Mesh.h"
#include "client/renderer/Frustum.h"
#include "client/renderer/RenderChunk.h"
#include "client/renderer/RenderChunkGrid.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/texture/ColourMap.h"
#include "world/level/LevelListener.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AABB;
class ChunkBuilder;
class Entity;
struct HitResult;
class Mob;
class TileEntity;
class ChunkSource;
class Tile;
class Dimension;
class KubrinClient;
class Level;
class Options;
class ParticleEngine;
class Player;
class SoundPlayer;
class Font;
class TextureManager;
class TileSource;
class TileTessellator;
class WeatherRenderer;
namespace zge {
class Mesh;
}
struct TextureData;

// Draws one dimension of the level from 16-cubed render chunks around the
// camera. Each frame a breadth-first walk from the camera's chunk crosses
// only the faces the chunks' tiles leave open, inside the frustum and a cost
// limit, files the visible built chunks into ten layer lists and schedules
// the dirty ones: urgent ones at once on the frame thread, the others on
// the streaming workers, nearest first. As a level listener it marks chunks
// dirty when tiles, light or chunks change, and plays the level's sounds,
// particles and numbered events near the camera.
//
// The frame, sky and weather draw from the layer lists and the fog this
// computes (getLayerList, fogStart, fogEnd, drawSky).
//
// Frame thread only; builds run on the streaming workers and hand their
// results back through completions on the frame thread. Builders belong to
// one level and dimension: leaving either cancels the builds in flight and
// waits for them.
class LevelRenderer : public LevelListener, public AppPlatformListener {
public:
    // The walk queue's entries.
    struct WalkEntry {
        uint16_t cost;
        int8_t entryFace;
        uint8_t directions;
        RenderChunkHandle* cell;
    };

    static constexpr int32_t kBuildersPerWorker = 10;
    // The largest render distance the grid is built for; a larger option
    // value (a hand-edited file) is clamped.
    static constexpr int32_t kMaxRenderDistance = 352;

    explicit LevelRenderer(KubrinClient& client);
    ~LevelRenderer() override;
    LevelRenderer(const LevelRenderer&) = delete;
    LevelRenderer& operator=(const LevelRenderer&) = delete;

    virtual void tick();
    // One frame of the world from the camera (LevelRenderer_frame.cpp);
    // nothing without a level.
    void render(Mob& camera, Frustum& frustum, float partialTicks);
    // Draws one terrain layer's chunks; the blend layer also clears the
    // stencil and draws the water holes when no chunk has blend geometry.
    void renderLayer(TerrainLayer layer, float partialTicks, bool fog);
    // A unit cube centred on the origin, 24 vertices, colour (1, 1, 1, 0.5).
    static zge::Mesh buildCenteredCube();
    // Leaves the previous level's listeners; null: no level.
    virtual void setLevel(Level* newLevel);
    Level* getLevel() const { return level; }
    void onDimensionChanged(Dimension* newDimension, TileSource* region, bool reset);
    void allChanged();

    // The first steps of a frame: re-centres the grid when the camera moved
    // more than 16 blocks since the last time, then (setupFrame) takes the
    // camera position of the local player, runs the visibility pass and
    // fills the layer lists.
    void checkResort(const Vec3& camera);
    void setupFrame(const Frustum& frustum, float partialTicks);
    // The visibility passes on their own, for a camera position.
    void floodFillVisibility(const Vec3& camera, const Frustum& frustum, bool underWater);
    void simpleVisibility(const Vec3& camera, const Frustum& frustum, bool underWater);

    // The visible chunks of the frame that have geometry in the layer, in
    // the order the visibility pass reached them.
    const std::vector<RenderChunk*>& getLayerList(TerrainLayer layer) const {
        return layerLists[static_cast<size_t>(layer)];
    }

    // min(s + (y < 55 ? 0.35 : 3.5), 10) x 0.1 with s the smoothed sky light
    // of the camera's layer and y the local player's height.
    float getSkyBrightnessFactor() const;

    // Marks every render chunk of the block box dirty (urgent when
    // immediate and visible this frame).
    void setDirty(const TilePos& min, const TilePos& max, bool immediate, bool visibilityChanged);
    // y outside 0..127 counts as visible.
    bool isVisibleThisFrame(const TilePos& pos);
    static bool isBoxInFrustum(const Frustum& frustum, const AABB& box);

    // The chunk of the cell of a block position, made when the column under
    // it is loaded and inside the sphere; a shared empty handle otherwise.
    RenderChunkHandle& getOrCreateChunk(const TilePos& pos);

    // The brightness job: marks the chunks around every queued change once
    // the level has no light work left. True (done).
    bool processBrightnessChanges();

    // Listener operations.
    void onAreaChanged(TileSource& source, const TilePos& min, const TilePos& max) override;
    void onTileChanged(TileSource& source, const TilePos& pos, FullTile newTile, FullTile oldTile,
                       int flags) override;
    void onBrightnessChanged(TileSource& source, const TilePos& pos) override;
    Particle* addParticle(ParticleType type, const Vec3& position, const Vec3& direction,
                          int32_t data) override;
    void playSound(const std::string& name, float x, float y, float z, float volume, float pitch) override;
    void onChunkLoaded(Player& player, LevelChunk& chunk) override;
    void levelEvent(uint16_t eventId, const Vec3& position, int32_t data) override;

    void onLowMemory() override;
    void onAppSuspended() override;
    void onAppResumed() override;

    // The sky and clouds.
    void renderSky(Mob& camera, float partialTicks);
    void renderSunAndMoon(float partialTicks, bool sun);
    void renderStars(float partialTicks);
    void renderClouds(float partialTicks);
    // The entities and tile entities of the frame: gathers the frame's lists
    // below and draws them.
    void renderTileEntities(Frustum& frustum, float partialTicks);
    void renderNameTags(float partialTicks);
    void renderShadows(const std::multimap<int32_t, Entity*>& entities,
                       const std::vector<TileEntity*>& tileEntities, float partialTicks);
    // The picked tile's outline and its break cracks.
    void renderHitSelect(TileSource& source, const TilePos& pos, float partialTicks, bool withSecondPart);
    void renderHitCracks(TileSource& source, HitResult& hit, float partialTicks);

    // The parts of the sky, clouds, weather, shadow and outline steps
    // (LevelRenderer_sky.cpp, _weather.cpp, _entities.cpp, _overlay.cpp).
    static constexpr int32_t kStarTries = 1500;
    static constexpr uint32_t kStarSeed = 10842;
    static constexpr int32_t kDayLength = 19200;
    // A cloud rebuild is wanted past this squared drift (15 blocks).
    static constexpr float kCloudRebuildDistanceSq = 225.0f;
    // The 57 chunk columns (dx, dz) with dx^2 + dz^2 <= 17, by dz then dx.
    static const std::vector<std::pair<int32_t, int32_t>>& chunkColumnDisc();
    void renderEntityShadow(Entity& entity, float partialTicks);
    void renderShadow(float radius, const Vec3& position);
    void tickRainSounds();
    // Builds the sky plane, stars, sun and moon quads, shadow cone and
    // overlay box (the constructor and a resume).
    void buildSkyAndShadowMeshes();
    void releaseSkyAndShadowMeshes();
    // Forgets the cloud mesh; a rebuild in flight is discarded when it
    // comes back.
    void resetClouds();
    WeatherRenderer& getWeatherRenderer() { return *weatherRenderer; }
    // The crack stage of a destroy progress: stage trunc(10 x progress),
    // the first stage outside 1 .. stages - 1.
    TextureUVSet crackTexture(float progress) const;

    zge::Mesh shadowConeMesh;
    zge::Mesh shadowOverlayMesh;
    zge::Mesh skyPlaneMesh;
    zge::Mesh cloudMesh;
    zge::Mesh starsMesh;
    zge::Mesh sunMesh;
    std::array<zge::Mesh, 8> moonMeshes;
    Vec3 cloudCenter;
    bool cloudsAbove = false;
    bool cloudRebuildPending = false;
    // Bumped by resetClouds: a completion of an older one is discarded.
    uint32_t cloudGeneration = 0;
    float sunGlare = 0.0f;
    int32_t rainSoundCounter = 0;
    // The terrain atlas's "destroy" stages, one UV set each.
    TextureAtlasTextureItem crackTextures;
    MaterialPtr shadowBackMaterial;
    MaterialPtr shadowFrontMaterial;
    MaterialPtr shadowOverlayMaterial;
    MaterialPtr starsMaterial;
    MaterialPtr skyPlaneMaterial;
    MaterialPtr sunMoonMaterial;
    MaterialPtr selectionOverlayMaterial;
    MaterialPtr cracksOverlayMaterial;
    MaterialPtr cloudsMaterial;

    // Builders out on workers (tests and diagnostics).
    size_t getBuildsInFlight() const;
    // Chunk builds whose mesh was installed, on workers or the frame thread
    // (diagnostics and benchmarks).
    uint64_t getMeshesBuilt() const { return meshesBuilt; }
    size_t getPooledBuilders() const { return builderPool.size(); }

    KubrinClient* const client;
    // 0 to 1, interpolated per frame.
    float destroyProgress = 0.0f;
    // The cost limit of the visibility walk.
    int32_t maxCullingSteps = 0;
    // Set: the breadth-first visibility walk; clear: distance and frustum.
    bool advancedCulling = true;
    Level* level = nullptr;
    Dimension* dimension = nullptr;
    int32_t tickCount = 0;
    // Smoothed sky light of the camera's chunk layer.
    float cameraSkyLight = 0.0f;
    RenderChunkGrid grid;
    std::vector<TilePos> brightnessChanges;
    uint32_t frameCount = 0;
    int32_t renderDistance = -1;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    Vec3 recenterPosition;
    Vec3 cameraPosition;
    bool cameraUnderWater = false;
    bool drawSky = false;
    // The frame's entities by renderer id, the tile entities that cast
    // shadows, and the entities whose renderer draws a water hole.
    std::multimap<int32_t, Entity*> frameEntities;
    std::vector<TileEntity*> shadowTileEntities;
    std::vector<Entity*> waterHoleEntities;
    ColourMap colourMap;
    // Process seconds at construction: the zero of TIME.
    double creationTime = 0.0;
    Color fogColor;
    float brightnessOld = 0.0f;
    float brightness = 0.0f;
    // Fog start and end as fractions of the render distance.
    float fogStartFraction = 0.0f;
    float fogEndFraction = 0.0f;
    // Named at each step of render (tests watch the frame's order).
    std::function<void(const char*)> frameObserver;

protected:
    struct NoClient {};
    // Without a client: the hooks below answer.
    explicit LevelRenderer(NoClient);

    // What the renderer reads of the client; tests answer themselves.
    virtual Player* _getLocalPlayer() const;
    virtual bool _isLocalPlayerReady() const;
    virtual Options* _getOptions() const;
    virtual SoundPlayer* _getSoundPlayer() const;
    virtual ParticleEngine* _getParticleEngine() const;
    virtual TextureManager* _getTextureManager() const;
    virtual Font* _getFont() const;
    // The camera's field of view and the frame's aspect ratio.
    virtual float _getFieldOfView(float partialTicks) const;
    virtual float _getAspectRatio() const;
    // Fills the projection and view stacks' tops for the camera.
    virtual void _setupCamera(float partialTicks);

private:
    // What the completions of the builds in flight share with the renderer.
    struct BuildTracker {
        LevelRenderer* owner = nullptr;
        // The chunks out on workers, held until their completions ran.
        std::unordered_map<RenderChunk*, RenderChunkHandle> building;
    };

    void _init();
    void _queueBrightnessJob();
    // The frame's set-up: setupFrame, the fog, the sun glare and the
    // per-frame constants.
    void _setupFrame(const Frustum& frustum, float partialTicks);
    void _setupFog(Entity& camera, float partialTicks);
    void _writePerFrameConstants(float partialTicks);
    void _drawChunkList(TerrainLayer layer, bool fog);
    void _bindLayerTextures();
    void _step(const char* name) const {
        if (frameObserver) {
            frameObserver(name);
        }
    }
    Dimension* _frameDimension() const;
    bool _fancy() const;
    int32_t _renderDistanceOption() const;
    TileSource* _playerRegion() const;

    void _markCell(const TilePos& cell, bool immediate, bool visibilityChanged);
    bool _scheduleChunk(RenderChunkHandle& cell);
    void _buildChunkNow(RenderChunk& chunk);
    // After endBuild: a build that was not cancelled is counted.
    void _countBuild(const RenderChunk& chunk);
    bool _queueChunkBuild(RenderChunkHandle& cell);
    void _addToLayerLists(RenderChunk& chunk, float fogStartSq, bool underWater);
    void _fillBuilderPool();
    // Cancels every build in flight and waits for their completions, then
    // drops every builder.
    void _freeBuilders();
    void _leaveDispatchers(Level& old);
    // Cancels every build in flight and runs the streaming workers' finished
    // work until their completions came back.
    void _cancelBuilds();
    void _clearGrid();
    void _recenterGrid();
    void _onBuildDone(RenderChunk& chunk);

    // The weather: its tick from the rain step of tick, its draw from the
    // frame, and the precipitation amount the fog reads.
    void _tickWeather();
    void _renderWeather(float partialTicks);
    float _getPrecipitationAmount() const;
    void _renderWaterHoles(float partialTicks);

    void _initSkyAndOverlays();
    // The camera mode option is first person (also without options).
    bool _firstPersonCamera() const;
    void _buildSkyPlane();
    void _buildStars();
    void _buildSunAndMoon();
    static zge::Mesh _buildSunMoonQuad(bool sun, int32_t phase);
    void _buildShadowCone();
    void _buildShadowOverlayBox();
    void _queueCloudBuild(const Vec3& origin, bool above);
    void _renderShadowOverlay(float partialTicks);
    TileTessellator& _getTileTessellator();
    void _renderSelectionOutline(TileSource& source, const Tile* tile, const TilePos& pos);
    void _renderCracks(TileSource& source, const Tile* tile, HitResult& hit);
    bool _acceptEntity(Entity& entity, const Frustum& frustum, const Player* local, bool firstPerson);
    void _tileEntityStep(TileEntity& tileEntity, TileSource& region, float partialTicks);
    void _gatherChunkEntities(TileSource& region, int32_t cx, int32_t cz, Frustum& frustum,
                              float partialTicks);
    void _gatherRegionEntities(TileSource& region, int32_t cx, int32_t cz, Frustum& frustum,
                               float partialTicks);

    std::array<std::vector<RenderChunk*>, kTerrainLayerCount> layerLists;
    std::vector<WalkEntry> walkQueue;
    std::vector<std::unique_ptr<ChunkBuilder>> builderPool;
    std::unique_ptr<ChunkBuilder> mainThreadBuilder;
    // The chunk source the builders read (the local player's region's).
    ChunkSource* builderSource = nullptr;
    // Builders of an older generation are deleted when they come back.
    uint32_t builderGeneration = 0;
    std::shared_ptr<BuildTracker> tracker;
    uint64_t meshesBuilt = 0;

    std::unique_ptr<WeatherRenderer> weatherRenderer;
    std::unique_ptr<TileTessellator> tileTessellator;
    // The cloud image, copied once for the cloud builds on the workers.
    std::shared_ptr<const TextureData> cloudPixels;
};
