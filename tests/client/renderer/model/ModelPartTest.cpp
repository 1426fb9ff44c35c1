/*
 * Checks how model boxes are built and how parts place, own and draw them. The box tests compare
 * corners, texture coordinates and normals with hand-worked values; the part tests cover
 * transforms, registration with a Model and move assignment. The drawing tests need the fixture's
 * GL context and materials. They follow a part from its first render, which builds a mesh from its
 * boxes, to the model's onAppSuspended, which drops that mesh so that the next render builds it
 * anew.
 */
#include "client/renderer/model/ModelPart.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/model/Model.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "support/GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Not sorted: va may exceed vb, which is how a vertically flipped face shows up.
struct Rect {
    float ua, va, ub, vb;
};

// The texel rectangle a face's four vertices span, from their (ub, va),
// (ua, va), (ua, vb), (ub, vb) order.
Rect rectOf(const PolygonQuad& face, float w, float h) {
    // Texture coordinates are stored as fractions of the skin, so they are scaled back to texels:
    // 20/64 * 64 = 20. Vertex 3 adds nothing new and is not read.
    return {face.vertices[1].u * w, face.vertices[1].v * h, face.vertices[0].u * w, face.vertices[2].v * h};
}

TEST(ModelBoxTest, FacesTakeTheirSkinRectanglesAndCorners) {
    // An 8 x 12 x 4 body at texel (16, 16) of a 64 x 32 skin.
    const ModelBox box(-4.0f, 0.0f, -2.0f, 8, 12, 4, 0.0f, false, 16, 16, 64, 32);
    // Listed in face index order. With U = V = 16, w = 8, h = 12 and d = 4, the front runs from U
    // + d = 20 to U + d + w = 28, and from V + d = 20 to V + d + h = 32.
    const std::array<Rect, 6> expected = {{
        {28, 20, 32, 32}, // right side: U + d + w .. + d
        {16, 20, 20, 32}, // left side
        {20, 16, 28, 20}, // top
        {28, 20, 36, 16}, // bottom, flipped vertically
        {20, 20, 28, 32}, // front
        {32, 20, 40, 32}, // back
    }};
    for (size_t f = 0; f < 6; ++f) {
        const Rect r = rectOf(box.faces[f], 64.0f, 32.0f);
        EXPECT_FLOAT_EQ(r.ua, expected[f].ua) << f;
        EXPECT_FLOAT_EQ(r.va, expected[f].va) << f;
        EXPECT_FLOAT_EQ(r.ub, expected[f].ub) << f;
        EXPECT_FLOAT_EQ(r.vb, expected[f].vb) << f;
        // Each face's vertices are the corners of its table row.
        EXPECT_FLOAT_EQ(box.faces[f].vertices[1].u * 64.0f, expected[f].ua);
    }
    // Face 0 runs P5, P1, P2, P6: the x1 side.
    for (const ModelVertex& v : box.faces[0].vertices) {
        // The far side is origin plus width: -4 + 8 = 4.
        EXPECT_FLOAT_EQ(v.x, 4.0f);
    }
    EXPECT_FLOAT_EQ(box.faces[0].vertices[0].z, 2.0f);
    EXPECT_FLOAT_EQ(box.faces[0].vertices[1].z, -2.0f);
    // The inflation grows the corners, not the texture.
    const ModelBox grown(-4.0f, 0.0f, -2.0f, 8, 12, 4, 0.5f, false, 16, 16, 64, 32);
    // Each side moves out by 0.5, so -4 becomes -4.5 and the far y of 0 + 12 becomes 12.5.
    EXPECT_FLOAT_EQ(grown.corners[0].x, -4.5f);
    EXPECT_FLOAT_EQ(grown.corners[6].y, 12.5f);
    EXPECT_FLOAT_EQ(rectOf(grown.faces[4], 64.0f, 32.0f).ub, 28.0f);
}

