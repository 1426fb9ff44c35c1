/*
 * Gives the entity renderers their shared extras: fire particles after a draw, and name tags that
 * face the camera. For a tag, renderNameTag checks visibility, picks the look and passes a
 * camera-relative position to the function that draws it. Camera, angles and font come from the
 * published dispatcher, and without one no tag is drawn.
 */
#include "client/renderer/entity/EntityRenderer.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/gui/Font.h"
#include "client/particle/BoundParticles.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/model/Model.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "world/entity/Mob.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"

// Not owned. The dispatcher's constructor sets it and its destructor clears it, so code here
// checks for null before use.
EntityRenderDispatcher* EntityRenderer::entityRenderDispatcher = nullptr;

EntityRenderer::EntityRenderer(int32_t rendersWaterHole)
    : rendersWaterHole(rendersWaterHole), alphatestMaterial(Model::materialGroup(), "entity_alphatest"),
      alphatestGlintMaterial(Model::materialGroup(), "entity_alphatest_glint"),
      nameTagMaterial(RenderMaterialGroup::common, "name_tag"),
      nameTagDepthTestedMaterial(RenderMaterialGroup::common, "name_tag_depth_tested"),
      nameTextDepthTestedMaterial(RenderMaterialGroup::common, "name_text_depth_tested") {}

// Called once per frame at 60 frames a second, this succeeds 20/n times a second on average. For n
// = 10 the chance is 1/30 per call, for n = 2 it is 1/6.
bool EntityRenderer::_spawnChance(Level& level, int32_t n) {
    return (20.0f / static_cast<float>(n)) * (1.0f / 60.0f) > level.random.nextFloat();
}

void EntityRenderer::postRender(Entity& entity, const Vec3&, float, float) {
    if (!entity.isOnFire() || entity.level == nullptr) {
        return;
    }
    Level& level = *entity.level;
    const Vec3 direction(entity.motion.x * 0.5f, 0.0f, entity.motion.z * 0.5f);
    if (_spawnChance(level, 10)) {
        Vec3 at = entity.getRandomPointInAABB(level.random);
        // Flames start at the bottom of the bounding box; only x and z stay random.
        at.y = entity.bb.min.y;
        Particle* flame = level.addParticle(static_cast<ParticleType>(13), at, direction, 0);
        // The cast also gives null when no particle was returned, so only a real mob flame is tied
        // to the entity.
        if (auto* mobFlame = dynamic_cast<MobFlameParticle*>(flame)) {
            mobFlame->setEntity(entity);
        }
    } else if (_spawnChance(level, 2)) {
        Vec3 at = entity.getRandomPointInAABB(level.random);
        if (at.y < entity.pos.y) {
            at.y += 1.0f;
        }
        level.addParticle(ParticleType::Smoke, at, direction, 250);
    }
}

bool EntityRenderer::nameTagShows(const Entity& entity, const std::string& text, const Entity* camera) {
    if (text.empty() || camera == nullptr || &entity == camera) {
        return false;
    }
    const float range = entity.isSneaking() ? 16.0f : 32.0f;
    // Compares squares to avoid a root. The test is strict, so at exactly 32 blocks, or 16 when
    // sneaking, the tag is hidden.
    return entity.pos.distanceToSqr(camera->pos) < range * range;
}

void EntityRenderer::renderNameTag(Entity& entity, const std::string& text, float partialTicks) {
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    if (dispatcher == nullptr || !nameTagShows(entity, text, dispatcher->camera)) {
        return;
    }
    const bool sneaking = entity.isSneaking();
    Vec3 at = entity.getInterpolatedPos(partialTicks) -
              Vec3(EntityRenderDispatcher::xOff, EntityRenderDispatcher::yOff, EntityRenderDispatcher::zOff);
    at.y += 1.0f;
    _renderNameTagAt(text, at, sneaking ? Color(1.0f, 1.0f, 1.0f, 0.125f) : Color::WHITE,
                     sneaking ? &nameTagDepthTestedMaterial : &nameTagMaterial,
                     sneaking ? &nameTextDepthTestedMaterial : nullptr);
}

void EntityRenderer::_renderNameTagAt(const std::string& text, const Vec3& position, const Color& textColor,
                                      const MaterialPtr* background, const MaterialPtr* textMaterial) {
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    if (dispatcher == nullptr || dispatcher->font == nullptr) {
        return;
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(position);
    // The turns follow the camera's angles so the tag faces it. They come after the translation,
    // so the tag spins about its own anchor.
    world->rotate(-dispatcher->cameraYaw, Vec3(0.0f, 1.0f, 0.0f));
    world->rotate(dispatcher->cameraPitch, Vec3(1.0f, 0.0f, 0.0f));
    // Text coordinates run downward, hence the negative y. The quad's 9 units come to 0.24 blocks.
    world->scale(Vec3(-0.02666667f, -0.02666667f, 0.02666667f));
    // Integer division: a width of 41 gives 20, and the background then spans -21 to 21.
    const int32_t half = dispatcher->font->width(text) / 2;
    const auto h = static_cast<float>(half);
    zge::currentShaderColor = {0.0f, 0.0f, 0.0f, 0.25f};
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.vertex(-h - 1.0f, -1.0f, 0.0f);
    t.vertex(-h - 1.0f, 8.0f, 0.0f);
    t.vertex(h + 1.0f, 8.0f, 0.0f);
    t.vertex(h + 1.0f, -1.0f, 0.0f);
    t.draw(background != nullptr ? *background : nameTagMaterial);
    dispatcher->font->draw(text, -h, 0.0f, textColor, false, textMaterial);
}
