#pragma once

#include "Renderer/Matrix.h"
#include "Renderer/Mesh.h"
#include "client/renderer/model/ModelBox.h"

#include <memory>
#include <vector>

class MaterialPtr;
class Model;

// One posable node of a box model: a pivot, three angles in radians, the
// boxes it owns (compiled into one mesh at the first draw, with that draw's
// scale) and child parts drawn inside its transform. A hidden part draws
// neither itself nor its children. Parts register with their model, which
// resets their meshes on suspension and deletes the parts still listed when
// it goes; a part destroyed first leaves the list. Frame thread only.
class ModelPart {
public:
    ModelPart(int texOffsX, int texOffsY, int textureWidth, int textureHeight);
    ~ModelPart();
    ModelPart(const ModelPart&) = delete;
    ModelPart& operator=(const ModelPart&) = delete;
    // Clears this part, then takes the source's texture offset and size,
    // mirror flag, boxes, mesh, material, owner and pose; the source is
    // cleared. visible, neverRender and children stay this part's.
    ModelPart& operator=(ModelPart&& other) noexcept;

    // Leaves the previous owner's list (first occurrence) and joins the new
    // one's (null: none).
    void setModel(Model* newModel);
    // A box from the current texture offset and mirror flag; the mesh is
    // not touched.
    void addBox(float x, float y, float z, int w, int h, int d, float inflate);
    // The part and its children in the world matrix stack.
    void render(float scale);
    // The mesh alone, compiled first when it is not valid.
    void draw(float scale);
    void compile(float scale);
    // Multiplies m by the part's transform at a fixed 1/16 scale.
    void translateTo(zge::Matrix& m) const;
    // No mirror, no boxes, no owner, no mesh.
    void clear();

    bool hasMesh() const;
    const zge::Mesh& getMesh() const { return mesh; }
    void resetMesh() { mesh.reset(); }

    float x = 0.0f, y = 0.0f, z = 0.0f;
    float xRot = 0.0f, yRot = 0.0f, zRot = 0.0f;
    bool mirror = false;
    bool visible = true;
    std::vector<std::unique_ptr<ModelBox>> cubes;
    // Not owned.
    std::vector<ModelPart*> children;
    float textureWidth;
    float textureHeight;
    // One of the owner's materials; null: the owner's active material.
    MaterialPtr* material = nullptr;
    int texOffsX;
    int texOffsY;
    bool neverRender = false;

private:
    bool _posed() const;
    void _applyTransform(zge::Matrix& m, float scale) const;

    zge::Mesh mesh;
    Model* model = nullptr;
};