TEST(ModelBoxTest, MirroringSwapsTheXCornersAndReversesEachFace) {
    const ModelBox plain(-1.0f, -2.0f, -2.0f, 4, 12, 4, 0.0f, false, 40, 16, 64, 32);
    const ModelBox mirrored(-1.0f, -2.0f, -2.0f, 4, 12, 4, 0.0f, true, 40, 16, 64, 32);
    // The near corner takes the far x, -1 + 4 = 3, and the far corner takes -1.
    EXPECT_FLOAT_EQ(mirrored.corners[0].x, 3.0f);
    EXPECT_FLOAT_EQ(mirrored.corners[1].x, -1.0f);
    for (size_t f = 0; f < 6; ++f) {
        for (size_t i = 0; i < 4; ++i) {
            // Swapping x alone would turn the winding inside out; reversing the vertex order turns
            // it back. x is left out of the comparison because it is the one coordinate that
            // differs.
            const ModelVertex& m = mirrored.faces[f].vertices[3 - i];
            const ModelVertex& p = plain.faces[f].vertices[i];
            // The same texel rectangle, the vertex order reversed.
            EXPECT_FLOAT_EQ(m.u, p.u) << f << " " << i;
            EXPECT_FLOAT_EQ(m.v, p.v) << f << " " << i;
            EXPECT_FLOAT_EQ(m.y, p.y);
            EXPECT_FLOAT_EQ(m.z, p.z);
        }
    }
}

TEST(ModelBoxTest, NormalsPointOutAndADegenerateFaceHasNone) {
    const ModelBox box(0.0f, 0.0f, 0.0f, 2, 2, 2, 0.0f, false, 0, 0, 64, 32);
    // In face index order. The top face points to -y because y grows downward in model space.
    const std::array<Vec3, 6> outward = {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, -1, 0),
                                         Vec3(0, 1, 0), Vec3(0, 0, -1), Vec3(0, 0, 1)};
    for (size_t f = 0; f < 6; ++f) {
        const Vec3 n = box.faces[f].normal();
        EXPECT_NEAR(n.x, outward[f].x, 1e-6f) << f;
        EXPECT_NEAR(n.y, outward[f].y, 1e-6f) << f;
        EXPECT_NEAR(n.z, outward[f].z, 1e-6f) << f;
    }
    // A flat box (zero depth): its sides collapse to lines.
    const ModelBox flat(0.0f, 0.0f, 0.0f, 2, 2, 0, 0.0f, false, 0, 0, 64, 32);
    // The two edges of a collapsed face have a zero cross product. Dividing by its length would
    // give NaN, which would fail these exact comparisons; the result has to be a plain zero
    // vector.
    const Vec3 side = flat.faces[0].normal();
    EXPECT_EQ(side.x, 0.0f);
    EXPECT_EQ(side.y, 0.0f);
    EXPECT_EQ(side.z, 0.0f);
    EXPECT_NEAR(flat.faces[4].normal().z, -1.0f, 1e-6f);
}

TEST(ModelPartTest, TranslateToUsesASixteenthWhateverTheScale) {
    ModelPart part(0, 0, 64, 32);
    zge::Matrix untouched;
    // With no offset and no rotation the matrix must come out exactly as it went in.
    part.translateTo(untouched);
    EXPECT_EQ(untouched, zge::Matrix());

    part.x = -5.0f;
    part.y = 2.0f;
    part.zRot = 0.5f;
    part.xRot = -1.0f;
    zge::Matrix m;
    part.translateTo(m);
    zge::Matrix expected;
    expected.translate(Vec3(-5.0f * 0.0625f, 2.0f * 0.0625f, 0.0f));
    // Part angles are radians while rotate takes degrees. Both angles are non-zero so that the
    // order counts: translation first, then z, then x.
    expected.rotate(0.5f * 57.295776f, Vec3(0, 0, 1));
    expected.rotate(-1.0f * 57.295776f, Vec3(1, 0, 0));
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(m[c][r], expected[c][r], 1e-6f);
        }
    }
}

TEST(ModelPartTest, ModelListsItsPartsAndMoveAssignmentKeepsTheTargetsFlags) {
    Model model;
    ModelPart a(1, 2, 64, 32);
    a.setModel(&model);
    a.addBox(0, 0, 0, 1, 1, 1, 0.0f);
    a.x = 3.0f;
    a.xRot = 0.25f;
    {
        // The model keeps raw pointers, so a part has to take itself off the list when it is
        // destroyed. The inner scope forces that before the next check.
        ModelPart b(0, 0, 64, 64);
        b.setModel(&model);
        EXPECT_EQ(model.parts.size(), 2u);
    }
    EXPECT_EQ(model.parts, (std::vector<ModelPart*>{&a}));

    ModelPart target(0, 0, 16, 16);
    target.visible = false;
    // Boxes, texture settings, position, angles and the place in the model's list all move over.
    // Visibility stays with the target, and the source is left without boxes and off the list.
    target = std::move(a);
    EXPECT_EQ(target.cubes.size(), 1u);
    EXPECT_EQ(target.texOffsX, 1);
    EXPECT_FLOAT_EQ(target.textureHeight, 32.0f);
    EXPECT_FLOAT_EQ(target.x, 3.0f);
    EXPECT_FLOAT_EQ(target.xRot, 0.25f);
    EXPECT_FALSE(target.visible);
    EXPECT_TRUE(a.cubes.empty());
    EXPECT_EQ(model.parts, (std::vector<ModelPart*>{&target}));
}

