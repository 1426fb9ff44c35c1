/*
 * Draws item stacks along two routes: into the world as dropped entities, and onto the screen as
 * slot icons with a durability bar. Both split on isBlockShaped: block tiles are handed to a tile
 * renderer, other stacks become textured quads built here. All of it goes through one shared
 * Tessellator whose offset, scale and transform flag outlive a draw, so a method that changes them
 * must put them back before it returns.
 */
#include "client/renderer/entity/ItemRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/ItemInHandRenderer.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/tile/TileTessellator.h"
#include "util/Random.h"
#include "world/entity/item/ItemEntity.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

ItemRenderer* ItemRenderer::getInstance() {
    static const std::unique_ptr<ItemRenderer> instance = std::make_unique<ItemRenderer>();
    return instance.get();
}

// The tile tessellator writes into the same shared Tessellator as the icons, which is how the
// offset and scale set in renderGuiItem reach the block it builds.
ItemRenderer::ItemRenderer()
    : tileTessellator(std::make_unique<TileTessellator>(Tessellator::instance, nullptr)),
      fillColorMaterial(RenderMaterialGroup::common, "ui_fill_color"),
      texturedMaterial(RenderMaterialGroup::common, "ui_textured"),
      textureAndColorMaterial(RenderMaterialGroup::common, "ui_texture_and_color"),
      itemGlintMaterial(RenderMaterialGroup::common, "ui_item_glint"),
      fillGradientMaterial(RenderMaterialGroup::common, "ui_fill_gradient") {
    Random random;
    for (float& j : jitter) {
        j = random.nextFloat() * 2.0f - 1.0f;
    }
}

// Defined here, where TileTessellator is a complete type, because unique_ptr needs the full type
// to delete it.
ItemRenderer::~ItemRenderer() = default;

int32_t ItemRenderer::drawModeOf(const ItemInstance& stack) {
    if (isBlockShaped(stack)) {
        return kBlockTiles;
    }
    return stack.tile != nullptr ? kFlatTiles : kItems;
}

bool ItemRenderer::isBlockShaped(const ItemInstance& stack) {
    if (stack.tile == nullptr) {
        return false;
    }
    switch (stack.tile->renderShape) {
    case 0:
    case 10:
    case 11:
    case 13:
    case 21:
    case 22:
    case 26:
    case 31:
    case 32:
    case 43:
    case 67:
    case 68: return true;
    default: return false;
    }
}

// The limits are exclusive: 5 gives two copies, 6 and 20 give three, 21 gives four. render indexes
// jitter with three values per copy, so its 16 entries would serve five copies but not six.
int32_t ItemRenderer::copiesFor(int32_t count) {
    if (count > 20) {
        return 4;
    }
    if (count > 5) {
        return 3;
    }
    return count > 1 ? 2 : 1;
}

bool ItemRenderer::drawsInMode(int32_t mode, const ItemInstance& stack) {
    if (isBlockShaped(stack)) {
        return mode == kBlockTiles || mode == kAll;
    }
    // Past this check the stack has an item, which renderGuiItem relies on when it reads
    // stack->item without a test of its own.
    if (stack.item == nullptr) {
        return false;
    }
    switch (mode) {
    case kAll: return true;
    case kFlatTiles: return stack.tile != nullptr;
    case kItems: return stack.tile == nullptr;
    case kGlint: return stack.item->isGlint(&stack);
    default: return false;
    }
}

bool ItemRenderer::_bind(const std::string& name, uint32_t unit) {
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    if (dispatcher == nullptr || dispatcher->textureManager == nullptr) {
        return false;
    }
    return dispatcher->textureManager->bindTexture(name, unit);
}

