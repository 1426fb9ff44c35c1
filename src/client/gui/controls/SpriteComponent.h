#pragma once

#include "Core/Math/Color.h"
#include "client/gui/controls/UIComponent.h"

#include <string>

class UIRenderContext;

// An image over its control's rectangle, or a nine-slice frame whose border
// keeps its texel size whatever the control's size.
class SpriteComponent : public UIComponent {
public:
    void render(UIRenderContext& context);

    // Passed unchanged to the render context.
    std::string texture;
    // The source rectangle in texels.
    float u = 0.0f;
    float v = 0.0f;
    float uvWidth = 0.0f;
    float uvHeight = 0.0f;
    float alpha = 1.0f;
    Color color = Color::WHITE;
    // The border width of a nine-slice frame; 0 or less draws the image
    // whole.
    float nineSliceSize = 0.0f;
};
