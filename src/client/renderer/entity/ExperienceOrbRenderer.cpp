/*
 * Draws an experience orb as a single quad turned towards the camera, with its image chosen by the
 * orb's icon and its colour by its age. render binds the sheet, builds the transform on the world
 * stack, passes orbColor as the overlay at full brightness and emits four vertices through the
 * shared Tessellator.
 */
#include "client/renderer/entity/ExperienceOrbRenderer.h"

#include "Core/Math/SineTable.h"
#include "Core/Resources/TextureUVSet.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/VehiclePose.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "world/entity/item/ExperienceOrb.h"

// Icons run left to right, then down, in cells of 16 on a 64 sheet. Icon 6 is column 2, row 1: u
// 0.5 to 0.75, v 0.25 to 0.5.
TextureUVSet ExperienceOrbRenderer::iconRect(int32_t i) {
    TextureUVSet rect;
    rect.u0 = static_cast<float>((i % 4) * 16) / 64.0f;
    rect.u1 = static_cast<float>((i % 4) * 16 + 16) / 64.0f;
    rect.v0 = static_cast<float>((i / 4) * 16) / 64.0f;
    rect.v1 = static_cast<float>((i / 4) * 16 + 16) / 64.0f;
    return rect;
}

Color ExperienceOrbRenderer::orbColor(float t) {
    const SineTable& table = SineTable::instance();
    // Red swings from 0 to 1 and blue only from 0 to 0.2, two thirds of a turn apart, while green
    // stays full.
    return Color((table.sin(t) + 1.0f) * 0.5f, 1.0f, (table.sin(t + 4.18879f) + 1.0f) * 0.1f, 0.5f);
}

void ExperienceOrbRenderer::render(Entity& entity, const Vec3& position, float, float partialTicks) {
    // Guards the cast below, which has no check of its own.
    if (entity.getEntityTypeId() != ExperienceOrb::kType) {
        return;
    }
    const auto& orb = static_cast<ExperienceOrb&>(entity);
    VehiclePose::bindTexture("entity/experience_orb.png", 0);
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    world->scale(Vec3(orbSize, orbSize, orbSize));
    const TextureUVSet rect = iconRect(orb.getIcon());
    // The phase moves half a radian per tick, so a pulse lasts about 12.6 ticks; the partial tick
    // keeps it smooth in between.
    const Color color = orbColor((static_cast<float>(orb.tickCount) + partialTicks) * 0.5f);
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    const float yaw = dispatcher != nullptr ? dispatcher->cameraYaw : 0.0f;
    const float pitch = dispatcher != nullptr ? dispatcher->cameraPitch : 0.0f;
    world->rotate(180.0f - yaw, Vec3(0.0f, 1.0f, 0.0f));
    // Only three quarters of the camera's pitch is followed, so the quad leans less than the view
    // does.
    world->rotate(-pitch * 0.75f, Vec3(1.0f, 0.0f, 0.0f));
    EntityShaderManager::setupShaderParameters(1.0f, color);
    const MaterialPtr material(RenderMaterialGroup::graphicsMode, "entity_custom");
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.normal(0.0f, 1.0f, 0.0f);
    t.vertexUV(-0.5f, -0.25f, 0.0f, rect.u0, rect.v1);
    t.vertexUV(0.5f, -0.25f, 0.0f, rect.u1, rect.v1);
    t.vertexUV(0.5f, 0.75f, 0.0f, rect.u1, rect.v0);
    t.vertexUV(-0.5f, 0.75f, 0.0f, rect.u0, rect.v0);
    t.draw(material);
}
