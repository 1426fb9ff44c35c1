#include "client/renderer/model/PlayerModel.h"

void PlayerModel::renderUI(Entity*, float, bool) {}
