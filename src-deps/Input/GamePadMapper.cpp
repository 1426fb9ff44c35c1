#include "Input/GamePadMapper.h"

#include "Input/GamePadInput.h"

bool GamePadMapper::tick() {
    const bool used = !GamePadInput.empty();
    GamePadInput.clear();
    return used;
}
