#include "client/GuiScale.h"

float guiScale = 3.0f;
float invGuiScale = 1.0f / 3.0f;
