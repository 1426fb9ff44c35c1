#pragma once

#include "Renderer/HAL/GL/BufferGL.h"

namespace zge {
using Buffer = BufferGL;
} // namespace zge
