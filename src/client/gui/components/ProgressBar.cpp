#include "client/gui/components/ProgressBar.h"

#include "client/gui/components/Label.h"

ProgressBar::ProgressBar(KubrinClient& client, const Color& color)
    : GuiElementContainer(24, 24),
      label(std::make_shared<Label>(client, std::string(), color, 0, 0, 0, false)) {
    label->centred = true;
    addChild(label);
    _buildText();
}

void ProgressBar::_buildText() {
    std::string text;
    for (uint64_t i = 0; i < 4; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += i == phase % 4 ? 'O' : 'o';
    }
    label->setText(text);
    ++phase;
}

void ProgressBar::tick(KubrinClient& client) {
    ++ticks;
    if (ticks % 6 == 0) {
        _buildText();
    }
    GuiElementContainer::tick(client);
}

std::string ProgressBar::getText() const {
    return label->getText();
}
