#include "client/renderer/entity/EntityShaderManager.h"

#include "Core/Resources/TextureUVSet.h"
#include "Core/Timing/Timing.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/RenderDevice.h"

#include <cmath>
#include <cstdint>

void EntityShaderManager::setupGlintUVAnimation(const Vec2& scale) {
    if (!zge::GlobalConstantBuffers::hasInstance()) {
        return;
    }
    zge::EntityConstants& c = zge::GlobalConstantBuffers::getInstance()->entityConstants;
    const auto t = static_cast<float>(static_cast<int64_t>(Timing::getTimeS() * 1000.0));
    const auto set = [](auto* constant, const auto& value) {
        if (constant != nullptr) {
            constant->setData(value);
        }
    };
    set(c.OVERLAY_COLOR, glm::vec4(0.0f));
    set(c.TILE_LIGHT_COLOR, glm::vec4(1.0f));
    set(c.CHANGE_COLOR, glm::vec4(0.501961f, 0.25098f, 0.8f, 1.0f));
    set(c.UV_ANIM, glm::vec2(1.0f, 1.0f));
    set(c.UV_OFFSET, glm::vec2(-(t * 0.0008f) / scale.x, (t * 0.0005f) / scale.x));
    set(c.UV_ROTATION, glm::vec2(-20.0f * 0.017453292f, 80.0f * 0.017453292f));
    set(c.GLINT_UV_SCALE, glm::vec2(scale.x, scale.y));
    if (c.container != nullptr && zge::RenderDevice::isGLAvailable()) {
        c.container->sync(*zge::RenderDevice::getInstance()->getRenderContext());
    }
}

void EntityShaderManager::setupGlintUVAnimation(const TextureUVSet& icon) {
    const float du = std::fabs(icon.u1 - icon.u0);
    const float dv = std::fabs(icon.v1 - icon.v0);
    setupGlintUVAnimation(Vec2(du > 0.0f ? 1.0f / du : 1.0f, dv > 0.0f ? 1.0f / dv : 1.0f));
}
