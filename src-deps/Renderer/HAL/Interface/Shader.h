#pragma once

#include "Renderer/HAL/GL/ShaderGL.h"
#include "Renderer/HAL/GL/ShaderProgramGL.h"

namespace zge {
using Shader = ShaderGL;
using ShaderProgram = ShaderProgramGL;
} // namespace zge
