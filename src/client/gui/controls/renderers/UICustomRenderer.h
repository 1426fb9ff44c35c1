#pragma once

#include <cstdint>
#include <memory>
#include <string>

class KubrinClient;
class UIControl;

// Draws what sprites and texts cannot, for a control of type "custom". Its
// inputs are the owner control's position, size and property bag and the
// client. The screen view asks `update` once per frame before batching the
// control (true: draw again) and then calls `render`; controls of one layer
// are batched by batch type, batch key, the two texture names and the
// material name. Batch type 0 draws directly; 1 lets the render context
// collect what `render` emits into the shared tessellator into one mesh per
// batch. A batch key of -1 leaves the control undrawn.
//
// Owned by its component through a shared handle. User-interface thread
// only.
class UICustomRenderer {
public:
    virtual ~UICustomRenderer() = default;

    // On the first control of each batch, after the batch's render calls.
    virtual void preRenderSetup() {}
    virtual bool update(KubrinClient& client, const std::shared_ptr<UIControl>& owner);
    virtual void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) = 0;
    virtual int32_t getBatchType() const { return 0; }
    virtual int32_t getBatchKey() const { return 0; }
    // Unit 0 or 1; empty binds nothing.
    virtual std::string getTextureName(int unit) const;
    virtual std::string getMaterialName() const;
};
