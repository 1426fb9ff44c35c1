/*
 * Turns an entity, a tile position or a plain brightness into values of the shared entity
 * constants, then syncs them to the render context. The entity overloads and the entity glint all
 * end in the eight-argument setupShaderParameters, which takes its light from _lightAt and writes
 * seven constants. The brightness and tile-position forms write only some of them, so the others
 * keep what an earlier set-up left. There is one global set of constants, so a set-up has to come
 * just before the draw it is meant for. Without a GlobalConstantBuffers instance nothing is
 * written.
 */
#include "client/renderer/entity/EntityShaderManager.h"

#include "Core/Math/TilePos.h"
#include "Core/Resources/TextureUVSet.h"
#include "Core/Timing/Timing.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/RenderDevice.h"
#include "client/renderer/model/Model.h"
#include "world/entity/Entity.h"
#include "world/entity/Mob.h"
#include "world/level/TileSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// The keys are addresses that are only compared, never followed, and a mark stays until
// setIgnoreLighting clears it. As a function-local static the set is built on first use, whatever
// the order of static initialisation.
std::unordered_set<const Entity*>& _ignoringLight() {
    static std::unordered_set<const Entity*> marked;
    return marked;
}

glm::vec4 _vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// A null constant is skipped, so the rest of a set-up still goes through when one is absent.
template <typename Constant, typename Value>
void _set(Constant* constant, const Value& value) {
    if (constant != nullptr) {
        constant->setData(value);
    }
}

zge::EntityConstants* _constants() {
    if (!zge::GlobalConstantBuffers::hasInstance()) {
        return nullptr;
    }
    return &zge::GlobalConstantBuffers::getInstance()->entityConstants;
}

// Sends the values written by _set to the context; with no container or no GL they are set but not
// uploaded.
void _sync(zge::EntityConstants& c) {
    if (c.container != nullptr && zge::RenderDevice::isGLAvailable()) {
        c.container->sync(*zge::RenderDevice::getInstance()->getRenderContext());
    }
}

// The clock in whole milliseconds.
float _glintTime() {
    return static_cast<float>(static_cast<int64_t>(Timing::getTimeS() * 1000.0));
}

} // namespace

// Must hold a callable at all times: the light lookups call it unchecked, and calling an empty
// std::function throws.
std::function<Color(int32_t)> EntityShaderManager::lightTexture = &EntityShaderManager::defaultLightColor;

Color EntityShaderManager::defaultLightColor(int32_t packedLight) {
    // After the shift one level sits in bits 0 to 3 and the other in bits 16 to 19. Levels 7 and 0
    // give 0.1 + 0.9 * 7 / 15 = 0.52; two zeros still give 0.1, so nothing turns fully black.
    const int32_t level = packedLight >> 4;
    const int32_t brightest = std::max(level & 0xF, (level >> 16) & 0xF);
    const float l = 0.1f + 0.9f * static_cast<float>(brightest) / 15.0f;
    return {l, l, l, 1.0f};
}

EntityShaderManager::EntityShaderManager()
    : entityMaterial(Model::materialGroup(), "entity"),
      entityAlphatestMaterial(Model::materialGroup(), "entity_alphatest"),
      entityStaticMaterial(Model::materialGroup(), "entity_static") {}

void EntityShaderManager::setIgnoreLighting(const Entity& entity, bool ignore) {
    if (ignore) {
        _ignoringLight().insert(&entity);
    } else {
        _ignoringLight().erase(&entity);
    }
}

bool EntityShaderManager::ignoresLighting(const Entity& entity) {
    return _ignoringLight().count(&entity) != 0;
}

Color EntityShaderManager::getOverlayColor(Entity& entity, float) {
    if (entity.isOnFire()) {
        // 100 fire ticks give f = 0.5 and an alpha of about 0.81. The clamp at 0 matters because
        // pow of a negative base with a fractional exponent is NaN.
        const float f = static_cast<float>(entity.fireTicks) * 0.01f * 0.5f;
        const float alpha = (std::pow(std::max(f, 0.0f), 0.3f) + 0.25f + 0.1f) * 0.7f;
        return {0.8f, 0.256f, 0.0f, alpha};
    }
    // The cast below is valid only behind this check. Either timer is enough for the red, so a
    // dying mob stays red after its hurt time has run out.
    if (entity.isMob()) {
        const auto& mob = static_cast<const Mob&>(entity);
        if (mob.hurtTime > 0 || mob.deathTime > 0) {
            return {1.0f, 0.0f, 0.0f, 0.6f};
        }
    }
    return Color::TRANSPARENT;
}

Color EntityShaderManager::_lightAt(Entity& entity) {
    // White also stands in when there is no region to ask for light.
    if (ignoresLighting(entity) || entity.region == nullptr) {
        return Color::WHITE;
    }
    return lightTexture(entity.region->getLightColor(TilePos(entity.pos), 0));
}

