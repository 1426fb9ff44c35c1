#include "world/entity/player/Player.h"

Player::Player() = default;

Player::~Player() = default;

void Player::closeContainer() {
    containerMenu.reset();
}
