#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/Matrix.h"
#include "Renderer/Mesh.h"
#include "client/renderer/TextureTessellator.h"
#include "client/renderer/entity/EntityShaderManager.h"
#include "world/item/ItemInstance.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class KubrinClient;
class Mob;
class Player;
class TextureManager;
class TileTessellator;

// The cached look of an item: an extruded icon or a small 3-D tile.
struct ItemMesh {
    // The item id (the tile id for a tile without item, 0 for neither, -1
    // for an invalid stack).
    int16_t itemId = 0;
    bool isSprite = false;
    zge::Mesh mesh;
    std::string texture;
    bool alphaTest = false;
    bool emissive = false;
};

// Draws held items: the local player's item or bare arm in the first
// person with the equip, swing, eating and bow poses, and one stack in the
// current world matrix for any holder (mobs, dropped items). One mesh is
// cached per item look and holder kind; the cache is emptied on
// suspension. Frame thread only.
class ItemInHandRenderer : public EntityShaderManager, public AppPlatformListener {
public:
    // The client may be null: then nothing is drawn in the first person.
    ItemInHandRenderer(KubrinClient* client, TileTessellator& tileTessellator);
    ~ItemInHandRenderer() override;

    void onAppSuspended() override { meshCache.clear(); }

    // The equip animation from the local player's selected item.
    void tick();
    // One step with that selected stack (null: none): lowers a changed item
    // by at most 0.4 a tick and swaps it once at 0.1 or below.
    void tick(const ItemInstance* selected);
    void render(float partialTicks);
    // The stack in the current world matrix; a chest tile is left to the
    // tile-entity renderers.
    void renderItem(Entity& holder, const ItemInstance& stack, float partialTicks);
    // Flames while the player burns; the tile's face, dimmed, while its head
    // is inside one (not while flying through tiles).
    void renderScreenEffect(Player& player, float partialTicks);

    ItemMesh* _getMesh(Mob* holder, const ItemInstance& stack);
    ItemMesh* _buildMesh(Mob* holder, const ItemInstance& stack);

    // Bits 0-31 the item (with the aux value above bit 16 for an item
    // stacked by data); with a holder, its type's low byte in bits 32-39 and
    // the item's animation frame for it in bits 40-47.
    static uint64_t meshKey(const Mob* holder, const ItemInstance& stack);
    // How far a bow is drawn after that many ticks: 0 to 1.
    static float bowDrawAmount(float ticksDrawn);

    TextureTessellator textureTessellator;
    ItemInstance heldItem;
    KubrinClient* client;
    float height = 0.0f;
    float oldHeight = 0.0f;
    TileTessellator& tileTessellator;
    MaterialPtr itemEntityMaterial;
    MaterialPtr itemEntityAlphatestMaterial;
    MaterialPtr itemInHandMaterial;
    MaterialPtr entityGlintMaterial;
    MaterialPtr entityAlphatestGlintMaterial;
    MaterialPtr itemInHandGlintMaterial;
    MaterialPtr flatColorMaterial;
    MaterialPtr screenMaterial;
    std::unordered_map<uint64_t, std::unique_ptr<ItemMesh>> meshCache;
    // The world matrix the last item was drawn with.
    zge::Matrix handMatrix;

private:
    TextureManager* _textures() const;
    void _renderFishingLine(Entity& holder, float partialTicks);
};
