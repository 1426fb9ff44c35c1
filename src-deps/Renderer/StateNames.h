#pragma once

#include "Renderer/HAL/Enums/RenderStateEnums.h"
#include "Renderer/HAL/Enums/VertexField.h"

#include <map>
#include <string>
#include <unordered_map>

namespace zge {

// The exact, case-sensitive names the material files spell comparison
// functions, blend factors, stencil operations and state flags with, and
// the vertex fields' names. Built once, read-only afterwards.
const std::map<std::string, ComparisonFunc>& comparisonFuncNames();
const std::map<std::string, BlendFactor>& blendFactorNames();
const std::map<std::string, StencilOp>& stencilOpNames();
const std::map<std::string, RenderState>& renderStateNames();
const std::unordered_map<std::string, VertexField>& vertexFieldNames();

} // namespace zge
