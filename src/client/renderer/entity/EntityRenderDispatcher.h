#pragma once

#include "Core/Math/Vec3.h"
#include "Core/Platform/AppPlatformListener.h"

#include <array>
#include <cstdint>
#include <memory>

class Entity;
class EntityRenderer;
class Font;
class ItemInHandRenderer;
class KubrinClient;
class Level;
class Mob;
class Options;
class TextureManager;
class TileTessellator;

// The one object every entity is drawn through: a renderer per renderer id
// (0 to 45; 0, 1 and 13 have none, 1 asks the entity), the first-person
// item renderer and a tile tessellator for the renderers that draw tiles.
// Its constructor publishes it as EntityRenderer::entityRenderDispatcher.
// Frame thread only.
class EntityRenderDispatcher : public AppPlatformListener {
public:
    static constexpr int32_t kRendererCount = 46;

    // The camera offset: positions handed to renderers are relative to it.
    static float xOff, yOff, zOff;

    // The published dispatcher; one without a client is made on first use
    // when none is.
    static EntityRenderDispatcher& getInstance();

    explicit EntityRenderDispatcher(KubrinClient* client);
    ~EntityRenderDispatcher() override;

    // Empties the tile tessellator's GUI mesh cache.
    void onAppSuspended() override;

    // The client whose local player the first-person hand shows (null:
    // none); the process-wide dispatcher serves one client at a time.
    void setClient(KubrinClient* newClient);

    // The camera of the frame and the angles camera-facing things turn by;
    // a camera asleep in a bed looks along the bed, asleep elsewhere keeps
    // the previous angles.
    void prepare(Level& level, Font& font, Mob& camera, Options& options, float partialTicks);
    // The renderer of the entity's id (1 asks the entity), or null.
    EntityRenderer* getRenderer(Entity& entity);
    EntityRenderer* getRenderer(int32_t rendererId) const;
    // Draws and adds the burning effects; null when nothing was drawn.
    EntityRenderer* render(Entity& entity, const Vec3& position, float yaw, float partialTicks);
    // At the interpolated position relative to the camera offset.
    EntityRenderer* render(Entity& entity, float partialTicks);

    std::unique_ptr<ItemInHandRenderer> itemInHandRenderer;
    TextureManager* textureManager = nullptr;
    Level* level = nullptr;
    KubrinClient* client = nullptr;
    Mob* camera = nullptr;
    float cameraPitch = 0.0f;
    float cameraYaw = 0.0f;
    Options* options = nullptr;
    Font* font = nullptr;
    std::array<std::unique_ptr<EntityRenderer>, kRendererCount> renderers;
    std::unique_ptr<TileTessellator> tileTessellator;
};
