#pragma once

#include "client/SkinRepository.h"
#include "client/gui/controls/renderers/UICustomRenderer.h"

#include <memory>

class ClientSkinInfoData;
class PlayerModel;

// The selected skin on a player model in its UI pose, turning unless the
// property bag's "rotate" is false. The skin is taken at the first draw; a
// later change of the selection shows in renderers made afterwards.
class PaperDollRenderer : public UICustomRenderer {
public:
    PaperDollRenderer();
    ~PaperDollRenderer() override;

    void render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) override;

    const PlayerModel* getModel() const { return model.get(); }

private:
    float clock = 0.0f;
    bool setUp = false;
    std::unique_ptr<PlayerModel> model;
    const Skin* skin = nullptr;
    std::unique_ptr<ClientSkinInfoData> skinData;
};
