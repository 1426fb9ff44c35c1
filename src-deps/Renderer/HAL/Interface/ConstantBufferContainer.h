#pragma once

#include "Renderer/HAL/GL/ConstantBufferContainerGL.h"

namespace zge {
using ConstantBufferContainer = ConstantBufferContainerGL;
} // namespace zge
