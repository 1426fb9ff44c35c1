#include "client/GuiScale.h"

float invGuiScale = 1.0f / 3.0f;
float guiScale = 1.0f / invGuiScale;
