/*
 * Draws held stacks, both in the local player's view and in mobs' hands, and the flames or wall
 * that cover a player's screen. tick moves the hand up and down and swaps heldItem while it is
 * low; render turns that height, the attack swing and the item's use into a matrix and calls
 * renderItem, as HumanoidMobRenderer does for its mobs. renderItem takes an ItemMesh from
 * meshCache, building it on first use, and draws it under the transform its caller left on the
 * world stack. It also stores handMatrix, which the fishing line reads straight afterwards.
 */
#include "client/renderer/entity/ItemInHandRenderer.h"

#include "Core/Math/SineTable.h"
#include "Core/Timing/Timing.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/entity/PlayerRenderer.h"
#include "client/renderer/model/Model.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/tile/TileTessellator.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/item/FishingRodItem.h"
#include "world/item/Item.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kUseEat = 1;
constexpr int kUseDrink = 2;
constexpr int kUseBow = 4;

float _sin(float radians) {
    return SineTable::instance().sin(radians);
}

float _cos(float radians) {
    return SineTable::instance().cos(radians);
}

// The count is ignored, so using up part of a stack does not dip the hand. Two empty stacks match
// whatever item they name.
bool _sameLook(const ItemInstance* a, const ItemInstance& b) {
    const bool aEmpty = a == nullptr || a->count == 0;
    const bool bEmpty = b.count == 0;
    if (aEmpty || bEmpty) {
        return aEmpty && bEmpty;
    }
    return a->item != nullptr && a->item == b.item && a->aux == b.aux;
}

} // namespace

ItemInHandRenderer::ItemInHandRenderer(KubrinClient* client, TileTessellator& tileTessellator)
    : textureTessellator(Tessellator::instance), client(client), tileTessellator(tileTessellator),
      itemEntityMaterial(Model::materialGroup(), "entity"),
      itemEntityAlphatestMaterial(Model::materialGroup(), "entity_alphatest"),
      itemInHandMaterial(Model::materialGroup(), "item_in_hand"),
      entityGlintMaterial(Model::materialGroup(), "entity_glint"),
      entityAlphatestGlintMaterial(Model::materialGroup(), "entity_alphatest_glint"),
      itemInHandGlintMaterial(Model::materialGroup(), "item_in_hand_glint"),
      flatColorMaterial(Model::materialGroup(), "entity_flat_color"),
      screenMaterial(RenderMaterialGroup::common, "ui_textured_and_glcolor") {}

ItemInHandRenderer::~ItemInHandRenderer() = default;

// Prefers the dispatcher's manager to the client's. The result can be null, so callers check it.
TextureManager* ItemInHandRenderer::_textures() const {
    EntityRenderDispatcher* dispatcher = EntityRenderer::entityRenderDispatcher;
    if (dispatcher != nullptr && dispatcher->textureManager != nullptr) {
        return dispatcher->textureManager;
    }
    return client != nullptr ? client->getTextures() : nullptr;
}

// Packs what can change a mesh: id in bits 0 to 15, aux in 16 to 31, the holder's type in 32 to 39
// and the animation frame in 40 to 47. Id 5 with aux 2 and no holder is 0x00020005; a holder of
// type 0x3F at frame 1 makes it 0x13F00020005. Anything new that alters the mesh must join the
// key, or a stale mesh will be drawn.
uint64_t ItemInHandRenderer::meshKey(const Mob* holder, const ItemInstance& stack) {
    const auto id = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(stack.getId())));
    uint32_t low = id;
    // For other items aux is left out, so a value that changes with use does not build a new mesh
    // each time.
    if (stack.item != nullptr && stack.item->isStackedByData()) {
        low |= static_cast<uint32_t>(static_cast<uint16_t>(stack.aux)) << 16;
    }
    uint64_t key = low;
    if (holder != nullptr) {
        key |= static_cast<uint64_t>(static_cast<uint32_t>(holder->getEntityTypeId()) & 0xFF) << 32;
        if (stack.item != nullptr) {
            const int frame = stack.item->getAnimationFrameFor(const_cast<Mob*>(holder));
            key |= static_cast<uint64_t>(static_cast<uint32_t>(frame) & 0xFF) << 40;
        }
    }
    return key;
}

