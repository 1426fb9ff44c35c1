#pragma once

#include "client/gui/controls/UIComponent.h"

#include <string>

class UISoundPlayer;

// Plays its sound when any mapped button of the control goes down.
class SoundComponent : public UIComponent {
public:
    void receive(UIViewContext& context, const UIEvent& event) override;

    // The factory's, not owned; null plays nothing.
    UISoundPlayer* soundPlayer = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    std::string soundName;
};
