#pragma once

#include "client/gui/controls/renderers/UICustomRenderer.h"

#include <string>

// A name plate centred on the control: the translated "#playername" of the
// property bag in white on a faint dark box.
class NameTagRenderer : public UICustomRenderer {
public:
    void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;

    const std::string& getText() const { return text; }

private:
    std::string text = "#playername";
};
