#pragma once

#include "Renderer/HAL/Base/StateDescriptions.h"

namespace zge {

class RenderContextGL;

// A blend set-up. GL has no blend object: the state is its description,
// applied when bound.
class BlendStateGL {
public:
    // Keeps the description; binds it at once when the context has bound no
    // blend state yet.
    void createBlendState(RenderContextGL& context, const BlendStateDescription& description);
    // Skipped when the context's last bound description equals this one and
    // `force` is false.
    void bindBlendState(RenderContextGL& context, bool force = false) const;
    const BlendStateDescription& getDescription() const { return description; }

    // Sets the GL blend state the description says (a current context).
    static void apply(const BlendStateDescription& description);

private:
    BlendStateDescription description;
};

} // namespace zge
