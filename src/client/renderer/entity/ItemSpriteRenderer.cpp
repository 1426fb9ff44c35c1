/*
 * Draws an entity as a camera-facing quad carrying an item icon. render asks _meshFor for a cached
 * quad, which getIcon and buildQuad fill on first use, then picks the plain or glinting material
 * and draws under its own world matrix. The potion renderer overrides the icon, the foil test and
 * the cache, keeping one quad per effect id.
 */
#include "client/renderer/entity/ItemSpriteRenderer.h"

#include "Core/Resources/TextureUVSet.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/VehiclePose.h"
#include "world/entity/projectile/ThrownPotion.h"
#include "world/item/Item.h"
#include "world/item/alchemy/Potion.h"

#include <algorithm>
#include <cmath>

namespace {

const TextureUVSet kNoIcon{};

} // namespace

ItemSpriteRenderer::ItemSpriteRenderer(Item* item)
    : item(item), textureName(item != nullptr ? item->textureFile : std::string()) {}

const TextureUVSet& ItemSpriteRenderer::getIcon(Entity&) {
    return item != nullptr ? item->getIcon(0, 0, false) : kNoIcon;
}

// The quad is one unit square and reaches from 0.25 below the origin to 0.75 above it. Ending the
// batch with end() returns a mesh to keep instead of drawing it.
zge::Mesh ItemSpriteRenderer::buildQuad(const TextureUVSet& icon) {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.normal(0.0f, 0.0f, 1.0f);
    t.vertexUV(-0.5f, -0.25f, 0.0f, icon.u0, icon.v1);
    t.vertexUV(0.5f, -0.25f, 0.0f, icon.u1, icon.v1);
    t.vertexUV(0.5f, 0.75f, 0.0f, icon.u1, icon.v0);
    t.vertexUV(-0.5f, 0.75f, 0.0f, icon.u0, icon.v0);
    return t.end();
}

// The single quad keeps the icon of the first entity drawn, so a subclass whose icon varies by
// entity must override this as well as getIcon.
zge::Mesh& ItemSpriteRenderer::_meshFor(Entity& entity) {
    if (mesh.isEmpty()) {
        mesh = buildQuad(getIcon(entity));
    }
    return mesh;
}

void ItemSpriteRenderer::render(Entity& entity, const Vec3& position, float, float partialTicks) {
    if (item == nullptr) {
        return;
    }
    zge::Mesh& quad = _meshFor(entity);
    VehiclePose::bindTexture(textureName, 0);
    const MaterialPtr* material = &entityAlphatestMaterial;
    if (isFoil(entity)) {
        VehiclePose::bindTexture("misc/enchanted_item_glint.png", 1);
        const TextureUVSet& icon = getIcon(entity);
        const float du = std::fabs(icon.u1 - icon.u0);
        const float dv = std::fabs(icon.v1 - icon.v0);
        setupGlintShaderParameters(entity, Vec2(du > 0.0f ? 1.0f / du : 1.0f, dv > 0.0f ? 1.0f / dv : 1.0f),
                                   partialTicks);
        material = &alphatestGlintMaterial;
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    world->scale(Vec3(0.5f, 0.5f, 0.5f));
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    const float yaw = dispatcher != nullptr ? dispatcher->cameraYaw : 0.0f;
    const float pitch = dispatcher != nullptr ? dispatcher->cameraPitch : 0.0f;
    // Yaw comes before pitch so that the tilt is about the already turned sideways axis; swapped,
    // the quad would no longer line up with the camera.
    world->rotate(180.0f - yaw, Vec3(0.0f, 1.0f, 0.0f));
    world->rotate(-pitch, Vec3(1.0f, 0.0f, 0.0f));
    quad.render(material->get());
}

int32_t ThrownPotionRenderer::effectIdOf(Entity& entity) {
    if (entity.getEntityTypeId() != ThrownPotion::kType) {
        return 0;
    }
    // getPotion reads an id outside the table as water.
    const Potion* potion = Potion::getPotion(entity.entityData.getShort(ThrownPotion::kDataPotion));
    // Negative ids become 0, the key shared by everything without an effect, which isFoil reads as
    // no glint.
    return potion != nullptr ? std::max(potion->getEffectId(), 0) : 0;
}

void ThrownPotionRenderer::onAppSuspended() {
    ItemSpriteRenderer::onAppSuspended();
    for (auto& [id, quad] : meshes) {
        quad.reset();
    }
}

const TextureUVSet& ThrownPotionRenderer::getIcon(Entity& entity) {
    if (item == nullptr) {
        return kNoIcon;
    }
    const int aux = entity.getEntityTypeId() == ThrownPotion::kType
                        ? entity.entityData.getShort(ThrownPotion::kDataPotion)
                        : 0;
    return item->getIcon(aux, 0, false);
}

bool ThrownPotionRenderer::isFoil(Entity& entity) {
    return effectIdOf(entity) > 0;
}

// Indexing adds an empty quad for a new effect id. Potions with the same effect share the quad
// built from the first one drawn.
zge::Mesh& ThrownPotionRenderer::_meshFor(Entity& entity) {
    zge::Mesh& quad = meshes[effectIdOf(entity)];
    if (quad.isEmpty()) {
        quad = buildQuad(getIcon(entity));
    }
    return quad;
}