// Eases the draw and caps it at 1, reached at 20 ticks: 10 ticks give f = 0.5 and (0.25 + 1) / 3,
// about 0.42.
float ItemInHandRenderer::bowDrawAmount(float ticksDrawn) {
    float f = ticksDrawn * 0.05f;
    f = (f * f + f * 2.0f) / 3.0f;
    return std::min(f, 1.0f);
}

void ItemInHandRenderer::tick() {
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    tick(player != nullptr ? player->getSelectedItem() : nullptr);
}

void ItemInHandRenderer::tick(const ItemInstance* selected) {
    // Saved before the change, because render blends from oldHeight to height within the tick.
    oldHeight = height;
    const float target = _sameLook(selected, heldItem) ? 1.0f : 0.0f;
    // At most 0.4 per tick. After a change of item the height goes 1, 0.6, 0.2, 0, the swap
    // happens at 0, and it climbs back through 0.4 and 0.8 to 1.
    height += std::clamp(target - height, -0.4f, 0.4f);
    // The swap waits until the hand is low, so the old item sinks before the new one rises.
    // heldItem is a copy, so it stays usable after the selected pointer is gone.
    if (height <= 0.1f) {
        heldItem = selected != nullptr ? *selected : ItemInstance();
    }
}

ItemMesh* ItemInHandRenderer::_getMesh(Mob* holder, const ItemInstance& stack) {
    const auto found = meshCache.find(meshKey(holder, stack));
    return found != meshCache.end() ? found->second.get() : nullptr;
}

ItemMesh* ItemInHandRenderer::_buildMesh(Mob* holder, const ItemInstance& stack) {
    // The cache owns the mesh, and building again under the same key frees the old one, so the
    // returned pointer should not be kept across a rebuild.
    std::unique_ptr<ItemMesh>& slot = meshCache[meshKey(holder, stack)];
    slot = std::make_unique<ItemMesh>();
    ItemMesh& built = *slot;
    built.itemId = static_cast<int16_t>(stack.getId());
    built.emissive = stack.item != nullptr && stack.item->isEmissive(stack.aux);
    if (ItemRenderer::isBlockShaped(stack) && stack.tile->renderShape != 22) {
        const Tile& tile = *stack.tile;
        Tessellator& t = Tessellator::instance;
        t.begin(zge::PrimitiveMode::QuadList, 0);
        // The batch begun here must still be open for end() to collect it as a mesh. The flag is
        // cleared again because the Tessellator is shared.
        t.keepBatchOpen = true;
        // A negative aux becomes 0 and the rest is cut to a byte: 300 turns into 44.
        tileTessellator.tessellateInGui(tile.id, static_cast<uint8_t>(std::max<int>(stack.aux, 0) & 0xFF));
        t.keepBatchOpen = false;
        built.mesh = t.end();
        built.texture = "terrain-atlas.tga";
        built.isSprite = false;
        // Read later by renderItem to pick between the plain and the alpha-tested materials.
        built.alphaTest =
            tile.renderLayer == 4 || tile.renderLayer == 7 || (tile.renderLayer == 3 && tile.fancy);
        return &built;
    }
    built.isSprite = true;
    // A stack with no item keeps a mesh without geometry, which renderItem does not draw.
    if (stack.item == nullptr) {
        return &built;
    }
    built.texture = stack.tile != nullptr ? "terrain-atlas.tga" : stack.item->textureFile;
    // A holder may show another icon for the same stack, which is why the holder takes part in the
    // cache key.
    const TextureUVSet& icon =
        holder != nullptr ? holder->getItemIcon(stack) : stack.item->getIcon(stack.aux, 0, false);
    TextureManager* textures = _textures();
    if (textures == nullptr) {
        return &built;
    }
    const TextureData& image = textures->getTextureData(built.texture);
    const auto w = static_cast<float>(image.width);
    const auto h = static_cast<float>(image.height);
    // Turns the icon's UVs into inclusive pixel bounds: u 0.25 to 0.3125 on an image 256 wide
    // gives x0 = 64 and x1 = 80 - 1 = 79. Rounding matters, as truncating 63.9999 would take in a
    // column of the neighbouring icon.
    const int x0 = static_cast<int>(std::lround(icon.u0 * w));
    const int y0 = static_cast<int>(std::lround(icon.v0 * h));
    const int x1 = static_cast<int>(std::lround(icon.u1 * w)) - 1;
    const int y1 = static_cast<int>(std::lround(icon.v1 * h)) - 1;
    textureTessellator.tessellate(image, x0, y0, x1, y1, true, true);
    built.mesh = textureTessellator.end();
    return &built;
}

