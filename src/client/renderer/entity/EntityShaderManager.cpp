#include "client/renderer/entity/EntityShaderManager.h"

#include "Core/Timing/Timing.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/HAL/Base/ShaderConstant.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"

#include <cmath>

EntityShaderManager::EntityShaderManager()
    : entityMaterial(RenderMaterialGroup::common, "entity"),
      entityAlphatestMaterial(RenderMaterialGroup::common, "entity_alphatest"),
      entityStaticMaterial(RenderMaterialGroup::common, "entity_static") {}

void EntityShaderManager::setupGlintUVAnimation(float scaleU, float scaleV) {
    if (!zge::GlobalConstantBuffers::hasInstance()) {
        return;
    }
    zge::EntityConstants& constants = zge::GlobalConstantBuffers::getInstance()->entityConstants;
    const double ms = std::trunc(Timing::getTimeS() * 1000.0);
    if (constants.UV_OFFSET != nullptr) {
        constants.UV_OFFSET->setData(
            {static_cast<float>(-(ms * 0.0008) / scaleU), static_cast<float>((ms * 0.0005) / scaleV)});
    }
    if (constants.UV_ROTATION != nullptr) {
        constants.UV_ROTATION->setData({-20.0f, 80.0f});
    }
    if (constants.GLINT_UV_SCALE != nullptr) {
        constants.GLINT_UV_SCALE->setData({scaleU, scaleV});
    }
}
