#include "client/gui/controls/renderers/MenuBackgroundRenderer.h"

#include "Core/Math/SineTable.h"
#include "Renderer/MatrixStack.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/ScreenRenderer.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"

float MenuBackgroundRenderer::clock = 0.0f;

MenuBackgroundRenderer::MenuBackgroundRenderer() : cubemap(RenderMaterialGroup::common, "ui_cubemap") {}

void MenuBackgroundRenderer::render(KubrinClient& client, const std::shared_ptr<UIControl>&) {
    static const char* const kFaces[6] = {
        "gui/background/panorama_0.png", "gui/background/panorama_1.png", "gui/background/panorama_2.png",
        "gui/background/panorama_3.png", "gui/background/panorama_4.png", "gui/background/panorama_5.png",
    };
    clock += static_cast<float>(client.getFrameDuration() * 30.0);
    {
        zge::MatrixStack::Ref projection = zge::projectionMatrixStack.push();
        *projection = zge::Matrix::perspective(120.0f, 1.0f, 0.05f, 10.0f);
        zge::MatrixStack::Ref view = zge::viewMatrixStack.pushIdentity();
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        world->rotate(180.0f, Vec3(1.0f, 0.0f, 0.0f));
        world->rotate(SineTable::instance().sin(clock * 0.0025f) * 25.0f + 20.0f, Vec3(1.0f, 0.0f, 0.0f));
        world->rotate(clock * -0.1f, Vec3(0.0f, 1.0f, 0.0f));
        Tessellator& t = Tessellator::instance;
        for (int face = 0; face < 6; ++face) {
            t.begin(zge::PrimitiveMode::QuadList, 4);
            zge::MatrixStack::Ref side = zge::worldMatrixStack.push();
            switch (face) {
            case 1: side->rotate(90.0f, Vec3(0.0f, 1.0f, 0.0f)); break;
            case 2: side->rotate(180.0f, Vec3(0.0f, 1.0f, 0.0f)); break;
            case 3: side->rotate(-90.0f, Vec3(0.0f, 1.0f, 0.0f)); break;
            case 4: side->rotate(90.0f, Vec3(1.0f, 0.0f, 0.0f)); break;
            case 5: side->rotate(-90.0f, Vec3(1.0f, 0.0f, 0.0f)); break;
            default: break;
            }
            client.getTextures()->bindTexture(kFaces[face], 0);
            t.vertexUV(-1.0f, -1.0f, 1.0f, 0.0f, 0.0f);
            t.vertexUV(-1.0f, 1.0f, 1.0f, 0.0f, 1.0f);
            t.vertexUV(1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
            t.vertexUV(1.0f, -1.0f, 1.0f, 1.0f, 0.0f);
            t.draw(cubemap);
        }
    }
    const float width =
        static_cast<float>(static_cast<int32_t>(static_cast<float>(client.getWidth()) / guiScale));
    const float height =
        static_cast<float>(static_cast<int32_t>(static_cast<float>(client.getHeight()) / guiScale));
    ScreenRenderer::singleton().fillGradient(0.0f, 0.0f, width, height, Color(1.0f, 1.0f, 1.0f, 0.35f),
                                             Color(0.0f, 0.0f, 0.0f, 0.35f));
}
