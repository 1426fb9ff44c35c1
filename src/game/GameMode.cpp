#include "game/GameMode.h"

#include "world/entity/player/Player.h"

GameMode::GameMode(PacketSender& packetSender, Level* level, SoundPlayer& soundPlayer, Vibration& vibration)
    : packetSender(&packetSender), level(level), vibration(&vibration), soundPlayer(&soundPlayer) {}

GameMode::~GameMode() = default;

void GameMode::tick() {
    lastDestroyProgress = destroyProgress;
}

void GameMode::releaseUsingItem(Player& player) {
    player.stopUsingItem();
}
