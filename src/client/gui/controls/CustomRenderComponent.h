#pragma once

#include "client/gui/controls/UIComponent.h"

#include <memory>

class KubrinClient;
class UICustomRenderer;

// Draws its control with a custom renderer (item icons, the panorama, bars,
// tooltips ...); without a renderer it draws nothing.
class CustomRenderComponent : public UIComponent {
public:
    void setRenderer(std::shared_ptr<UICustomRenderer> renderer);
    const std::shared_ptr<UICustomRenderer>& getRenderer() const { return renderer; }

    // True without a renderer or owner, else the renderer's answer.
    bool update(KubrinClient& client);
    void render(KubrinClient& client);

private:
    std::shared_ptr<UICustomRenderer> renderer;
};
