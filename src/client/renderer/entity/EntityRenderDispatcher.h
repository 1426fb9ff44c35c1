#pragma once

#include "Core/Math/Vec3.h"

class Entity;

// Stand-in for an entity renderer until entity rendering is built: only the
// flag that marks a draw for the user interface.
class EntityRenderer {
public:
    virtual ~EntityRenderer() = default;
    bool uiFlag = false;
};

// Stand-in for the entity render dispatcher until entity rendering is built:
// one renderer answers for every entity, and drawing draws nothing yet.
class EntityRenderDispatcher {
public:
    static EntityRenderDispatcher& getInstance();

    // The renderer of the entity's renderer id (1 asks the entity).
    EntityRenderer* getRenderer(Entity& entity);
    void render(Entity& entity, const Vec3& position, float partialTick, float scale);

    // Draws made through `render`.
    int32_t renderCount = 0;

private:
    EntityRenderer renderer;
};
