#include "client/gui/controls/renderers/BackgroundRenderer.h"

#include "client/KubrinClient.h"
#include "client/gui/ScreenRenderer.h"

void BackgroundRenderer::render(KubrinClient& client, const std::shared_ptr<UIControl>&) {
    // The screen's size in pixels, as the renderer has always filled it.
    ScreenRenderer::singleton().fill(0.0f, 0.0f, static_cast<float>(client.getWidth()),
                                     static_cast<float>(client.getHeight()),
                                     Color(0.0f, 0.0f, 0.0f, 127.0f / 255.0f));
}