void ItemInHandRenderer::renderItem(Entity& holder, const ItemInstance& stack, float partialTicks) {
    if (stack.tile != nullptr && stack.tile->renderShape == 22) {
        // The chest is drawn by the tile-entity renderers, never as a mesh.
        TileEntityRenderDispatcher::getInstance().renderDisplayChest();
        return;
    }
    // A holder that is not a mob counts as none, so its mesh is keyed by the stack alone.
    Mob* mob = holder.isMob() ? static_cast<Mob*>(&holder) : nullptr;
    ItemMesh* mesh = _getMesh(mob, stack);
    if (mesh == nullptr) {
        mesh = _buildMesh(mob, stack);
    }
    {
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        zge::Matrix& m = *world;
        // Blocks use the caller's transform as it is, while sprites are stood up in the hand
        // first. The 0.0625 scale makes 16 mesh units one unit, so the final shift of -16 is one
        // unit long before the outer 1.5 scale.
        if (mesh->isSprite) {
            m.scale(Vec3(1.5f, 1.5f, 1.5f));
            m.rotate(50.0f, Vec3(0.0f, 1.0f, 0.0f));
            m.rotate(335.0f, Vec3(0.0f, 0.0f, 1.0f));
            m.translate(Vec3(0.075f, -0.245f, -0.1f));
            m.scale(Vec3(0.0625f, 0.0625f, 0.0625f));
            m.rotate(90.0f, Vec3(0.0f, 0.0f, 1.0f));
            m.rotate(-90.0f, Vec3(1.0f, 0.0f, 0.0f));
            m.rotate(-90.0f, Vec3(0.0f, 1.0f, 0.0f));
            m.translate(Vec3(0.0f, 0.0f, -16.0f));
        }
        // Taken after the sprite steps, so that a point in the mesh's own units can be carried to
        // the hand; _renderFishingLine depends on this.
        handMatrix = m;
        const bool glint = stack.item != nullptr && stack.item->isGlint(&stack);
        TextureManager* textures = _textures();
        // The glint image goes to texture unit 1, leaving unit 0 to the item's own texture.
        if (glint) {
            if (textures != nullptr) {
                textures->bindTexture("misc/enchanted_item_glint.png", 1);
            }
            setupGlintShaderParameters(holder, Vec2(1.0f, 1.0f), partialTicks);
        } else if (mob != nullptr) {
            setupShaderParameters(holder, partialTicks);
        } else {
            // A holder that is not a mob gets no overlay, so fire does not colour the stack.
            setupShaderParameters(holder, Color::TRANSPARENT);
        }
        const MaterialPtr* material = nullptr;
        // No base texture is bound for a sprite, whose mesh was made from the image's pixels in
        // _buildMesh.
        if (mesh->isSprite) {
            material = glint ? &itemInHandGlintMaterial : &itemInHandMaterial;
        } else {
            if (textures != nullptr) {
                textures->bindTexture(mesh->texture, 0);
            }
            material = glint ? (mesh->alphaTest ? &entityAlphatestGlintMaterial : &entityGlintMaterial)
                             : (mesh->alphaTest ? &itemEntityAlphatestMaterial : &itemEntityMaterial);
        }
        if (!mesh->mesh.isEmpty()) {
            mesh->mesh.render(material->get());
        }
    }
    if (dynamic_cast<const FishingRodItem*>(stack.item) != nullptr) {
        _renderFishingLine(holder, partialTicks);
    }
}

