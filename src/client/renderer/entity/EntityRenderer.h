#pragma once

#include "Core/Math/Vec2.h"
#include "Core/Math/Vec3.h"
#include "client/renderer/entity/EntityShaderManager.h"

#include <cstdint>
#include <string>

class EntityRenderDispatcher;
class Entity;
class Level;

// The base of every renderer the dispatcher holds: the alpha-tested and
// glint materials, the flames and smoke of burning entities, the name
// tags, and the water-hole pass of boats. Frame thread only.
class EntityRenderer : public EntityShaderManager {
public:
    // The shared dispatcher; set by its constructor.
    static EntityRenderDispatcher* entityRenderDispatcher;

    explicit EntityRenderer(int32_t rendersWaterHole = 0);

    // `position` is relative to the camera offset.
    virtual void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) = 0;
    // A burning entity sheds a flame (one frame in 30) or smoke (one in six).
    virtual void postRender(Entity& entity, const Vec3& position, float yaw, float partialTicks);
    virtual void renderDebug(Entity&, const Vec3&, float, float) {}
    virtual void renderWaterHole(Entity&, const Vec3&, const Vec2&, float) {}

    // The player's name above its head: nothing for an empty text or the
    // camera's own entity, nor at 32 units or more (16 while sneaking, then
    // faint and depth-tested).
    void renderNameTag(Entity& entity, const std::string& text, float partialTicks);
    // Whether a name tag of the entity shows from the camera (the checks of
    // renderNameTag).
    static bool nameTagShows(const Entity& entity, const std::string& text, const Entity* camera);

    // Succeeds with chance (20 / n) / 60 against a float of the level's
    // generator.
    static bool _spawnChance(Level& level, int32_t n);

    int32_t rendersWaterHole;
    MaterialPtr alphatestMaterial;
    MaterialPtr alphatestGlintMaterial;
    MaterialPtr nameTagMaterial;
    MaterialPtr nameTagDepthTestedMaterial;
    MaterialPtr nameTextDepthTestedMaterial;

protected:
    void _renderNameTagAt(const std::string& text, const Vec3& position, const Color& textColor,
                          const MaterialPtr* background, const MaterialPtr* textMaterial);
};
