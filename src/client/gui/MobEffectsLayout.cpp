/*
 * Each tick first moves every slot's alpha towards shown or hidden, then places the icons whose
 * alpha is above 0, and finally hands the results on. Slot numbers double as effect ids, so one
 * index links the player's effect, its alpha and its rectangles. The alpha also drives the slide,
 * which is why fading has to come before placing. Without a local player nothing is updated and
 * the last results stand.
 */
#include "client/gui/MobEffectsLayout.h"

#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/input/KubrinBindingFactory.h"
#include "client/input/KubrinInputHandler.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/player/Player.h"

#include <algorithm>
#include <limits>

namespace {

// The effect slots the layout looks at: below both 24 and the player's.
size_t slotsOf(const Player& player) {
    return std::min(player.activeEffects.size(), static_cast<size_t>(MobEffectsLayout::kIcons));
}

// An unknown id and an effect with a negative icon index both count as having no icon.
bool hasIcon(int32_t id) {
    const MobEffect* effect = MobEffect::getById(id);
    return effect != nullptr && effect->getIcon() >= 0;
}

} // namespace

MobEffectsLayout::MobEffectsLayout(KubrinClient& client) : client(client), icons(kIcons) {}

void MobEffectsLayout::tick() {
    Player* player = client.getLocalPlayer();
    if (player == nullptr) {
        return;
    }
    // Counts every occupied slot, including those beyond kIcons and effects that have no icon.
    const auto active =
        static_cast<int32_t>(std::count_if(player->activeEffects.begin(), player->activeEffects.end(),
                                           [](const auto& e) { return e != nullptr; }));
    _updateAlphas(*player);
    const Options* options = client.findOptions();
    _layoutIcons(*player, client.getWidth(), client.getHeight(), options != nullptr && options->leftHanded);
    if (KubrinInputHandler* input = client.getInputHandler()) {
        input->getBindingFactory().setArea(KubrinBindingFactory::MobEffects, bounds);
    }
    if (Gui* gui = client.getGui()) {
        gui->mobEffectsOverlay.icons = icons;
    }
    activeCount = active;
}

void MobEffectsLayout::_updateAlphas(const Player& player) {
    const size_t slots = slotsOf(player);
    for (size_t i = 0; i < slots; ++i) {
        const ActiveMobEffect* effect = player.activeEffects[i].get();
        const int32_t d = effect != nullptr ? effect->duration : 0;
        float& a = icons[i].alpha;
        if (d > 0) {
            // The step shrinks as the icon nears full alpha: 0 goes to 0.25, then to 0.45. The
            // added 0.05 makes it reach 1 instead of only approaching it.
            a = std::min(a + (1.0f - a) * 0.2f + 0.05f, 1.0f);
        } else {
            // Fading out starts slowly and speeds up: 1 goes to 0.99, then to 0.978. The 0.01 is
            // needed to start it, as the other term is 0 at full alpha.
            a = std::max(a - ((1.0f - a) * 0.2f + 0.01f), 0.0f);
        }
    }
}

void MobEffectsLayout::_layoutIcons(const Player& player, int32_t width, int32_t height, bool leftHanded) {
    const int32_t step = iconSize + 4;
    // With a height of 240, icons of 24 and no margin, the step is 28 and (240 - 56) / 28 gives 6
    // rows. The minimum of 1 keeps the divisions by perColumn valid in a very low window.
    const int32_t perColumn = std::max((height - 2 * step - margin) / step, 1);
    bounds = {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
              std::numeric_limits<float>::max(), std::numeric_limits<float>::min()};
    const auto size = static_cast<float>(iconSize);
    int32_t placed = 0;
    const size_t slots = slotsOf(player);
    for (size_t i = 0; i < slots; ++i) {
        MobEffectIcon& record = icons[i];
        if (record.alpha <= 0.0f || !hasIcon(static_cast<int32_t>(i))) {
            continue;
        }
        // Counting placed icons instead of slots leaves no gaps for skipped ones. With 6 per
        // column, the icon after 7 placed ones goes to column 1, row 1.
        const int32_t column = placed / perColumn;
        const int32_t row = placed % perColumn;
        const auto y = static_cast<float>(row * step + margin);
        const auto span = static_cast<float>(column + 1);
        float slide = 0.0f;
        if (leftHanded) {
            columnX = column * step + 8;
            slide = (record.alpha - 1.0f) * size * 2.0f * span;
        } else {
            columnX = width - column * step - iconSize - 8;
            // The distance grows with the column, so that columns further in also start beyond the
            // edge. At alpha 0.25 and size 24 the first column is shifted by 36 and the second by
            // 72.
            slide = (1.0f - record.alpha) * size * 2.0f * span;
        }
        const float x = static_cast<float>(columnX) + slide;
        record.background = {x - 2.0f, x + size + 2.0f, y - 2.0f, y + size + 2.0f};
        record.icon = {x, x + size, y, y + size};
        bounds.x0 = std::min(bounds.x0, record.background.x0);
        bounds.x1 = std::max(bounds.x1, record.background.x1);
        bounds.y0 = std::min(bounds.y0, record.background.y0);
        bounds.y1 = std::max(bounds.y1, record.background.y1);
        ++placed;
    }
}
