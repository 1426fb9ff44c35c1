/*
 * Defines the single game-pad event queue that the header declares.
 */
#include "Input/GamePadInput.h"

GamePadEventQueue GamePadInput;
