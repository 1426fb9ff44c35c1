#pragma once

#include "Renderer/HAL/GL/TextureGL.h"

namespace zge {
using Texture = TextureGL;
} // namespace zge
