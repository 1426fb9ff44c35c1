/*
 * Forwards update and draw calls to a shared renderer together with the owning control, which
 * stays locked, and so alive, for the length of the call.
 */
#include "client/gui/controls/CustomRenderComponent.h"

#include "client/gui/controls/UIControl.h"
#include "client/gui/controls/renderers/UICustomRenderer.h"

// A null value is allowed and switches the drawing off.
void CustomRenderComponent::setRenderer(std::shared_ptr<UICustomRenderer> value) {
    renderer = std::move(value);
}

bool CustomRenderComponent::update(KubrinClient& client) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (renderer == nullptr || owner == nullptr) {
        return true;
    }
    return renderer->update(client, owner);
}

void CustomRenderComponent::render(KubrinClient& client) {
    const std::shared_ptr<UIControl> owner = lockOwner();
    if (renderer == nullptr || owner == nullptr) {
        return;
    }
    renderer->render(client, owner);
}
