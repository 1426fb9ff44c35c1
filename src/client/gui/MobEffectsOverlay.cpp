/*
 * The player's effects decide what is drawn, and the records, matched by effect id, decide where.
 * Each icon takes two draws, the frame and then the picture, both from one texture that is bound
 * once before the loop.
 */
#include "client/gui/MobEffectsOverlay.h"

#include "Core/Math/SineTable.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "client/KubrinClient.h"
#include "client/gui/Gui.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/player/Player.h"

#include <algorithm>

void MobEffectsOverlay::render() {
    const Player* player = client.getLocalPlayer();
    Gui* gui = client.getGui();
    TextureManager* textures = client.getTextures();
    if (player == nullptr || gui == nullptr || textures == nullptr) {
        return;
    }
    textures->bindTexture("gui/gui.png", 0);
    constexpr float kPi = 3.14159265358979f;
    // Limits the index to both lists; `icons` is empty until the layout first fills it.
    const size_t count = std::min(icons.size(), player->activeEffects.size());
    Tessellator& t = Tessellator::instance;
    for (size_t i = 1; i < count; ++i) {
        const ActiveMobEffect* active = player->activeEffects[i].get();
        const MobEffect* effect = MobEffect::getById(static_cast<int32_t>(i));
        if (active == nullptr || effect == nullptr || effect->getIcon() < 0) {
            continue;
        }
        const MobEffectIcon& record = icons[i];
        t.begin(zge::PrimitiveMode::QuadList, 4);
        Gui::blitRectangleArea(record.background, 144, 184, 22, 22);
        // The icon before may have left its blinking alpha in the shared shader colour, which
        // would fade this frame too.
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        t.draw(gui->texturedAndGlColorMaterial);

        t.begin(zge::PrimitiveMode::QuadList, 4);
        if (active->duration < 200) {
            // One blink lasts 10 ticks and swings between 0.25 and 0.75: a duration of 10 gives
            // 0.75 and a duration of 5 gives 0.25.
            const float a =
                SineTable::instance().cos(static_cast<float>(active->duration) * kPi * 0.2f) * 0.25f + 0.5f;
            t.color(1.0f, 1.0f, 1.0f, a);
            zge::currentShaderColor = {1.0f, 1.0f, 1.0f, a};
        }
        const int32_t index = effect->getIcon();
        // Icons lie in rows of eight, 18 texels apart, starting at v 184. Index 10 is column 2,
        // row 1, so it is read from (36, 202).
        Gui::blitRectangleArea(record.icon, (index % 8) * 18, 184 + (index / 8) * 18, 18, 18);
        t.draw(gui->texturedAndGlColorMaterial);
    }
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
}
