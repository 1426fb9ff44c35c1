/*
 * Advances the shared clock, draws the panorama from it and covers it with the gradient; each
 * render call moves the clock, whichever instance makes it.
 */
#include "client/gui/controls/renderers/MenuBackgroundRenderer.h"

#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/PanoramaCube.h"
#include "client/gui/ScreenRenderer.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"

float MenuBackgroundRenderer::clock = 0.0f;

MenuBackgroundRenderer::MenuBackgroundRenderer() : cubemap(RenderMaterialGroup::common, "ui_cubemap") {}

void MenuBackgroundRenderer::render(KubrinClient& client, const std::shared_ptr<UIControl>&) {
    // Scaling by the frame's duration keeps the speed independent of the frame rate.
    clock += static_cast<float>(client.getFrameDuration() * 30.0);
    drawPanoramaCube(*client.getTextures(), cubemap, clock);
    // Whole GUI units: 1366 pixels at a scale of 4 give 341.
    const float width =
        static_cast<float>(static_cast<int32_t>(static_cast<float>(client.getWidth()) / guiScale));
    const float height =
        static_cast<float>(static_cast<int32_t>(static_cast<float>(client.getHeight()) / guiScale));
    ScreenRenderer::singleton().fillGradient(0.0f, 0.0f, width, height, Color(1.0f, 1.0f, 1.0f, 0.35f),
                                             Color(0.0f, 0.0f, 0.0f, 0.35f));
}
