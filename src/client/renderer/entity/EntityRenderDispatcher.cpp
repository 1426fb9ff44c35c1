#include "client/renderer/entity/EntityRenderDispatcher.h"

EntityRenderDispatcher& EntityRenderDispatcher::getInstance() {
    static EntityRenderDispatcher dispatcher;
    return dispatcher;
}

EntityRenderer* EntityRenderDispatcher::getRenderer(Entity&) {
    return &renderer;
}

void EntityRenderDispatcher::render(Entity&, const Vec3&, float, float) {
    ++renderCount;
}
