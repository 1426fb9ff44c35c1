#pragma once

#include "client/gui/GuiElementContainer.h"

#include <cstdint>
#include <memory>
#include <string>

class Label;

// A small busy indicator: four marks of which one, moving every 6 ticks, is
// large ("O o o o", "o O o o", ...).
class ProgressBar : public GuiElementContainer {
public:
    ProgressBar(KubrinClient& client, const Color& color);

    void tick(KubrinClient& client) override;

    std::string getText() const;

private:
    void _buildText();

    std::shared_ptr<Label> label;
    uint64_t ticks = 0;
    uint64_t phase = 0;
};
