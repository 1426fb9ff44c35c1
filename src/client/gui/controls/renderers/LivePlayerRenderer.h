#pragma once

#include "client/gui/controls/renderers/UICustomRenderer.h"

// The local player drawn in the control, turned to look at the mouse
// pointer. Outside a game (no local player) it draws nothing.
class LivePlayerRenderer : public UICustomRenderer {
public:
    void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;
};
