#include "client/gui/controls/UISoundPlayer.h"

#include "client/KubrinClient.h"

void UISoundPlayer::play(const std::string&, float, float) {}

void KubrinUISoundPlayer::play(const std::string& soundName, float volume, float pitch) {
    client.playUI(soundName, volume, pitch);
}
