/*
 * Draws a fireball as one textured quad that turns with the camera, scaled by the factor given to
 * the constructor; the entity itself is not read.
 */
#include "client/renderer/entity/FireballRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/VehiclePose.h"
#include "world/entity/Entity.h"

void FireballRenderer::render(Entity&, const Vec3& position, float, float) {
    VehiclePose::bindTexture("entity/fireball.png", 0);
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    world->scale(Vec3(scale, scale, scale));
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    const float yaw = dispatcher != nullptr ? dispatcher->cameraYaw : 0.0f;
    const float pitch = dispatcher != nullptr ? dispatcher->cameraPitch : 0.0f;
    // Yaw comes before pitch, so the tilt is about the quad's own sideways axis after it has
    // turned. Swapping the two would skew it when the camera looks up or down.
    world->rotate(180.0f - yaw, Vec3(0.0f, 1.0f, 0.0f));
    world->rotate(-pitch, Vec3(1.0f, 0.0f, 0.0f));
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.normal(0.0f, 1.0f, 0.0f);
    // The quad reaches from 0.25 below the origin to 0.75 above it, before scaling: at a scale of
    // 2 that is -0.5 to 1.5. v is 1 along the bottom edge.
    t.vertexUV(-0.5f, -0.25f, 0.0f, 0.0f, 1.0f);
    t.vertexUV(0.5f, -0.25f, 0.0f, 1.0f, 1.0f);
    t.vertexUV(0.5f, 0.75f, 0.0f, 1.0f, 0.0f);
    t.vertexUV(-0.5f, 0.75f, 0.0f, 0.0f, 0.0f);
    t.draw(entityAlphatestMaterial);
}
