#pragma once

#include "client/gui/GuiElementContainer.h"

#include <memory>
#include <string>

class Label;

// A row of an options group that shows a grey, centred text instead of a
// control.
class DisabledOptionsPane : public GuiElementContainer {
public:
    DisabledOptionsPane(KubrinClient& client, const std::string& text);

    void setupPositions() override;

private:
    std::shared_ptr<Label> label;
};
