#pragma once

#include "Renderer/HAL/Base/ShaderConstant.h"
#include "Renderer/HAL/GL/ConstantBufferContainerGL.h"
#include "Renderer/Singleton.h"

#include <glm/glm.hpp>

namespace zge {

class RenderContextGL;

// The six fixed groups of constants that game code writes. A group's
// constant pointer is set only when its container has a constant of that
// name with exactly the type below; otherwise it stays null.
struct RenderChunkConstants {
    ConstantBufferContainerGL* container = nullptr;
    ShaderConstantFloat3* CHUNK_ORIGIN = nullptr;
    void init();
};

struct WorldConstants {
    ConstantBufferContainerGL* container = nullptr;
    ShaderConstantMatrix4x4* WORLDVIEWPROJ = nullptr;
    ShaderConstantMatrix4x4* WORLD = nullptr;
    void init();
    // When a matrix stack is dirty: WORLDVIEWPROJ = projection x view x
    // world, WORLD = world, the stacks made clean and the buffer synced.
    void refreshWorldConstants(RenderContextGL& context);
};

struct PerFrameConstants {
    ConstantBufferContainerGL* container = nullptr;
    ShaderConstantFloat3* VIEW_DIRECTION = nullptr;
    ShaderConstantFloat1* TIME = nullptr;
    ShaderConstantFloat3* VIEW_POS = nullptr;
    ShaderConstantFloat1* FAR_CHUNKS_DISTANCE = nullptr;
    ShaderConstantFloat4* FOG_COLOR = nullptr;
    ShaderConstantFloat2* FOG_CONTROL = nullptr;
    ShaderConstantFloat1* RENDER_DISTANCE = nullptr;
    void init();
};

struct EntityConstants {
    ConstantBufferContainerGL* container = nullptr;
    ShaderConstantFloat4* OVERLAY_COLOR = nullptr;
    ShaderConstantFloat4* TILE_LIGHT_COLOR = nullptr;
    ShaderConstantFloat4* CHANGE_COLOR = nullptr;
    ShaderConstantFloat2* UV_ANIM = nullptr;
    ShaderConstantFloat2* UV_OFFSET = nullptr;
    ShaderConstantFloat2* UV_ROTATION = nullptr;
    ShaderConstantFloat2* GLINT_UV_SCALE = nullptr;
    void init();
};

struct ShaderConstants {
    ConstantBufferContainerGL* container = nullptr;
    ShaderConstantFloat4* CURRENT_COLOR = nullptr;
    ShaderConstantFloat4* DARKEN = nullptr;
    void init();
    // Copies the current shader colours in and syncs the buffer.
    void refreshShaderConstants(RenderContextGL& context);
};

struct WeatherConstants {
    ConstantBufferContainerGL* container = nullptr;
    ShaderConstantFloat4* POSITION_OFFSET = nullptr;
    ShaderConstantFloat4* VELOCITY = nullptr;
    ShaderConstantFloat4* ALPHA = nullptr;
    ShaderConstantFloat4* VIEW_POSITION = nullptr;
    ShaderConstantFloat4* SIZE_SCALE = nullptr;
    ShaderConstantFloat4* FORWARD = nullptr;
    ShaderConstantFloat4* UV_INFO = nullptr;
    ShaderConstantFloat4* PARTICLE_BOX = nullptr;
    void init();
};

class GlobalConstantBuffers : public Singleton<GlobalConstantBuffers> {
public:
    RenderChunkConstants renderChunkConstants;
    WorldConstants worldConstants;
    PerFrameConstants perFrameConstants;
    EntityConstants entityConstants;
    ShaderConstants shaderConstants;
    WeatherConstants weatherConstants;

    // Sets up the six groups; after the containers exist.
    void init();
};

// The colours every draw copies into "CURRENT_COLOR" and "DARKEN"; both
// start opaque black. Frame thread only.
extern glm::vec4 currentShaderColor;
extern glm::vec4 currentShaderDarken;

} // namespace zge
