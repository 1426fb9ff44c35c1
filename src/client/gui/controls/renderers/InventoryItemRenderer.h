#pragma once

#include "client/gui/controls/renderers/UICustomRenderer.h"
#include "client/renderer/entity/EntityShaderManager.h"

#include <cstdint>
#include <string>

class Item;

// The item of "#item_id_aux" (the id in the upper 16 bits, the aux value in
// the lower 16; -1 is no item) as an inventory icon, in cached batches: one
// mesh per draw mode, atlas and material. The packed value is read unsigned,
// so every id outside the item table is no item.
class InventoryItemRenderer : public UICustomRenderer {
public:
    // The item of a packed value, or null; `aux` takes the lower 16 bits.
    static const Item* decodeItem(int32_t packed, uint16_t& aux);

    bool update(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;
    void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;
    int32_t getBatchType() const override { return 1; }
    int32_t getBatchKey() const override { return batchKey; }
    std::string getTextureName(int unit) const override;
    std::string getMaterialName() const override { return materialName; }

protected:
    // -1: nothing to draw; else the draw mode + 1.
    int32_t batchKey = -1;
    int32_t itemId = -1;
    uint16_t aux = 0;
    float lastX = 0.0f;
    float lastY = 0.0f;
    std::string textureName;
    std::string materialName;
};

// The glint pass over an item icon whose item reports a glint: the glint
// texture on unit 1, scrolled across the icon's rectangle.
class InventoryFoilItemRenderer : public InventoryItemRenderer, public EntityShaderManager {
public:
    bool update(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;
    void preRenderSetup() override;
    void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;
    std::string getTextureName(int unit) const override;

private:
    bool glint = false;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    float iconWidth = 0.0f;
    float iconHeight = 0.0f;
};
