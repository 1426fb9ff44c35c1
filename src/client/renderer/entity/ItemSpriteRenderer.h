#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/Mesh.h"
#include "client/renderer/entity/EntityRenderer.h"

#include <map>
#include <string>

class Item;
struct TextureUVSet;

// A thrown item (egg, snowball) drawn as a camera-facing quad of its icon,
// with the glint where isFoil holds. Frame thread only.
class ItemSpriteRenderer : public EntityRenderer, public AppPlatformListener {
public:
    // `item` may be null: nothing is drawn then.
    explicit ItemSpriteRenderer(Item* item);

    void render(Entity& entity, const Vec3& position, float yaw, float partialTicks) override;
    void onAppSuspended() override { mesh.reset(); }

    // The item's icon for aux value 0.
    virtual const TextureUVSet& getIcon(Entity& entity);
    virtual bool isFoil(Entity&) { return false; }

    // One unit billboard quad over the icon, normal (0, 0, 1).
    static zge::Mesh buildQuad(const TextureUVSet& icon);

    Item* item;
    std::string textureName;
    zge::Mesh mesh;

protected:
    // The mesh to draw for the entity, built when empty.
    virtual zge::Mesh& _meshFor(Entity& entity);
};

// The bottle of experience: an item sprite that always glints.
class FoilItemSpriteRenderer : public ItemSpriteRenderer {
public:
    using ItemSpriteRenderer::ItemSpriteRenderer;

    bool isFoil(Entity&) override { return true; }
};

// A thrown splash potion: the potion's icon for its synchronised id, with
// the glint when the potion has an effect. An id that names no potion is
// drawn as a plain bottle without glint. One quad per effect id.
class ThrownPotionRenderer : public ItemSpriteRenderer {
public:
    using ItemSpriteRenderer::ItemSpriteRenderer;

    void onAppSuspended() override;

    const TextureUVSet& getIcon(Entity& entity) override;
    bool isFoil(Entity& entity) override;

    // The effect id of the entity's potion, 0 for none or an unknown id.
    static int32_t effectIdOf(Entity& entity);

    std::map<int32_t, zge::Mesh> meshes;

protected:
    zge::Mesh& _meshFor(Entity& entity) override;
};
