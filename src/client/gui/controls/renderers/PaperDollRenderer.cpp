/*
 * Builds the model and skin data on the first render, then on each one binds the skin, places the
 * model at the control's centre and turns it by the accumulated clock. Construction stays cheap,
 * and getModel returns null until that first render.
 */
#include "client/gui/controls/renderers/PaperDollRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/ClientSkinInfoData.h"
#include "client/KubrinClient.h"
#include "client/gui/controls/UIControl.h"
#include "client/renderer/model/PlayerModel.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/TextureResource.h"

#include <cmath>

// Constructor and destructor are defined here because the unique_ptr members need the complete
// model and skin data types, which the header only declares.
PaperDollRenderer::PaperDollRenderer() = default;
PaperDollRenderer::~PaperDollRenderer() = default;

void PaperDollRenderer::render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) {
    const Json::Value& rotateValue = owner->getPropertyBag().get("rotate");
    // A missing or non-boolean value counts as true.
    const bool rotate = rotateValue.isBool() ? rotateValue.asBool() : true;
    clock += static_cast<float>(client.getFrameDuration());
    if (!setUp) {
        setUp = true;
        if (const SkinRepository* skins = client.getSkinRepository()) {
            skin = &skins->getSelectedSkin();
        }
        // Without a skin repository the skin stays null and the model gets the wider arms.
        const bool slim = skin != nullptr && skin->slim == SkinRepository::kSlimArms;
        model = std::make_unique<PlayerModel>(0.0f, slim);
        skinData = std::make_unique<ClientSkinInfoData>(slim ? 1 : 0, client.getTextures());
        if (skin != nullptr && client.getTextures() != nullptr) {
            const TextureData& image = client.getTextures()->getTextureData(skin->texturePath);
            skinData->setSkin(slim ? 1 : 0, std::string(image.pixels.begin(), image.pixels.end()));
        }
    }
    const TextureResource& texture = skinData->getTextureResource();
    // Skips the bind when this texture is already on unit 0.
    if (skinData->hasSkin() && TextureResource::getBoundTexture(0) != &texture) {
        texture.bind(0);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.pushIdentity();
    world->translate(Vec3(owner->x + owner->width / 2.0f, owner->y + owner->height / 2.0f, -500.0f));
    world->scale(Vec3(owner->width / 2.0f, owner->width / 2.0f, -owner->width / 2.0f));
    if (rotate) {
        // Whole degrees, wrapped at a full turn: a clock of 12.55 gives 376.5, then 376, then 16.
        const double turn = std::fmod(std::trunc(static_cast<double>(clock) * 30.0), 360.0);
        world->rotate(static_cast<float>(turn), Vec3(0.0f, 1.0f, 0.0f));
    }
    model->renderPreview(clock, false);
}
