/*
 * Fills a table of renderers indexed by renderer id and draws entities through it. The constructor
 * builds the table and then publishes the object through a static pointer that the renderers
 * share. Each frame prepare has to come first, since it stores the camera, its angles and the font
 * that name tags read. The short render overload works out a camera-relative position and passes
 * it to the long one, which looks up the renderer, draws and then runs the after-effects.
 */
#include "client/renderer/entity/EntityRenderDispatcher.h"

#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/ArrowRenderer.h"
#include "client/renderer/entity/BoatRenderer.h"
#include "client/renderer/entity/CreatureRenderers.h"
#include "client/renderer/entity/ExperienceOrbRenderer.h"
#include "client/renderer/entity/FallingTileRenderer.h"
#include "client/renderer/entity/FireballRenderer.h"
#include "client/renderer/entity/FishHookRenderer.h"
#include "client/renderer/entity/HumanoidMobRenderer.h"
#include "client/renderer/entity/ItemInHandRenderer.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/entity/ItemSpriteRenderer.h"
#include "client/renderer/entity/LightningBoltRenderer.h"
#include "client/renderer/entity/MinecartRenderer.h"
#include "client/renderer/entity/PaintingRenderer.h"
#include "client/renderer/entity/PlayerRenderer.h"
#include "client/renderer/entity/TntRenderer.h"
#include "client/renderer/entity/VillagerZombieRenderer.h"
#include "client/renderer/model/BlazeModel.h"
#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/OcelotModel.h"
#include "client/renderer/model/PlayerModel.h"
#include "client/renderer/model/QuadrupedModel.h"
#include "client/renderer/model/VillagerZombieModel.h"
#include "client/renderer/model/ZombieModel.h"
#include "client/renderer/tile/TileTessellator.h"
#include "world/entity/Mob.h"
#include "world/item/Item.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

// Subtracted from world positions both here and in EntityRenderer::renderNameTag. The values must
// stay the same through a frame, or name tags drift away from the bodies they belong to.
float EntityRenderDispatcher::xOff = 0.0f;
float EntityRenderDispatcher::yOff = 0.0f;
float EntityRenderDispatcher::zOff = 0.0f;

EntityRenderDispatcher& EntityRenderDispatcher::getInstance() {
    if (EntityRenderer::entityRenderDispatcher == nullptr) {
        // Built at most once and then kept. The assignment below still matters on later calls:
        // when another dispatcher has been published and destroyed, the pointer is null again and
        // the same fallback is put back.
        static const std::unique_ptr<EntityRenderDispatcher> fallback =
            std::make_unique<EntityRenderDispatcher>(nullptr);
        EntityRenderer::entityRenderDispatcher = fallback.get();
    }
    return *EntityRenderer::entityRenderDispatcher;
}

void EntityRenderDispatcher::setClient(KubrinClient* newClient) {
    client = newClient;
    // The hand renderer keeps a client pointer of its own, so both must change together or the
    // hand would go on using the old client.
    if (itemInHandRenderer != nullptr) {
        itemInHandRenderer->client = newClient;
    }
}

