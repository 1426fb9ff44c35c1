#pragma once

#include "Core/Math/Color.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CustomRenderComponent;
class SpriteComponent;
class TextComponent;

// Components of one layer drawn together because they share render state:
// sprites of one texture, colour and alpha, texts of one alpha, custom
// renderers of one batch type, key, textures and material. Made anew for
// every frame by the screen view; the components are not owned.
struct RenderBatch {
    static constexpr int32_t kDirect = 0;
    // The render context keeps the geometry of the batch as a mesh.
    static constexpr int32_t kCachedMesh = 1;

    int32_t batchType = kDirect;
    int32_t batchKey = 0;
    int32_t layer = 0;
    float alpha = 1.0f;
    Color color = Color::TRANSPARENT;
    // A sprite batch: its texture and two empty names; a custom batch: the
    // textures of units 0 and 1 and the material; a text batch: empty.
    std::array<std::string, 3> names;
    bool redraw = true;
    std::vector<CustomRenderComponent*> customComponents;
    std::vector<SpriteComponent*> sprites;
    std::vector<TextComponent*> texts;

    int32_t getElementCount() const {
        return static_cast<int32_t>(customComponents.size() + sprites.size() + texts.size());
    }
};
