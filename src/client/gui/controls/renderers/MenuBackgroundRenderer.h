#pragma once

#include "client/gui/controls/renderers/UICustomRenderer.h"
#include "client/renderer/renderer/MaterialPtr.h"

// The menu panorama: the six faces of "gui/background/panorama_N.png" on a
// cube seen from inside, slowly turning and swaying, under a faint
// white-to-black gradient. One clock is shared by every instance and never
// reset, so a new menu screen continues the turn where the last one stood.
class MenuBackgroundRenderer : public UICustomRenderer {
public:
    MenuBackgroundRenderer();

    void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;

    static float getClock() { return clock; }

private:
    static float clock;
    MaterialPtr cubemap;
};