// Draws the line from the rod's tip to the hook. It must follow the rod's own draw in renderItem,
// which leaves the matching handMatrix, and it draws nothing unless the holder is a player with a
// hook in the level and a local player exists.
void ItemInHandRenderer::_renderFishingLine(Entity& holder, float partialTicks) {
    if (!holder.isType(kEntityTypePlayer) || holder.level == nullptr) {
        return;
    }
    const auto& player = static_cast<const Player&>(holder);
    Entity* hook =
        player.fishingHookId != -1 ? holder.level->getEntity(player.fishingHookId, false) : nullptr;
    Player* local = client != nullptr ? client->getLocalPlayer() : nullptr;
    if (hook == nullptr || local == nullptr) {
        return;
    }
    // The rod's tip in the units of the sprite mesh, moved by handMatrix to where the rod was
    // drawn.
    Vec3 tip(15.0f, 0.0f, 1.0f);
    float w = 1.0f;
    handMatrix.transform(tip, w);
    // The hook is taken relative to the local player's interpolated position. The added 0.1 is the
    // top of the float cube built by FishHookRenderer.
    Vec3 end = hook->pos - local->getInterpolatedPos(partialTicks);
    end.y += 0.1f;
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::LineStrip, 17);
    // 17 points make 16 segments. x and z move evenly but y with the square, which makes the line
    // sag: half way along, m = 0.5 covers only a quarter of the height.
    for (int i = 0; i <= 16; ++i) {
        const float m = static_cast<float>(i) / 16.0f;
        t.vertex(end.x + (tip.x - end.x) * m, end.y + (tip.y - end.y) * m * m, end.z + (tip.z - end.z) * m);
    }
    // The points have already been through handMatrix, so the world matrix is replaced by the
    // identity; keeping the current one would transform them twice.
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    *world = zge::Matrix();
    zge::currentShaderColor = {0.0f, 0.0f, 0.0f, 1.0f};
    t.draw(flatColorMaterial);
}

