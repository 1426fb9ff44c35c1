/*
 * Connects named shader constants to typed pointers that code can write through, and pushes out
 * the two groups that follow shared state. GlobalConstantBuffers::init resolves each group's
 * container through the manager, then each constant by name and type, so it must follow the
 * allocation of the containers. The two refresh methods copy the matrix stacks and the global
 * shader colours into their constants, then sync the container with the context. The other groups
 * are only resolved here; whoever writes them has to sync their containers.
 */
#include "Renderer/GlobalConstantBuffers.h"

#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/MatrixStack.h"

glm::vec4 zge::currentShaderColor{0.0f, 0.0f, 0.0f, 1.0f};
glm::vec4 zge::currentShaderDarken{0.0f, 0.0f, 0.0f, 1.0f};

namespace {

// Gives null both without a manager and for an unknown name, though only the unknown name raises
// the manager's assertion.
zge::ConstantBufferContainerGL* _container(const char* name) {
    zge::GlobalConstantBufferManager* manager = zge::GlobalConstantBufferManager::getInstance();
    return manager != nullptr ? manager->findConstantBufferContainer(name) : nullptr;
}

// T is deduced from the pointer passed as `out`, so the member's declared type decides what is
// accepted: a Float4 uniform named "TIME" would leave the ShaderConstantFloat1 pointer null.
template <typename T>
void _find(zge::ConstantBufferContainerGL* container, const char* name, T*& out) {
    out = container != nullptr ? zge::shaderConstantAs<T>(container->findShaderConstant(name)) : nullptr;
}

} // namespace

void zge::RenderChunkConstants::init() {
    container = _container("RenderChunkConstants");
    _find(container, "CHUNK_ORIGIN", CHUNK_ORIGIN);
}

void zge::WorldConstants::init() {
    container = _container("WorldConstants");
    _find(container, "WORLDVIEWPROJ", WORLDVIEWPROJ);
    _find(container, "WORLD", WORLD);
}

void zge::WorldConstants::refreshWorldConstants(RenderContextGL& context) {
    // One dirty stack is enough to redo the work, since WORLDVIEWPROJ depends on all three.
    if (!projectionMatrixStack.isDirty() && !viewMatrixStack.isDirty() && !worldMatrixStack.isDirty()) {
        return;
    }
    const Matrix& world = worldMatrixStack.getTop();
    if (WORLDVIEWPROJ != nullptr) {
        // With column vectors the rightmost matrix acts first: a vertex passes through world, then
        // view, then projection.
        WORLDVIEWPROJ->setData(projectionMatrixStack.getTop() * viewMatrixStack.getTop() * world);
    }
    if (WORLD != nullptr) {
        WORLD->setData(world);
    }
    // The flags are cleared even when a constant is null, so later calls return early until a
    // stack becomes dirty again.
    projectionMatrixStack.makeClean();
    viewMatrixStack.makeClean();
    worldMatrixStack.makeClean();
    if (container != nullptr) {
        container->sync(context);
    }
}

void zge::PerFrameConstants::init() {
    container = _container("PerFrameConstants");
    _find(container, "VIEW_DIRECTION", VIEW_DIRECTION);
    _find(container, "TIME", TIME);
    _find(container, "VIEW_POS", VIEW_POS);
    _find(container, "FAR_CHUNKS_DISTANCE", FAR_CHUNKS_DISTANCE);
    _find(container, "FOG_COLOR", FOG_COLOR);
    _find(container, "FOG_CONTROL", FOG_CONTROL);
    _find(container, "RENDER_DISTANCE", RENDER_DISTANCE);
}

void zge::EntityConstants::init() {
    container = _container("EntityConstants");
    _find(container, "OVERLAY_COLOR", OVERLAY_COLOR);
    _find(container, "TILE_LIGHT_COLOR", TILE_LIGHT_COLOR);
    _find(container, "CHANGE_COLOR", CHANGE_COLOR);
    _find(container, "UV_ANIM", UV_ANIM);
    _find(container, "UV_OFFSET", UV_OFFSET);
    _find(container, "UV_ROTATION", UV_ROTATION);
    _find(container, "GLINT_UV_SCALE", GLINT_UV_SCALE);
}

void zge::ShaderConstants::init() {
    container = _container("ShaderConstants");
    _find(container, "CURRENT_COLOR", CURRENT_COLOR);
    _find(container, "DARKEN", DARKEN);
}

void zge::ShaderConstants::refreshShaderConstants(RenderContextGL& context) {
    // An unchanged colour is not written again, so that draws of one colour
    // upload nothing.
    if (CURRENT_COLOR != nullptr && CURRENT_COLOR->getData() != currentShaderColor) {
        CURRENT_COLOR->setData(currentShaderColor);
    }
    if (DARKEN != nullptr && DARKEN->getData() != currentShaderDarken) {
        DARKEN->setData(currentShaderDarken);
    }
    // Reached even when neither colour changed, so a write made elsewhere to this container is
    // synced as well.
    if (container != nullptr) {
        container->sync(context);
    }
}

void zge::WeatherConstants::init() {
    container = _container("WeatherConstants");
    _find(container, "POSITION_OFFSET", POSITION_OFFSET);
    _find(container, "VELOCITY", VELOCITY);
    _find(container, "ALPHA", ALPHA);
    _find(container, "VIEW_POSITION", VIEW_POSITION);
    _find(container, "SIZE_SCALE", SIZE_SCALE);
    _find(container, "FORWARD", FORWARD);
    _find(container, "UV_INFO", UV_INFO);
    _find(container, "PARTICLE_BOX", PARTICLE_BOX);
}

void zge::GlobalConstantBuffers::init() {
    renderChunkConstants.init();
    worldConstants.init();
    perFrameConstants.init();
    entityConstants.init();
    shaderConstants.init();
    weatherConstants.init();
}