void EntityShaderManager::setupShaderParameters(Entity& entity, const Color& overlay,
                                                const Color& changeColor, const Vec2& uvOffset,
                                                const Vec2& uvRotationDegrees, const Vec2& glintUVScale,
                                                const Vec2& uvAnim, float brightness) {
    zge::EntityConstants* c = _constants();
    if (c == nullptr) {
        return;
    }
    Color light = _lightAt(entity);
    // Only the colour channels are scaled; alpha stays as the light lookup gave it.
    if (brightness != 1.0f) {
        light.r *= brightness;
        light.g *= brightness;
        light.b *= brightness;
    }
    _set(c->TILE_LIGHT_COLOR, _vec(light));
    _set(c->OVERLAY_COLOR, _vec(overlay));
    _set(c->CHANGE_COLOR, _vec(changeColor));
    _set(c->UV_ANIM, glm::vec2(uvAnim.x, uvAnim.y));
    _set(c->UV_OFFSET, glm::vec2(uvOffset.x, uvOffset.y));
    // Callers pass degrees and the constant takes radians: 80 becomes about 1.396.
    _set(c->UV_ROTATION,
         glm::vec2(uvRotationDegrees.x * kDegreesToRadians, uvRotationDegrees.y * kDegreesToRadians));
    _set(c->GLINT_UV_SCALE, glm::vec2(glintUVScale.x, glintUVScale.y));
    _sync(*c);
}

void EntityShaderManager::setupShaderParameters(Entity& entity, float partialTicks) {
    // getOverlayColor is virtual, so a renderer that overrides it changes this set-up too. The
    // neutral UV values clear whatever a glint draw left in the constants.
    setupShaderParameters(entity, getOverlayColor(entity, partialTicks), entity.tint, Vec2(0.0f, 0.0f),
                          Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), 1.0f);
}

// For a caller that has chosen its own overlay: getOverlayColor is not asked, so neither fire nor
// hurt colours the draw.
void EntityShaderManager::setupShaderParameters(Entity& entity, const Color& overlay) {
    setupShaderParameters(entity, overlay, entity.tint, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f),
                          Vec2(0.0f, 0.0f), 1.0f);
}

void EntityShaderManager::setupGlintShaderParameters(Entity& entity, const Vec2& uvScale,
                                                     float partialTicks) {
    const float t = _glintTime();
    // The offset grows with the clock: at 10000 ms and a scale of 1 it is (-8, 5). uvScale.x is a
    // divisor and must not be 0. The overlay is still asked for, so a burning or hurt entity tints
    // its glint as well.
    setupShaderParameters(entity, getOverlayColor(entity, partialTicks), kGlintColor,
                          Vec2(-(t * 0.0008f) / uvScale.x, (t * 0.0005f) / uvScale.x), Vec2(-20.0f, 80.0f),
                          uvScale, Vec2(1.0f, 1.0f), 1.0f);
}

void EntityShaderManager::setupShaderParameters(float brightness, const Color& overlay) {
    zge::EntityConstants* c = _constants();
    if (c == nullptr) {
        return;
    }
    _set(c->TILE_LIGHT_COLOR, glm::vec4(brightness, brightness, brightness, 1.0f));
    _set(c->OVERLAY_COLOR, _vec(overlay));
    _sync(*c);
}

void EntityShaderManager::setupShaderParameters(TileSource& source, const TilePos& pos) {
    zge::EntityConstants* c = _constants();
    if (c == nullptr) {
        return;
    }
    _set(c->TILE_LIGHT_COLOR, _vec(lightTexture(source.getLightColor(pos, 0))));
    _set(c->CHANGE_COLOR, glm::vec4(1.0f));
    _set(c->OVERLAY_COLOR, glm::vec4(0.0f));
    _sync(*c);
}

// The glint for a draw without an entity: the same scroll, turns and colour as
// setupGlintShaderParameters, but with white light and no overlay.
void EntityShaderManager::setupGlintUVAnimation(const Vec2& scale) {
    zge::EntityConstants* c = _constants();
    if (c == nullptr) {
        return;
    }
    const float t = _glintTime();
    _set(c->OVERLAY_COLOR, glm::vec4(0.0f));
    _set(c->TILE_LIGHT_COLOR, glm::vec4(1.0f));
    _set(c->CHANGE_COLOR, _vec(kGlintColor));
    _set(c->UV_ANIM, glm::vec2(1.0f, 1.0f));
    _set(c->UV_OFFSET, glm::vec2(-(t * 0.0008f) / scale.x, (t * 0.0005f) / scale.x));
    _set(c->UV_ROTATION, glm::vec2(-20.0f * kDegreesToRadians, 80.0f * kDegreesToRadians));
    _set(c->GLINT_UV_SCALE, glm::vec2(scale.x, scale.y));
    _sync(*c);
}

void EntityShaderManager::setupGlintUVAnimation(const TextureUVSet& icon) {
    // An icon 1/16 of the sheet wide gives a scale of 16, so the glint spans the icon as it would
    // a whole texture. The absolute value copes with mirrored icons, and a side of zero length
    // falls back to 1 instead of dividing by zero.
    const float du = std::fabs(icon.u1 - icon.u0);
    const float dv = std::fabs(icon.v1 - icon.v0);
    setupGlintUVAnimation(Vec2(du > 0.0f ? 1.0f / du : 1.0f, dv > 0.0f ? 1.0f / dv : 1.0f));
}
