/*
 * Plays the configured sound on a button press; releases, other events and a null player stay
 * silent.
 */
#include "client/gui/controls/SoundComponent.h"

#include "client/gui/controls/UIEvent.h"
#include "client/gui/controls/UISoundPlayer.h"

void SoundComponent::receive(UIViewContext&, const UIEvent& event) {
    if (event.type == UIEventType::Button && event.pressed == 1 && soundPlayer != nullptr) {
        soundPlayer->play(soundName, volume, pitch);
    }
}
