/*
 * Stores boxes, compiles them into a mesh on demand and draws them under a pose. render applies
 * the pose and recurses into the children, draw compiles if needed and picks the material, and
 * compile sends the boxes through the shared Tessellator. setModel keeps the part and its model's
 * list in step; clear, and through it the destructor, uses it so that a destroyed part does not
 * stay listed.
 */
#include "client/renderer/model/ModelPart.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/model/Model.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <algorithm>

namespace {

constexpr float kRadiansToDegrees = 57.295776f;

} // namespace

ModelPart::ModelPart(int texOffsX, int texOffsY, int textureWidth, int textureHeight)
    : textureWidth(static_cast<float>(textureWidth)), textureHeight(static_cast<float>(textureHeight)),
      texOffsX(texOffsX), texOffsY(texOffsY) {}

ModelPart::~ModelPart() {
    clear();
}

ModelPart& ModelPart::operator=(ModelPart&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    clear();
    texOffsX = other.texOffsX;
    texOffsY = other.texOffsY;
    textureWidth = other.textureWidth;
    textureHeight = other.textureHeight;
    mirror = other.mirror;
    cubes = std::move(other.cubes);
    mesh = std::move(other.mesh);
    material = other.material;
    // The list stores addresses, so this part registers itself; other.clear() below takes the
    // source out.
    setModel(other.model);
    x = other.x;
    y = other.y;
    z = other.z;
    xRot = other.xRot;
    yRot = other.yRot;
    zRot = other.zRot;
    other.clear();
    return *this;
}

void ModelPart::setModel(Model* newModel) {
    if (model != nullptr) {
        std::vector<ModelPart*>& list = model->parts;
        const auto found = std::find(list.begin(), list.end(), this);
        if (found != list.end()) {
            list.erase(found);
        }
    }
    if (newModel != nullptr) {
        newModel->parts.push_back(this);
    }
    model = newModel;
}

// Boxes added after the first draw show only once the mesh has been reset.
void ModelPart::addBox(float bx, float by, float bz, int w, int h, int d, float inflate) {
    cubes.push_back(std::make_unique<ModelBox>(bx, by, bz, w, h, d, inflate, mirror, texOffsX, texOffsY,
                                               static_cast<int>(textureWidth),
                                               static_cast<int>(textureHeight)));
}

bool ModelPart::hasMesh() const {
    return !mesh.isEmpty() && mesh.getVertexFormat().fieldMask != 0;
}

void ModelPart::compile(float scale) {
    Tessellator& t = Tessellator::instance;
    // Six faces of four vertices make 24 per box.
    t.begin(zge::PrimitiveMode::QuadList, static_cast<int>(cubes.size() * 24));
    for (const std::unique_ptr<ModelBox>& box : cubes) {
        for (const PolygonQuad& face : box->faces) {
            face.render(t, scale);
        }
    }
    mesh = t.end();
}

void ModelPart::draw(float scale) {
    // The scale is baked into the mesh here, while the pivot uses the scale of each call, so a
    // different scale needs resetMesh first.
    if (!hasMesh()) {
        compile(scale);
    }
    const MaterialPtr* use = material;
    if (use == nullptr && model != nullptr) {
        use = model->activeMaterial;
    }
    // A part with neither its own material nor an owner draws nothing.
    if (use != nullptr && hasMesh()) {
        mesh.render(use->get());
    }
}

bool ModelPart::_posed() const {
    return xRot != 0.0f || yRot != 0.0f || zRot != 0.0f || x != 0.0f || y != 0.0f || z != 0.0f;
}

void ModelPart::_applyTransform(zge::Matrix& m, float scale) const {
    // Vertices turn about x, then y, then z, and move to the pivot last, the reverse of the calls.
    // The angles are stored in radians, but rotate is given degrees.
    m.translate(Vec3(x * scale, y * scale, z * scale));
    if (zRot != 0.0f) {
        m.rotate(zRot * kRadiansToDegrees, Vec3(0.0f, 0.0f, 1.0f));
    }
    if (yRot != 0.0f) {
        m.rotate(yRot * kRadiansToDegrees, Vec3(0.0f, 1.0f, 0.0f));
    }
    if (xRot != 0.0f) {
        m.rotate(xRot * kRadiansToDegrees, Vec3(1.0f, 0.0f, 0.0f));
    }
}

void ModelPart::render(float scale) {
    if (neverRender || !visible) {
        return;
    }
    // With no pivot offset or rotation the transform would change nothing, so the matrix push is
    // saved.
    if (!_posed()) {
        draw(scale);
        for (ModelPart* child : children) {
            child->render(scale);
        }
        return;
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    _applyTransform(*world, scale);
    draw(scale);
    for (ModelPart* child : children) {
        child->render(scale);
    }
}

void ModelPart::translateTo(zge::Matrix& m) const {
    if (_posed()) {
        _applyTransform(m, 0.0625f);
    }
}

void ModelPart::clear() {
    // Pose, texture offset, material and children survive a clear.
    mirror = false;
    cubes.clear();
    setModel(nullptr);
    mesh.reset();
}
