/*
 * Draws the six quads of a cube around the viewer under its own projection, view and world
 * transforms. All faces share one quad at z 1; a turn pushed for each face carries it to its side
 * before that face's image is bound and drawn.
 */
#include "client/gui/PanoramaCube.h"

#include "Core/Math/SineTable.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/texture/TextureManager.h"

void drawPanoramaCube(TextureManager& textures, const MaterialPtr& material, float angle) {
    static const char* const kFaces[6] = {
        "gui/background/panorama_0.png", "gui/background/panorama_1.png", "gui/background/panorama_2.png",
        "gui/background/panorama_3.png", "gui/background/panorama_4.png", "gui/background/panorama_5.png",
    };
    zge::MatrixStack::Ref projection = zge::projectionMatrixStack.push();
    *projection = zge::Matrix::perspective(120.0f, 1.0f, 0.05f, 10.0f);
    zge::MatrixStack::Ref view = zge::viewMatrixStack.pushIdentity();
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // Brings the z 1 quad to z -1, in front of the viewer, and turns y over, so the y -1 edge
    // carrying v 0 ends up on top.
    world->rotate(180.0f, Vec3(1.0f, 0.0f, 0.0f));
    // The sine lies between -1 and 1, so the tilt swings between -5 and 45 degrees.
    world->rotate(SineTable::instance().sin(angle * 0.0025f) * 25.0f + 20.0f, Vec3(1.0f, 0.0f, 0.0f));
    // A full turn takes 3600 units of angle.
    world->rotate(angle * -0.1f, Vec3(0.0f, 1.0f, 0.0f));
    Tessellator& t = Tessellator::instance;
    for (int face = 0; face < 6; ++face) {
        // Starts from the shared cube turn and is dropped after each pass, so face turns don't add
        // up.
        zge::MatrixStack::Ref side = zge::worldMatrixStack.push();
        switch (face) {
        case 1: side->rotate(90.0f, Vec3(0.0f, 1.0f, 0.0f)); break;
        case 2: side->rotate(180.0f, Vec3(0.0f, 1.0f, 0.0f)); break;
        case 3: side->rotate(-90.0f, Vec3(0.0f, 1.0f, 0.0f)); break;
        case 4: side->rotate(90.0f, Vec3(1.0f, 0.0f, 0.0f)); break;
        case 5: side->rotate(-90.0f, Vec3(1.0f, 0.0f, 0.0f)); break;
        default: break;
        }
        textures.bindTexture(kFaces[face], 0);
        t.begin(zge::PrimitiveMode::QuadList, 4);
        t.vertexUV(-1.0f, -1.0f, 1.0f, 0.0f, 0.0f);
        t.vertexUV(-1.0f, 1.0f, 1.0f, 0.0f, 1.0f);
        t.vertexUV(1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        t.vertexUV(1.0f, -1.0f, 1.0f, 1.0f, 0.0f);
        t.draw(material);
    }
}