EntityRenderDispatcher::EntityRenderDispatcher(KubrinClient* client)
    : client(client), tileTessellator(std::make_unique<TileTessellator>(Tessellator::instance, nullptr)) {
    // The hand renderer is handed the tile tessellator by dereference, so the tessellator has to
    // exist by now; the initializer list sees to that.
    itemInHandRenderer = std::make_unique<ItemInHandRenderer>(client, *tileTessellator);
    // Slots are filled by explicit id, so the order of these assignments carries no meaning. An
    // index must stay below kRendererCount, because operator[] on the array does not check it. A
    // slot left out stays null, which getRenderer reports as no renderer.
    renderers[3] = std::make_unique<HumanoidMobRenderer>(std::make_unique<HumanoidModel>(0.0f, 0.0f, 32),
                                                         std::make_unique<HumanoidModel>(1.0f, 0.0f, 32),
                                                         std::make_unique<HumanoidModel>(0.5f, 0.0f, 32));
    renderers[2] = std::make_unique<TntRenderer>();
    renderers[4] = std::make_unique<ItemRenderer>();
    renderers[6] = std::make_unique<MobRenderer>(std::make_unique<CowModel>());
    renderers[5] = std::make_unique<ChickenRenderer>();
    renderers[7] = std::make_unique<MushroomCowRenderer>();
    renderers[8] = std::make_unique<MobRenderer>(std::make_unique<PigModel>(0.0f));
    renderers[9] = std::make_unique<SheepRenderer>();
    renderers[10] = std::make_unique<BatRenderer>();
    renderers[11] = std::make_unique<WolfRenderer>();
    renderers[12] = std::make_unique<VillagerRenderer>();
    renderers[16] = std::make_unique<LavaSlimeRenderer>();
    renderers[17] = std::make_unique<GhastRenderer>();
    renderers[18] = std::make_unique<MobRenderer>(std::make_unique<BlazeModel>());
    renderers[20] = std::make_unique<SpiderRenderer>();
    renderers[21] = std::make_unique<SilverfishRenderer>();
    renderers[22] = std::make_unique<CreeperRenderer>();
    renderers[23] = std::make_unique<SlimeRenderer>();
    renderers[24] = std::make_unique<EnderManRenderer>();
    renderers[36] = std::make_unique<SquidRenderer>();
    renderers[42] = std::make_unique<IronGolemRenderer>();
    renderers[43] = std::make_unique<MobRenderer>(std::make_unique<OcelotModel>());
    renderers[44] = std::make_unique<SnowGolemRenderer>();
    renderers[14] = std::make_unique<HumanoidMobRenderer>(std::make_unique<ZombieModel>(0.0f),
                                                          std::make_unique<ZombieModel>(1.0f),
                                                          std::make_unique<ZombieModel>(0.5f));
    {
        // The zombie pigman's hat layer is drawn, alpha-tested.
        std::array<std::unique_ptr<HumanoidModel>, 3> pigman = {std::make_unique<ZombieModel>(0.0f),
                                                                std::make_unique<ZombieModel>(1.0f),
                                                                std::make_unique<ZombieModel>(0.5f)};
        // The hat's material pointer aims at a member of the same model. It survives the moves
        // below because moving a unique_ptr hands over ownership without moving the model itself.
        // All three models need the change, as each has its own hat part and its own material.
        for (std::unique_ptr<HumanoidModel>& model : pigman) {
            model->hat.neverRender = false;
            model->hat.material = &model->entityAlphatestMaterial;
        }
        renderers[15] = std::make_unique<HumanoidMobRenderer>(std::move(pigman[0]), std::move(pigman[1]),
                                                              std::move(pigman[2]));
    }
    renderers[19] = std::make_unique<HumanoidMobRenderer>(std::make_unique<SkeletonModel>(0.0f),
                                                          std::make_unique<SkeletonModel>(1.0f),
                                                          std::make_unique<SkeletonModel>(0.5f));
    renderers[25] = std::make_unique<ArrowRenderer>();
    renderers[26] = std::make_unique<FishHookRenderer>();
    // Ids 27 and 28 share one renderer class and differ in the flag given to PlayerModel.
    renderers[27] = std::make_unique<PlayerRenderer>(std::make_unique<PlayerModel>(0.0f, false));
    renderers[28] = std::make_unique<PlayerRenderer>(std::make_unique<PlayerModel>(0.0f, true));
    renderers[29] = std::make_unique<ItemSpriteRenderer>(Item::egg);
    renderers[30] = std::make_unique<ItemSpriteRenderer>(Item::snowball);
    renderers[31] = std::make_unique<ThrownPotionRenderer>(Item::potion);
    renderers[32] = std::make_unique<PaintingRenderer>();
    renderers[33] = std::make_unique<FallingTileRenderer>();
    renderers[34] = std::make_unique<MinecartRenderer>();
    renderers[35] = std::make_unique<BoatRenderer>();
    // Ids 37 and 38 are the same class with a different factor, 2.0 against 0.5.
    renderers[37] = std::make_unique<FireballRenderer>(2.0f);
    renderers[38] = std::make_unique<FireballRenderer>(0.5f);
    renderers[39] = std::make_unique<VillagerZombieRenderer>(std::make_unique<VillagerZombieModel>(),
                                                             std::make_unique<VillagerZombieModel>(),
                                                             std::make_unique<VillagerZombieModel>());
    renderers[40] = std::make_unique<ExperienceOrbRenderer>();
    renderers[41] = std::make_unique<LightningBoltRenderer>();
    renderers[45] = std::make_unique<FoilItemSpriteRenderer>(Item::expBottle);
    // Published last, when the table is complete. A dispatcher built later replaces an earlier one
    // here without destroying it.
    EntityRenderer::entityRenderDispatcher = this;
}

