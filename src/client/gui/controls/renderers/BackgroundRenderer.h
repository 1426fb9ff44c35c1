#pragma once

#include "client/gui/controls/renderers/UICustomRenderer.h"

// Dims whatever lies behind the screen: a translucent black over the whole
// screen.
class BackgroundRenderer : public UICustomRenderer {
public:
    void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;
};
