#pragma once

#include "Renderer/HAL/GL/BlendStateGL.h"
#include "Renderer/HAL/GL/DepthStencilStateGL.h"
#include "Renderer/HAL/GL/RasterizerStateGL.h"

namespace zge {
using BlendState = BlendStateGL;
using DepthStencilState = DepthStencilStateGL;
using RasterizerState = RasterizerStateGL;
} // namespace zge