void ItemRenderer::render(Entity& entity, const Vec3& position, float, float partialTicks) {
    if (entity.getEntityTypeId() != ItemEntity::kType) {
        return;
    }
    auto& dropped = static_cast<ItemEntity&>(entity);
    const ItemInstance& stack = dropped.item;
    const float age = static_cast<float>(dropped.tickCount) + partialTicks;
    const float b = dropped.bobOffset;
    const int32_t copies = copiesFor(stack.count);
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // Adding one to the sine keeps the bob between 0 and 0.2 above the position, never below it.
    // One cycle takes about 63 ticks, and bobOffset shifts its phase.
    world->translate(Vec3(position.x, position.y + (std::sin(age / 10.0f + b) + 1.0f) * 0.1f, position.z));
    EntityRenderDispatcher* dispatcher = entityRenderDispatcher;
    if (isBlockShaped(stack)) {
        world->rotate((age * 0.05f + b) * 57.295776f, Vec3(0.0f, 1.0f, 0.0f));
        _bind("terrain-atlas.tga", 0);
        world->scale(Vec3(0.25f, 0.25f, 0.25f));
        for (int32_t i = 0; i < copies; ++i) {
            // Each copy gets its own matrix, so its shift does not add to the next one's. The
            // shift lies inside the quarter scale: a jitter of 1 moves a copy by 0.8 * 0.25 = 0.2.
            zge::MatrixStack::Ref copy = zge::worldMatrixStack.push();
            if (i > 0) {
                const auto j = static_cast<size_t>(i * 3);
                copy->translate(Vec3(jitter[j], jitter[j + 1], jitter[j + 2]) * 0.8f);
            }
            if (dispatcher != nullptr && dispatcher->itemInHandRenderer != nullptr) {
                dispatcher->itemInHandRenderer->renderItem(entity, stack, partialTicks);
            }
        }
        return;
    }
    if (stack.item == nullptr || stack.count == 0) {
        return;
    }
    const TextureUVSet& icon = stack.item->getIcon(stack.aux, 0, false);
    Tessellator& t = Tessellator::instance;
    // All copies share one batch and one draw. The first copy sets no offset, so it relies on the
    // offset being zero on entry.
    t.begin(zge::PrimitiveMode::QuadList, 4 * copies);
    t.normal(0.0f, 0.0f, 1.0f);
    for (int32_t i = 0; i < copies; ++i) {
        if (i > 0) {
            const auto j = static_cast<size_t>(i * 3);
            t.offset = glm::vec3(jitter[j], jitter[j + 1], jitter[j + 2]) * 0.3f;
        }
        t.vertexUV(-0.5f, -0.25f, 0.0f, icon.u0, icon.v1);
        t.vertexUV(0.5f, -0.25f, 0.0f, icon.u1, icon.v1);
        t.vertexUV(0.5f, 0.75f, 0.0f, icon.u1, icon.v0);
        t.vertexUV(-0.5f, 0.75f, 0.0f, icon.u0, icon.v0);
    }
    _bind(stack.tile != nullptr ? "terrain-atlas.tga" : stack.item->textureFile, 0);
    world->scale(Vec3(0.5f, 0.5f, 0.5f));
    // Turns about the vertical axis only, so the icon follows the camera's yaw but stays upright
    // when the camera looks up or down.
    world->rotate(180.0f - (dispatcher != nullptr ? dispatcher->cameraYaw : 0.0f), Vec3(0.0f, 1.0f, 0.0f));
    if (stack.item->isGlint(&stack)) {
        _bind("misc/enchanted_item_glint.png", 1);
        // The glint scale is the inverse of the icon's size in its atlas, so an icon 0.0625 wide
        // gives 16. A zero extent falls back to 1 to avoid a division by zero.
        const float du = std::fabs(icon.u1 - icon.u0);
        const float dv = std::fabs(icon.v1 - icon.v0);
        setupGlintShaderParameters(entity, Vec2(du > 0.0f ? 1.0f / du : 1.0f, dv > 0.0f ? 1.0f / dv : 1.0f),
                                   partialTicks);
        t.draw(alphatestGlintMaterial);
    } else {
        setupShaderParameters(entity, Color::TRANSPARENT, entity.tint, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f),
                              Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), 1.0f);
        t.draw(alphatestMaterial);
    }
    // Clears the last copy's offset, which would otherwise shift whatever is built next with the
    // shared tessellator.
    t.offset = glm::vec3(0.0f);
}

void ItemRenderer::renderGuiItem(int32_t mode, const ItemInstance* stack, float x, float y, float brightness,
                                 float scale, float alpha) {
    if (stack == nullptr || !drawsInMode(mode, *stack)) {
        return;
    }
    if (isBlockShaped(*stack)) {
        Tessellator& t = Tessellator::instance;
        // The origin moves left and down as the block grows: (x + 1, y + 13) with size factor 9 at
        // scale 1, (x - 5, y + 17) with 18 at scale 2.
        t.offset = glm::vec3(x + 1.0f - (scale - 1.0f) * 6.0f, y + 13.0f + (scale - 1.0f) * 4.0f, -10.0f);
        t.scale *= scale * 9.0f;
        t.transformEnabled = true;
        // A negative aux is raised to 0 first, since the cast to a byte would turn -1 into 255.
        tileTessellator->renderGuiTile(stack->tile->id, static_cast<uint8_t>(std::max<int>(stack->aux, 0)),
                                       brightness, alpha);
        t.offset = glm::vec3(0.0f);
        t.scale = 1.0f;
        t.transformEnabled = false;
        return;
    }
    const int32_t tint = stack->tile != nullptr ? stack->tile->getColor(stack->aux) : -1;
    _renderGuiIcon(x, y, stack->item->getIcon(stack->aux, 0, true), brightness, tint, scale,
                   stack->item->isGlint(stack), alpha);
}