// Parts drawn over the headless GL context with the entity materials.
class ModelPartDrawTest : public GuiTestEnvironment {
protected:
    void SetUp() override {
        // The base comes first because it sets up the context the materials are used with;
        // TearDown runs in the opposite order.
        GuiTestEnvironment::SetUp();
        RenderMaterialGroup::common.loadList("materials/common.json");
    }
    void TearDown() override {
        // The group is shared by all tests in the process, so what this fixture loaded is let go
        // here, before the base is torn down.
        RenderMaterialGroup::common.onAppSuspended();
        GuiTestEnvironment::TearDown();
    }
};

TEST_F(ModelPartDrawTest, TheFirstDrawBakesItsScaleUntilTheMeshIsReset) {
    Model model;
    ModelPart part(0, 0, 64, 32);
    part.setModel(&model);
    part.addBox(0.0f, 0.0f, 0.0f, 16, 16, 16, 0.0f);
    part.render(0.0625f);
    ASSERT_TRUE(part.hasMesh());
    // Reads the mesh back on each call, so it reports the current mesh. It starts from 0 and
    // therefore suits only boxes that reach into positive x.
    const auto extent = [&] {
        float most = 0.0f;
        for (const MeshVertex& v : readVertices(part.getMesh())) {
            most = std::max(most, v.x);
        }
        return most;
    };
    // Six faces of four vertices each. The extent is 16 * 0.0625 = 1.
    EXPECT_EQ(part.getMesh().getVertexCount(), 24u);
    EXPECT_FLOAT_EQ(extent(), 1.0f);
    // The mesh already exists, so the new scale has no effect on its vertices.
    part.render(1.0f);
    EXPECT_FLOAT_EQ(extent(), 1.0f);
    // A box added later waits for the reset.
    part.addBox(0.0f, 0.0f, 0.0f, 1, 1, 1, 0.0f);
    part.render(1.0f);
    EXPECT_EQ(part.getMesh().getVertexCount(), 24u);
    // The reset goes through the model, which reaches the part only because setModel put it on the
    // list.
    model.onAppSuspended();
    EXPECT_FALSE(part.hasMesh());
    part.render(1.0f);
    // Two boxes of 24 vertices, now baked at scale 1, so the larger one reaches x = 16.
    EXPECT_EQ(part.getMesh().getVertexCount(), 48u);
    EXPECT_FLOAT_EQ(extent(), 16.0f);
}

TEST_F(ModelPartDrawTest, HiddenPartsHideTheirSubtreeAndEmptyPartsStillCarryChildren) {
    Model model;
    ModelPart parent(0, 0, 64, 32);
    ModelPart child(0, 0, 64, 32);
    for (ModelPart* p : {&parent, &child}) {
        p->setModel(&model);
    }
    child.addBox(0, 0, 0, 2, 2, 2, 0.0f);
    parent.children.push_back(&child);
    parent.x = 4.0f;

    // The context's counter keeps running, so only differences from this value mean anything.
    const uint64_t before = context->getDrawCount();
    parent.render(0.0625f);
    EXPECT_FALSE(parent.hasMesh()); // no boxes: nothing of its own
    // The single draw is the child's.
    EXPECT_EQ(context->getDrawCount(), before + 1);
    // Whatever the parent and child pushed has been popped again; a leftover matrix would displace
    // later draws.
    EXPECT_EQ(zge::worldMatrixStack.size(), 1u);

    parent.visible = false;
    parent.render(0.0625f);
    // Made visible again so that neverRender is tested alone.
    parent.visible = true;
    parent.neverRender = true;
    parent.render(0.0625f);
    EXPECT_EQ(context->getDrawCount(), before + 1);
}

} // namespace
