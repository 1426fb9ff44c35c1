/*
 * Keeps one mesh of the fishing hook and draws it at each hook's position. render builds the mesh
 * when it is empty, which is the case at first use and again after onAppSuspended has reset it.
 * The nine quads share one texture cut into eight columns of 0.125, and each quad uses its
 * column's full height.
 */
#include "client/renderer/entity/FishHookRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/VehiclePose.h"
#include "world/entity/Entity.h"

#include <array>

namespace {

// Corners go round the quad, starting at the image's lower left: the first two take v = 1, the
// last two v = 0, and u0 belongs to the first and last. Another order would turn or mirror the
// image, or flip the side the quad faces.
void _quad(Tessellator& t, const std::array<Vec3, 4>& corners, float u0, float u1, const Vec3& normal) {
    t.normal(normal.x, normal.y, normal.z);
    t.vertexUV(corners[0].x, corners[0].y, corners[0].z, u0, 1.0f);
    t.vertexUV(corners[1].x, corners[1].y, corners[1].z, u1, 1.0f);
    t.vertexUV(corners[2].x, corners[2].y, corners[2].z, u1, 0.0f);
    t.vertexUV(corners[3].x, corners[3].y, corners[3].z, u0, 0.0f);
}

} // namespace

zge::Mesh FishHookRenderer::buildMesh() {
    Tessellator& t = Tessellator::instance;
    // Nine quads of four vertices: six for the cube, one for the hook and two for the eye.
    t.begin(zge::PrimitiveMode::QuadList, 36);
    // Half the cube's edge, so the float spans 0.2 around the entity's position.
    const float e = 0.1f;
    // The float: one texture column of 0.125 per face, each face seen from
    // outside counter-clockwise.
    _quad(t, {Vec3(-e, -e, e), Vec3(-e, -e, -e), Vec3(e, -e, -e), Vec3(e, -e, e)}, 0.0f, 0.125f,
          Vec3(0.0f, -1.0f, 0.0f));
    _quad(t, {Vec3(-e, e, -e), Vec3(-e, e, e), Vec3(e, e, e), Vec3(e, e, -e)}, 0.125f, 0.25f,
          Vec3(0.0f, 1.0f, 0.0f));
    _quad(t, {Vec3(e, -e, -e), Vec3(-e, -e, -e), Vec3(-e, e, -e), Vec3(e, e, -e)}, 0.25f, 0.375f,
          Vec3(0.0f, 0.0f, -1.0f));
    _quad(t, {Vec3(-e, -e, e), Vec3(e, -e, e), Vec3(e, e, e), Vec3(-e, e, e)}, 0.375f, 0.5f,
          Vec3(0.0f, 0.0f, 1.0f));
    _quad(t, {Vec3(-e, -e, -e), Vec3(-e, -e, e), Vec3(-e, e, e), Vec3(-e, e, -e)}, 0.5f, 0.625f,
          Vec3(-1.0f, 0.0f, 0.0f));
    _quad(t, {Vec3(e, -e, e), Vec3(e, -e, -e), Vec3(e, e, -e), Vec3(e, e, e)}, 0.625f, 0.75f,
          Vec3(1.0f, 0.0f, 0.0f));
    // The hook below the float and the two crossed quads of the eye above.
    _quad(t,
          {Vec3(-0.16666667f, -0.3f, 0.0f), Vec3(0.033333335f, -0.3f, 0.0f), Vec3(0.033333335f, -0.1f, 0.0f),
           Vec3(-0.16666667f, -0.1f, 0.0f)},
          0.75f, 0.875f, Vec3(0.0f, 0.0f, 1.0f));
    // Both eye quads show the last texture column. They stand at right angles, so when one is seen
    // edge-on the other still shows.
    _quad(t,
          {Vec3(-0.1f, 0.1f, 0.0f), Vec3(0.1f, 0.1f, 0.0f), Vec3(0.1f, 0.3f, 0.0f), Vec3(-0.1f, 0.3f, 0.0f)},
          0.875f, 1.0f, Vec3(0.0f, 0.0f, 1.0f));
    _quad(t,
          {Vec3(0.0f, 0.1f, -0.1f), Vec3(0.0f, 0.1f, 0.1f), Vec3(0.0f, 0.3f, 0.1f), Vec3(0.0f, 0.3f, -0.1f)},
          0.875f, 1.0f, Vec3(1.0f, 0.0f, 0.0f));
    return t.end();
}

void FishHookRenderer::render(Entity& entity, const Vec3& position, float, float) {
    // Building here rather than in a constructor lets the mesh come back by itself after a reset.
    if (mesh.isEmpty()) {
        mesh = buildMesh();
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    VehiclePose::bindTexture("entity/fishhook.png", 0);
    // The overlay is passed outright, so getOverlayColor is skipped and a hook shows no fire
    // colour; its tint and the light still apply.
    setupShaderParameters(entity, Color::TRANSPARENT, entity.tint, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f),
                          Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), 1.0f);
    mesh.render(entityAlphatestMaterial.get());
}
