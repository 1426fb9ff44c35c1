/*
 * Forwards the generic screen calls to the view's own operations. Both init and setSize end in
 * open, so open runs again on a resize.
 */
#include "client/gui/screens/ScreenViewAdapter.h"

#include "client/GuiScale.h"

void ScreenViewAdapter::init(KubrinClient&, int32_t width, int32_t height) {
    open(static_cast<float>(width), static_cast<float>(height));
}

void ScreenViewAdapter::setSize(int32_t width, int32_t height) {
    open(static_cast<float>(width), static_cast<float>(height));
}

void ScreenViewAdapter::render(UIRenderContext& context, int32_t, int32_t, float) {
    render(context);
}

void ScreenViewAdapter::handleButtonPress(KubrinClient&, uint16_t buttonId) {
    handleButton(buttonId, true);
}

void ScreenViewAdapter::handleButtonRelease(KubrinClient&, uint16_t buttonId) {
    handleButton(buttonId, false);
}

// Converts to float before scaling, which keeps fractions: at an inverse scale of 0.25, pixel 201
// becomes 50.25.
void ScreenViewAdapter::handlePointerLocation(int16_t x, int16_t y) {
    handlePointer(static_cast<float>(x) * invGuiScale, static_cast<float>(y) * invGuiScale);
}