void ItemRenderer::renderGuiItemInAtlas(TextureManager& textures, const ItemInstance* stack, int32_t frame,
                                        float x, float y, float brightness, float scale, bool forceGlint) {
    if (stack == nullptr) {
        return;
    }
    if (isBlockShaped(*stack)) {
        textures.bindTexture("terrain-atlas.tga", 0);
        renderGuiItem(kAll, stack, x, y, brightness, scale);
        return;
    }
    if (stack->item == nullptr) {
        return;
    }
    textures.bindTexture(stack->tile != nullptr ? "terrain-atlas.tga" : stack->item->textureFile, 0);
    const int32_t tint = stack->tile != nullptr ? stack->tile->getColor(stack->aux) : -1;
    const bool glint = forceGlint || stack->item->isGlint(stack);
    if (glint) {
        textures.bindTexture("misc/enchanted_item_glint.png", 1);
    }
    // Unlike renderGuiItem, this shifts the icon one unit left and one down and adds the item's
    // own vertical offset.
    _renderGuiIcon(x - 1.0f, y + 1.0f + static_cast<float>(stack->item->getIconYOffset()),
                   stack->item->getIcon(stack->aux, frame, false), brightness, tint, scale, glint);
}

void ItemRenderer::_renderGuiIcon(float x, float y, const TextureUVSet& icon, float brightness, int32_t tint,
                                  float scale, bool glint, float alpha) {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    // A tint of -1 means untinted. Any other value holds red, green and blue bytes from high to
    // low: 0x80FF40 at brightness 0.5 gives about 0.25, 0.5 and 0.13.
    if (tint == -1) {
        t.color(brightness, brightness, brightness, alpha);
    } else {
        const auto channel = [&](int shift) {
            return std::clamp(static_cast<float>((tint >> shift) & 0xFF) / 255.0f * brightness, 0.0f, 1.0f);
        };
        t.color(channel(16), channel(8), channel(0), alpha);
    }
    // Grows the quad evenly about its centre: at scale 2, r is 8 and the icon spans x - 8 to x +
    // 24.
    const float r = (scale - 1.0f) * 8.0f;
    t.vertexUV(x - r, y + 16.0f + r, 0.0f, icon.u0, icon.v1);
    t.vertexUV(x + 16.0f + r, y + 16.0f + r, 0.0f, icon.u1, icon.v1);
    t.vertexUV(x + 16.0f + r, y - r, 0.0f, icon.u1, icon.v0);
    t.vertexUV(x - r, y - r, 0.0f, icon.u0, icon.v0);
    if (glint) {
        _bind("misc/enchanted_item_glint.png", 1);
        setupGlintUVAnimation(icon);
        t.draw(itemGlintMaterial);
    } else {
        t.draw(textureAndColorMaterial);
    }
}

void ItemRenderer::renderDurabilityBar(const ItemInstance* stack, float x, float y) {
    if (stack == nullptr || stack->count == 0 || stack->item == nullptr) {
        return;
    }
    const int32_t maxDamage = stack->item->getMaxDamage();
    const int32_t damage = stack->aux;
    // Undamaged stacks and items that cannot wear get no bar, and the divisions below never see a
    // zero maxDamage.
    if (maxDamage <= 0 || damage < 1) {
        return;
    }
    // Adding a half before the floor rounds to the nearest integer. Damage 50 of 100 gives g =
    // floor(255.5 - 127.5) = 128 and w = floor(13.5 - 6.5) = 7.
    const auto g = static_cast<int32_t>(
        std::floor(255.5f - static_cast<float>(damage) * 255.0f / static_cast<float>(maxDamage)));
    const auto w = static_cast<int32_t>(
        std::floor(13.5f - static_cast<float>(damage) * 13.0f / static_cast<float>(maxDamage)));
    const float left = x + 2.0f;
    const float top = y + 13.0f;
    // The bars overlap, so they are drawn from back to front with the remaining durability last.
    // Damage above the maximum can make w negative, and the clamp stops that bar from extending
    // left of its start.
    _fillBar(left, top, 13.0f, 0x000000);
    _fillBar(left, top, 12.0f, (((255 - g) / 4) << 16) | (63 << 8));
    _fillBar(left, top, static_cast<float>(std::max(w, 0)), ((255 - g) << 16) | (g << 8));
}

void ItemRenderer::_fillBar(float x, float y, float width, int32_t rgb) {
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.color((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    t.vertex(x, y, 0.0f);
    t.vertex(x, y + 1.0f, 0.0f);
    t.vertex(x + width, y + 1.0f, 0.0f);
    t.vertex(x + width, y, 0.0f);
    t.draw(fillGradientMaterial);
}
