#pragma once

#include "Core/Math/Color.h"
#include "Input/RectangleArea.h"

#include <string>
#include <utility>

class UIComponent;
struct RenderBatch;

// The drawing interface of the data-driven user interface: the screen view
// and its components draw only through it. Texts and images are queued and
// drawn a queue at a time; colour and alpha are state taken by each request;
// rectangles, nested stencil clipping and the meshes cached for batches of
// custom-rendered controls complete it. Positions and sizes are GUI units.
// Texture origins and extents are texels.
//
// User-interface thread only.
class UIRenderContext {
public:
    using Point = std::pair<float, float>;

    virtual ~UIRenderContext() = default;

    virtual void setColor(const Color& color) = 0;
    // Replaces the colour's alpha in every draw.
    virtual void setAlpha(float alpha) = 0;
    virtual RectangleArea measureText(const std::string& text) = 0;
    // Alignment 0 left, 1 right, anything else centred; font size 0 small,
    // anything else normal.
    virtual void drawText(const RectangleArea& rect, const std::string& text, int alignment,
                          int fontSize) = 0;
    virtual void drawTextWithShadow(const RectangleArea& rect, const std::string& text, int alignment,
                                    int fontSize) = 0;
    virtual void flushText() = 0;
    virtual void drawImage(const std::string& texture, const Point& position, const Point& size,
                           const Point& uv, const Point& uvSize) = 0;
    virtual void flushImages() = 0;
    virtual void beginCachedMesh(const RenderBatch& batch) = 0;
    virtual void endCachedMesh(const RenderBatch& batch) = 0;
    virtual void drawRectangle(const RectangleArea& rect, int thickness) = 0;
    virtual void fillRectangle(const RectangleArea& rect) = 0;
    virtual void increaseStencilRef() = 0;
    virtual void decreaseStencilRef() = 0;
    virtual void resetStencilRef() = 0;
    virtual void fillRectangleStencil(const RectangleArea& rect) = 0;
    // Ends the frame's UI drawing.
    virtual void endFrame() = 0;
    // A custom-render component's update; true when it must be drawn again.
    virtual bool updateCustom(UIComponent& component) = 0;
    virtual void renderCustom(UIComponent& component) = 0;
};
