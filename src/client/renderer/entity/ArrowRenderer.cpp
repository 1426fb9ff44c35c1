/*
 * Builds the arrow mesh on the first draw, and again after suspension has emptied it, then places
 * it through a pushed world matrix. The matrix calls reach the vertices in reverse order: the mesh
 * is shifted and shrunk first, then rolled, shaken, turned and finally moved to its position.
 */
#include "client/renderer/entity/ArrowRenderer.h"

#include "Core/Math/SineTable.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/VehiclePose.h"
#include "world/entity/projectile/Arrow.h"

// The model is 16 units long on x and 4 wide; the scale in render makes that 0.9 by 0.225.
zge::Mesh ArrowRenderer::buildMesh() {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 12);
    const float tail0 = 0.15625f;
    const float tail1 = 0.3125f;
    t.normal(1.0f, 0.0f, 0.0f);
    t.vertexUV(-7.0f, 2.0f, -2.0f, 0.0f, tail0);
    t.vertexUV(-7.0f, 2.0f, 2.0f, 0.15625f, tail0);
    t.vertexUV(-7.0f, -2.0f, 2.0f, 0.15625f, tail1);
    t.vertexUV(-7.0f, -2.0f, -2.0f, 0.0f, tail1);
    t.normal(0.0f, 0.0f, 1.0f);
    t.vertexUV(-8.0f, -2.0f, 0.0f, 0.0f, 0.15625f);
    t.vertexUV(8.0f, -2.0f, 0.0f, 0.5f, 0.15625f);
    t.vertexUV(8.0f, 2.0f, 0.0f, 0.5f, 0.0f);
    t.vertexUV(-8.0f, 2.0f, 0.0f, 0.0f, 0.0f);
    t.normal(0.0f, 1.0f, 0.0f);
    t.vertexUV(-8.0f, 0.0f, 2.0f, 0.0f, 0.15625f);
    t.vertexUV(8.0f, 0.0f, 2.0f, 0.5f, 0.15625f);
    t.vertexUV(8.0f, 0.0f, -2.0f, 0.5f, 0.0f);
    t.vertexUV(-8.0f, 0.0f, -2.0f, 0.0f, 0.0f);
    return t.end();
}

void ArrowRenderer::render(Entity& entity, const Vec3& position, float, float partialTicks) {
    if (mesh.isEmpty()) {
        mesh = buildMesh();
    }
    VehiclePose::bindTexture("item/arrows.png", 0);
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    const Vec2 r = entity.getInterpolatedRotation(partialTicks);
    // The model's length lies along x, hence the 90 degree correction to the yaw.
    world->rotate(r.y - 90.0f, Vec3(0.0f, 1.0f, 0.0f));
    world->rotate(r.x, Vec3(0.0f, 0.0f, 1.0f));
    // The type is checked before the cast because shake belongs to Arrow.
    if (entity.getEntityTypeId() == Arrow::kType) {
        // Fades within the tick: shake 7 at partial tick 0.5 gives 6.5, which also bounds the
        // swing in degrees.
        const float k = static_cast<float>(static_cast<Arrow&>(entity).shake) - partialTicks;
        if (k > 0.0f) {
            world->rotate(-SineTable::instance().sin(k * 3.0f) * k, Vec3(0.0f, 0.0f, 1.0f));
        }
    }
    // Rolls the crossed quads about the shaft into an X.
    world->rotate(45.0f, Vec3(1.0f, 0.0f, 0.0f));
    world->scale(Vec3(0.05625f, 0.05625f, 0.05625f));
    world->translate(Vec3(-4.0f, 0.0f, 0.0f));
    setupShaderParameters(entity, Color::TRANSPARENT, entity.tint, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f),
                          Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), 1.0f);
    mesh.render(entityAlphatestMaterial.get());
}
