/*
 * Stateless helpers that turn an entity's id and hurt values into small pose changes, and reach
 * the texture manager through the dispatcher shared by the renderers.
 */
#include "client/renderer/entity/VehiclePose.h"

#include "Core/Math/SineTable.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/EntityRenderer.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/entity/Entity.h"
#include "world/level/Level.h"

#include <algorithm>

Vec3 VehiclePose::jitter(int64_t id) {
    // Unsigned, so the wrap of the 64-bit product is defined.
    const auto u = static_cast<uint64_t>(id);
    const auto s = static_cast<int64_t>(u * (u * 4392167121ull + 98761ull));
    // Three bits pick one of eight steps centred on zero, from -0.00175 to 0.00175; id 0 gives
    // -0.00175 on each axis.
    auto axis = [s](int shift) {
        return ((static_cast<float>((s >> shift) & 7) * 0.125f + 0.0625f) - 0.5f) * 0.004f;
    };
    return Vec3(axis(16), axis(20), axis(24));
}

int64_t VehiclePose::takeUniqueId(Entity& entity) {
    // -1 marks an unset id. The new one is stored in the entity, so later calls return the same
    // value; without a level, -1 is returned.
    if (entity.uniqueId == -1 && entity.level != nullptr) {
        entity.uniqueId = entity.level->getNewUniqueID();
    }
    return entity.uniqueId;
}

float VehiclePose::hurtWobble(int32_t hurtTime, float damage, int32_t direction, float a) {
    const float h = static_cast<float>(hurtTime) - a;
    if (h <= 0.0f) {
        return 0.0f;
    }
    // Held at zero so that a partial tick larger than the damage cannot reverse the wobble.
    const float d = std::max(damage - a, 0.0f);
    return SineTable::instance().sin(h) * h * d / 10.0f * static_cast<float>(direction);
}

bool VehiclePose::bindTexture(const std::string& name, uint32_t unit) {
    EntityRenderDispatcher* dispatcher = EntityRenderer::entityRenderDispatcher;
    if (dispatcher == nullptr || dispatcher->textureManager == nullptr) {
        return false;
    }
    return dispatcher->textureManager->bindTexture(name, unit);
}
