#pragma once

#include "client/gui/controls/renderers/UICustomRenderer.h"

// A progress or durability bar over the control, from the property bag:
// "#progress_bar_visible", "#progress_bar_total_amount",
// "#progress_bar_current_amount", "is_durability" and "round_value". A total
// of 0 (or below) draws an empty bar.
class ProgressBarRenderer : public UICustomRenderer {
public:
    void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;
};