EntityRenderDispatcher::~EntityRenderDispatcher() {
    tileTessellator.reset();
    for (std::unique_ptr<EntityRenderer>& renderer : renderers) {
        renderer.reset();
    }
    itemInHandRenderer.reset();
    // Cleared only if it still points here. A dispatcher built after this one may have taken the
    // pointer over, and clearing it then would unpublish a live object.
    if (EntityRenderer::entityRenderDispatcher == this) {
        EntityRenderer::entityRenderDispatcher = nullptr;
    }
}

void EntityRenderDispatcher::onAppSuspended() {
    if (tileTessellator != nullptr) {
        tileTessellator->clearGuiMeshCache();
    }
}

void EntityRenderDispatcher::prepare(Level& newLevel, Font& newFont, Mob& newCamera, Options& newOptions,
                                     float partialTicks) {
    // Bare pointers to the caller's objects, so these must outlive every draw that follows until
    // the next prepare.
    level = &newLevel;
    font = &newFont;
    camera = &newCamera;
    options = &newOptions;
    if (newCamera.isSleeping()) {
        // The region and the bed tile can both be null, and in that case the angles are left as
        // they were.
        if (newCamera.region != nullptr && Tile::bed != nullptr) {
            const TilePos at(newCamera.pos);
            if (newCamera.region->getTile(at) == Tile::bed->id) {
                cameraPitch = 0.0f;
                // The low two bits of the tile data give the bed's direction, 0 to 3, and each
                // step is a quarter turn. Data 0 gives 180 degrees, 1 gives 270, 2 gives 360 and 3
                // gives 450, the same heading as 90. The result is not wrapped, which makes no
                // difference when it is used as a rotation.
                cameraYaw = static_cast<float>(((newCamera.region->getData(at) & 3) + 2) * 90);
            }
        }
        // Leaves for every sleeping camera, in a bed or not, so the interpolated rotation below
        // never overwrites the angles chosen above.
        return;
    }
    const Vec2 rotation = newCamera.getInterpolatedRotation(partialTicks);
    cameraPitch = rotation.x;
    cameraYaw = rotation.y;
}

EntityRenderer* EntityRenderDispatcher::getRenderer(int32_t rendererId) const {
    // Ids outside the table, such as -1 or 46, give null just as an empty slot does, so callers
    // need a single check.
    if (rendererId < 0 || rendererId >= kRendererCount) {
        return nullptr;
    }
    return renderers[static_cast<size_t>(rendererId)].get();
}

EntityRenderer* EntityRenderDispatcher::getRenderer(Entity& entity) {
    int32_t id = entity.rendererId;
    // Id 1 is a marker, not a slot. The entity is asked again on each lookup, so its answer may
    // change between draws. It is resolved one time only: if the answer is 1 again, the lookup
    // lands on the empty slot 1 and yields null.
    if (id == 1) {
        id = entity.queryEntityRenderer();
    }
    return getRenderer(id);
}

EntityRenderer* EntityRenderDispatcher::render(Entity& entity, const Vec3& position, float yaw,
                                               float partialTicks) {
    EntityRenderer* renderer = getRenderer(entity);
    if (renderer == nullptr) {
        return nullptr;
    }
    // The position must already be relative to the camera offset; nothing is subtracted here.
    // postRender follows the drawing and gets the same arguments.
    renderer->render(entity, position, yaw, partialTicks);
    renderer->postRender(entity, position, yaw, partialTicks);
    return renderer;
}

EntityRenderer* EntityRenderDispatcher::render(Entity& entity, float partialTicks) {
    // Blends the last two tick positions, then moves the result into camera-relative space. With
    // posPrev.x 10, pos.x 12, partialTicks 0.25 and xOff 8, x becomes 10.5 and then 2.5.
    const Vec3 position =
        entity.posPrev + (entity.pos - entity.posPrev) * partialTicks - Vec3(xOff, yOff, zOff);
    // Only the yaw is passed on; a renderer that needs the pitch has to read it from the entity.
    return render(entity, position, entity.getInterpolatedRotation(partialTicks).y, partialTicks);
}
