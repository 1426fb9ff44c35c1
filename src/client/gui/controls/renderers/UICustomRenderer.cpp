/*
 * Defaults for simple renderers: redraw every frame, with no texture or material named.
 */
#include "client/gui/controls/renderers/UICustomRenderer.h"

bool UICustomRenderer::update(KubrinClient&, const std::shared_ptr<UIControl>&) {
    return true;
}

std::string UICustomRenderer::getTextureName(int) const {
    return {};
}

std::string UICustomRenderer::getMaterialName() const {
    return {};
}
