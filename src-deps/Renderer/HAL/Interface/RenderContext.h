#pragma once

// The back end is chosen when the engine is built: these names are the GL
// classes.
#include "Renderer/HAL/GL/RenderContextGL.h"

namespace zge {
using RenderContext = RenderContextGL;
} // namespace zge