void ItemInHandRenderer::render(float a) {
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    if (player == nullptr) {
        return;
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    zge::Matrix& m = *world;
    // How far the hand is lowered: nothing at height 1, 0.6 at height 0. Half way from 0.6 to 0.2
    // the height is 0.4 and the drop 0.36.
    const float drop = (1.0f - (oldHeight + (height - oldHeight) * a)) * 0.6f;
    if (heldItem.item != nullptr && heldItem.count > 0) {
        const Item& item = *heldItem.item;
        const int using_ = player->getItemUseTicksLeft();
        float attack = player->getAttackAnim(a);
        // An item in use does not swing, so an attack cannot disturb the eating, drinking or bow
        // pose.
        if (using_ >= 1 && (&item == Item::bow || item.getUseAnimation() != 0)) {
            attack = 0.0f;
        }
        // Both curves are 0 at the start and end of an attack, so the hand returns to rest. s2
        // peaks early, at 0.25, and s1 late, at about 0.71.
        const float s1 = _sin(attack * attack * kPi);
        const float s2 = _sin(std::sqrt(attack) * kPi);
        if (using_ < 1) {
            m.translate(
                Vec3(-0.4f * s2, 0.2f * _sin(std::sqrt(attack) * kPi * 2.0f), -0.2f * _sin(attack * kPi)));
        }
        const int animation = item.getUseAnimation();
        // At least 1, because it is a divisor below.
        const auto maxUse = static_cast<float>(std::max(item.getMaxUseDuration(), 1));
        if (using_ >= 1 && (animation == kUseEat || animation == kUseDrink)) {
            // u is the use time left, smoothed within the tick, and p the share already used. The
            // bobbing starts only once p passes 0.2 and repeats every 4 ticks.
            const float u = static_cast<float>(using_) - a + 1.0f;
            const float p = 1.0f - u / maxUse;
            m.translate(Vec3(0.0f, p > 0.2f ? std::fabs(_cos(u / 4.0f * kPi) * 0.1f) : 0.0f, 0.0f));
            // The high power brings the item to the mouth almost at once: with 3 of 32 ticks used,
            // k is already about 0.93.
            const float k = 1.0f - std::pow(u / maxUse, 27.0f);
            m.translate(Vec3(0.6f * k, -0.5f * k, 0.0f));
            m.rotate(90.0f * k, Vec3(0.0f, 1.0f, 0.0f));
            m.rotate(10.0f * k, Vec3(1.0f, 0.0f, 0.0f));
            m.rotate(30.0f * k, Vec3(0.0f, 0.0f, 1.0f));
        }
        m.translate(Vec3(0.56f, -0.52f - drop, -0.72f));
        m.rotate(45.0f, Vec3(0.0f, 1.0f, 0.0f));
        m.rotate(-20.0f * s1, Vec3(0.0f, 1.0f, 0.0f));
        m.rotate(-20.0f * s2, Vec3(0.0f, 0.0f, 1.0f));
        m.rotate(-80.0f * s2, Vec3(1.0f, 0.0f, 0.0f));
        m.scale(Vec3(0.4f, 0.4f, 0.4f));
        if (using_ >= 1 && animation == kUseBow) {
            m.rotate(-18.0f, Vec3(0.0f, 0.0f, 1.0f));
            m.rotate(-12.0f, Vec3(0.0f, 1.0f, 0.0f));
            m.rotate(-8.0f, Vec3(1.0f, 0.0f, 0.0f));
            m.translate(Vec3(-0.9f, 0.2f, 0.0f));
            // Time drawn so far, counted up from the ticks left.
            const float c = maxUse - (static_cast<float>(using_) - a + 1.0f);
            const float f = bowDrawAmount(c);
            // The bow trembles only after the draw has begun, and harder the further it is pulled,
            // up to 0.009 at full draw.
            if (f > 0.1f) {
                m.translate(Vec3(0.0f, _sin((c - 0.1f) * 1.3f) * 0.01f * (f - 0.1f), 0.0f));
            }
            m.translate(Vec3(0.0f, 0.0f, f * 0.1f));
            // Stretches the bow by up to 1.2 along a slanted axis: the turns before the scale are
            // undone by the ones after it, so with f = 0 these steps cancel out. The angles are
            // those renderItem applies to sprites and should change together with them.
            m.rotate(-335.0f, Vec3(0.0f, 0.0f, 1.0f));
            m.rotate(-50.0f, Vec3(0.0f, 1.0f, 0.0f));
            m.translate(Vec3(0.0f, 0.5f, 0.0f));
            m.scale(Vec3(1.0f, 1.0f, 1.0f + f * 0.2f));
            m.translate(Vec3(0.0f, -0.5f, 0.0f));
            m.rotate(50.0f, Vec3(0.0f, 1.0f, 0.0f));
            m.rotate(335.0f, Vec3(0.0f, 0.0f, 1.0f));
        }
        // client cannot be null here, since a player was found through it. The sway follows the
        // clock, not the player's steps: at its peak of 0.011 it tilts the item by about 0.3
        // degrees.
        if (client->getOptions().getBooleanValue(&Options::Option::viewBobbing)) {
            const float bobbing = _sin(static_cast<float>(Timing::getTimeS()) * 2.0f) * 0.011f;
            m.translate(Vec3(0.0f, bobbing, 0.0f));
            m.rotate(bobbing * 360.0f * 0.075f, Vec3(1.0f, 0.0f, 0.0f));
        }
        if (item.isRotatedInHand()) {
            m.rotate(180.0f, Vec3(0.0f, 1.0f, 0.0f));
        }
        renderItem(*player, heldItem, a);
        return;
    }
    // Reached only with nothing held, so these checks hide the bare arm but not a held item.
    if (player->handsBusy || player->isInvisible()) {
        return;
    }
    const float attack = player->getAttackAnim(a);
    // At attack 0 every sine is 0, leaving just the resting pose built by the steps that follow.
    m.translate(Vec3(-0.3f * _sin(std::sqrt(attack) * kPi), 0.4f * _sin(std::sqrt(attack) * kPi * 2.0f),
                     -0.4f * _sin(attack * kPi)));
    m.translate(Vec3(0.64f, -0.6f - drop, -0.72f));
    m.rotate(45.0f, Vec3(0.0f, 1.0f, 0.0f));
    m.rotate(70.0f * _sin(std::sqrt(attack) * kPi), Vec3(0.0f, 1.0f, 0.0f));
    m.rotate(-20.0f * _sin(attack * attack * kPi), Vec3(0.0f, 0.0f, 1.0f));
    m.translate(Vec3(-1.0f, 3.6f, 3.5f));
    m.rotate(120.0f, Vec3(0.0f, 0.0f, 1.0f));
    m.rotate(200.0f, Vec3(1.0f, 0.0f, 0.0f));
    m.rotate(-135.0f, Vec3(0.0f, 1.0f, 0.0f));
    m.translate(Vec3(5.6f, 0.0f, 0.0f));
    EntityRenderDispatcher* dispatcher = EntityRenderer::entityRenderDispatcher;
    if (dispatcher == nullptr) {
        return;
    }
    // If the player's renderer is of another kind no arm is drawn. The skin is bound before the
    // arm that uses it.
    if (auto* renderer = dynamic_cast<PlayerRenderer*>(dispatcher->getRenderer(*player))) {
        renderer->bindMobTexture(*player);
        renderer->renderHand(*player, a);
    }
}

// Draws the flames first and then the wall, so a burning player stuck in a tile gets both.
void ItemInHandRenderer::renderScreenEffect(Player& player, float) {
    TextureManager* textures = _textures();
    Tessellator& t = Tessellator::instance;
    if (player.isOnFire() && Tile::fire != nullptr) {
        if (textures != nullptr) {
            textures->bindTexture("terrain-atlas.tga", 0);
        }
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 0.9f};
        const TextureUVSet& flame = Tile::fire->getTexture(0);
        // Two overlapping flame quads, one for each side: n flips both the shift and the turn, so
        // they mirror each other.
        for (const float n : {1.0f, -1.0f}) {
            zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
            world->translate(Vec3(0.24f * n, -0.3f, 0.0f));
            world->rotate(10.0f * -n, Vec3(0.0f, 1.0f, 0.0f));
            t.begin(zge::PrimitiveMode::QuadList, 4);
            t.vertexUV(-0.5f, -0.5f, -0.5f, flame.u1, flame.v1);
            t.vertexUV(0.5f, -0.5f, -0.5f, flame.u0, flame.v1);
            t.vertexUV(0.5f, 0.5f, -0.5f, flame.u0, flame.v0);
            t.vertexUV(-0.5f, 0.5f, -0.5f, flame.u1, flame.v0);
            t.draw(screenMaterial);
        }
    }
    // A player with noClip passes through tiles freely and keeps a clear view.
    if (!player.isInWall() || player.abilities.noClip || player.region == nullptr) {
        return;
    }
    // An id can have no tile behind it, hence the null check before its texture is used.
    const Tile* tile = Tile::tiles[player.region->getTile(TilePos(player.pos))];
    if (tile == nullptr) {
        return;
    }
    if (textures != nullptr) {
        textures->bindTexture("terrain-atlas.tga", 0);
    }
    zge::currentShaderColor = {0.3f, 0.3f, 0.3f, 1.0f};
    const TextureUVSet& face = tile->getTexture(2);
    // Clip-space squares over the four quadrants of the screen.
    zge::MatrixStack::Ref projection = zge::projectionMatrixStack.pushIdentity();
    // View and world are reset along with the projection, so neither the camera nor the hand's
    // transform moves the squares.
    zge::MatrixStack::Ref view = zge::viewMatrixStack.pushIdentity();
    zge::MatrixStack::Ref world = zge::worldMatrixStack.pushIdentity();
    t.begin(zge::PrimitiveMode::QuadList, 16);
    // Each pair is the lower left corner of a square of side 1. Together they span -1 to 1 both
    // ways, showing the tile's image four times instead of stretching it once.
    for (const auto& [x, y] : {std::pair{-1.0f, -1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, 0.0f}}) {
        t.vertexUV(x, y, -0.5f, face.u1, face.v1);
        t.vertexUV(x + 1.0f, y, -0.5f, face.u0, face.v1);
        t.vertexUV(x + 1.0f, y + 1.0f, -0.5f, face.u0, face.v0);
        t.vertexUV(x, y + 1.0f, -0.5f, face.u1, face.v0);
    }
    t.draw(screenMaterial);
}
