/*
 * Builds a thin textured slab for each painting motive and draws it at the entity's place. cells
 * cuts the motive into squares, buildMesh gives each square six faces, and render keeps the result
 * by motive pointer, so paintings with the same motive share one mesh. Sizes stay in texels until
 * render scales them by a sixteenth. Suspension drops the meshes, and the next draw of a motive
 * builds its mesh again.
 */
#include "client/renderer/entity/PaintingRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/VehiclePose.h"
#include "world/entity/item/Painting.h"
#include "world/entity/item/PaintingMotive.h"

#include <array>

namespace {

struct Corner {
    float x, y, z, u, v;
};

// Four corners with the face's normal, wound counter-clockwise seen from
// the side the normal points to.
void _face(Tessellator& t, std::array<Corner, 4> c, const Vec3& n) {
    const Vec3 a(c[1].x - c[0].x, c[1].y - c[0].y, c[1].z - c[0].z);
    const Vec3 b(c[2].x - c[0].x, c[2].y - c[0].y, c[2].z - c[0].z);
    // The cross product of two edges shows which way the corners wind. If it points against the
    // normal, swapping the second and fourth corners reverses the order; each corner carries its
    // own texture coordinates, so the picture stays put.
    const Vec3 cross(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    if (cross.x * n.x + cross.y * n.y + cross.z * n.z < 0.0f) {
        std::swap(c[1], c[3]);
    }
    t.normal(n.x, n.y, n.z);
    for (const Corner& k : c) {
        t.vertexUV(k.x, k.y, k.z, k.u, k.v);
    }
}

} // namespace

PaintingRenderer::PaintingRenderer() {
    meshes.reserve(kBuckets);
}

std::vector<PaintingRenderer::Cell> PaintingRenderer::cells(const PaintingMotive& motive) {
    const int32_t w = motive.width;
    const int32_t h = motive.height;
    std::vector<Cell> out;
    // Whole cells only: the division drops a remainder below 16.
    for (int32_t i = 0; i < w / 16; ++i) {
        for (int32_t j = 0; j < h / 16; ++j) {
            const auto x0 = static_cast<float>(-w / 2 + i * 16);
            const auto y0 = static_cast<float>(-h / 2 + j * 16);
            // u runs against x because the front faces -z, where a viewer has +x on the left. For
            // a 32 wide motive at u = 0, the first column spans x -16 to 0 and takes texels 16 to
            // 32.
            const auto u = static_cast<float>(motive.u + w - i * 16);
            // Row 0 is the lowest, so it takes the bottom of the picture, where v is largest.
            const auto v = static_cast<float>(motive.v + h - j * 16);
            out.push_back({x0, x0 + 16.0f, y0, y0 + 16.0f, (u - 16.0f) / 256.0f, u / 256.0f,
                           (v - 16.0f) / 256.0f, v / 256.0f});
        }
    }
    return out;
}

zge::Mesh PaintingRenderer::buildMesh(const PaintingMotive& motive) {
    const std::vector<Cell> all = cells(motive);
    Tessellator& t = Tessellator::instance;
    // Six faces of four corners make 24 vertices a cell.
    t.begin(zge::PrimitiveMode::QuadList, static_cast<int>(all.size() * 24));
    // The slab is one texel thick, centred on z = 0.
    const float f = -0.5f;
    const float b = 0.5f;
    const float bu0 = 0.75f, bu1 = 0.8125f, bv0 = 0.0f, bv1 = 0.0625f;
    // Half a texel of a 256 texel sheet, so the top and bottom faces sample the middle of one row;
    // sideU does the same for a column, at texel 192.5.
    const float edgeV = 0.001953125f;
    const float sideU = 0.751953125f;
    for (const Cell& c : all) {
        const float x0 = c.x0, x1 = c.x1, y0 = c.y0, y1 = c.y1;
        _face(t,
              {{{x1, y0, f, c.u0, c.v1},
                {x0, y0, f, c.u1, c.v1},
                {x0, y1, f, c.u1, c.v0},
                {x1, y1, f, c.u0, c.v0}}},
              Vec3(0.0f, 0.0f, -1.0f));
        _face(t,
              {{{x1, y1, b, bu0, bv0}, {x0, y1, b, bu1, bv0}, {x0, y0, b, bu1, bv1}, {x1, y0, b, bu0, bv1}}},
              Vec3(0.0f, 0.0f, 1.0f));
        _face(t,
              {{{x1, y1, f, bu0, edgeV},
                {x0, y1, f, bu1, edgeV},
                {x0, y1, b, bu1, edgeV},
                {x1, y1, b, bu0, edgeV}}},
              Vec3(0.0f, 1.0f, 0.0f));
        _face(t,
              {{{x1, y0, b, bu0, edgeV},
                {x0, y0, b, bu1, edgeV},
                {x0, y0, f, bu1, edgeV},
                {x1, y0, f, bu0, edgeV}}},
              Vec3(0.0f, -1.0f, 0.0f));
        _face(t,
              {{{x1, y1, b, sideU, bv0},
                {x1, y0, b, sideU, bv1},
                {x1, y0, f, sideU, bv1},
                {x1, y1, f, sideU, bv0}}},
              Vec3(1.0f, 0.0f, 0.0f));
        _face(t,
              {{{x0, y1, f, sideU, bv0},
                {x0, y0, f, sideU, bv1},
                {x0, y0, b, sideU, bv1},
                {x0, y1, b, sideU, bv0}}},
              Vec3(-1.0f, 0.0f, 0.0f));
    }
    return t.end();
}

void PaintingRenderer::onAppSuspended() {
    // The swap hands the old table to the local, which destroys its meshes on return, and leaves
    // the member with its buckets reserved again.
    std::unordered_map<const PaintingMotive*, zge::Mesh> empty;
    empty.reserve(kBuckets);
    meshes.swap(empty);
}

void PaintingRenderer::render(Entity& entity, const Vec3& position, float yaw, float) {
    if (entity.getEntityTypeId() != Painting::kType) {
        return;
    }
    const PaintingMotive* motive = static_cast<Painting&>(entity).motive;
    if (motive == nullptr) {
        return;
    }
    // A motive seen for the first time gets an empty mesh here, which the next test fills.
    zge::Mesh& mesh = meshes[motive];
    if (mesh.isEmpty()) {
        mesh = buildMesh(*motive);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    world->rotate(yaw, Vec3(0.0f, 1.0f, 0.0f));
    VehiclePose::bindTexture("art/paintings.png", 0);
    setupShaderParameters(entity, Color::TRANSPARENT, entity.tint, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f),
                          Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), 1.0f);
    // Applied last, so the position above stays in world units while the mesh shrinks from texels
    // to blocks.
    world->scale(Vec3(0.0625f, 0.0625f, 0.0625f));
    mesh.render(entityMaterial.get());
}
