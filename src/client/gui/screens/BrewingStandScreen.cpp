/*
 * Lays out and drives four slot buttons, 0 for the ingredient and 1 to 3 for the bottles, beside a
 * pane of inventory stacks. Choosing a slot changes what `isAllowed` accepts in the pane, and
 * choosing the selected slot again takes its stack out. `slotMode` splits the game-pad input:
 * directions move between slots while it is set and move the pane's selection otherwise. When the
 * inventory side changes, the lists are rebuilt first and the pane refreshed after. Drawing reads
 * the brew's progress straight from the stand.
 */
#include "client/gui/screens/BrewingStandScreen.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/Gui.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/Button.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ContainerMenus.h"
#include "world/item/Item.h"
#include "world/item/alchemy/BrewingTable.h"
#include "world/item/alchemy/Potion.h"
#include "world/level/tile/entity/BrewingStandTileEntity.h"

#include <algorithm>

namespace {

constexpr const char* kSheet2 = "gui/spritesheet2.png";

bool _empty(const ItemInstance* stack) {
    return BaseContainerScreen::isEmptyStack(stack);
}

} // namespace

BrewingStandScreen::BrewingStandScreen(Player& player, BrewingStandTileEntity& stand)
    : SlotContainerScreen(std::make_unique<BrewingStandMenu>(player, stand), player, stand, stand,
                          BrewingStandTileEntity::kSlots, "item.brewingStand.name"),
      stand(stand) {}

BrewingStandScreen::~BrewingStandScreen() = default;

// The null test comes first so that a stack without an item cannot match a potion item pointer
// that is itself null.
bool BrewingStandScreen::isPotionStack(const ItemInstance& stack) {
    return stack.item != nullptr && (stack.item == Item::potion || stack.item == Item::splashPotion);
}

bool BrewingStandScreen::isIngredientStack(const ItemInstance& stack) {
    // The brewing bases are the potion mixes' ingredients.
    return BrewingTable::isIngredient(stack) || BrewingTable::isPotionIngredient(stack);
}

// Wider than `isAllowed`: stacks for either kind of slot are listed, and the selected slot then
// decides which of them may be moved.
bool BrewingStandScreen::_listed(const ItemInstance& stack) const {
    return isIngredientStack(stack) || isPotionStack(stack);
}

// The answer depends on `selectedSlot`: slots 1 to 3 accept potions, slot 0 accepts ingredients,
// and a selection outside 0 to 3 accepts nothing. A change of selection must therefore be followed
// by a pane refresh, as in `buttonClicked`.
bool BrewingStandScreen::isAllowed(int32_t index) {
    const ItemInstance* stack = stackAt(index);
    if (stack == nullptr) {
        return false;
    }
    if (selectedSlot >= 1 && selectedSlot <= 3) {
        return isPotionStack(*stack);
    }
    return selectedSlot == kIngredient && isIngredientStack(*stack);
}

void BrewingStandScreen::init() {
    slotFocusList = {0, 1, 2, 3};
    SlotContainerScreen::init();
    if (pane != nullptr) {
        pane->refreshItems();
    }
}

void BrewingStandScreen::setupPositions() {
    header->x = 0;
    header->y = 0;
    header->width = width;
    header->height = 26;
    backButton->x = width - 19;
    backButton->y = 0;
    backButton->width = 19;
    backButton->height = 19;
    if (background != nullptr) {
        background->setSize(static_cast<float>(width), static_cast<float>(height));
    }
    if (highlight != nullptr) {
        highlight->setSize(36.0f, 36.0f);
    }
    const int32_t m = client != nullptr && client->getInputMode() == InputMode::MouseAndKeyboard ? 10 : 0;
    // Rounded down to whole cells, with at least one cell even when the window is too narrow for
    // it.
    const int32_t paneWidth = kCell * std::max((width / 2 - 20 - m) / kCell, 1);
    rightWidth = width - 10 - paneWidth;
    // Left edge of the middle column: the centre of the area right of the pane, less half a slot
    // button. With width 320 and a pane of 130, `rightWidth` is 180 and c is 140 + 90 - 16 = 214.
    const int32_t c = (10 + paneWidth) + rightWidth / 2 - 16;
    const auto v = static_cast<int32_t>(0.275f * static_cast<float>(height));
    // Indexed by slot id: the ingredient on top, then the left, middle and right bottles, the
    // middle one ten units lower than its neighbours.
    const int32_t positions[4][2] = {{c, v}, {c - 48, v + 52}, {c, v + 62}, {c + 48, v + 52}};
    for (int32_t i = 0; i < 4; ++i) {
        slotButtons[static_cast<size_t>(i)]->x = positions[i][0];
        slotButtons[static_cast<size_t>(i)]->y = positions[i][1];
    }
    rebuildLists();
    // After a rebuild the same cell number may stand for another stack. Forgetting the cell keeps
    // `updateDescription` from taking it as unchanged and leaving the old name.
    descriptionCell = -1;
    _makePane({10, 32, paneWidth, height - 40});
    if (pane != nullptr) {
        pane->refreshItems();
    }
}

void BrewingStandScreen::tick() {
    BaseContainerScreen::tick();
    // Closed by the base: the switch to the next screen is pending.
    if (getMenu() == nullptr) {
        return;
    }
    // Done before `_tickPane`, so the pane ticks with lists that match the changed contents.
    if (dirty) {
        rebuildLists();
        descriptionCell = -1;
        if (pane != nullptr) {
            pane->refreshItems();
        }
        dirty = false;
    }
    _tickPane();
}

void BrewingStandScreen::_taken(int32_t slot, const ItemInstance& stack, int32_t added) {
    TelemetryEvents::fireItemAcquired(player, stack, added, TelemetryEvents::kAcquiredFromBrewingStand);
    // An acquired stack counts as brewed only when it is a potion from a bottle slot, its aux lies
    // within 0 to 63 and its potion has an effect id above zero. An ingredient taken back from
    // slot 0 fires the first event alone.
    if (slot >= 1 && slot <= 3 && isPotionStack(stack) && stack.aux >= 0 && stack.aux <= 63) {
        const Potion* potion = Potion::getPotion(stack.aux);
        if (potion != nullptr && potion->getEffectId() > 0) {
            TelemetryEvents::firePotionBrewed(player, stack, added);
        }
    }
}

void BrewingStandScreen::buttonClicked(Button* button) {
    if (button == nullptr) {
        return;
    }
    if (button == backButton.get()) {
        player.closeContainer();
        return;
    }
    const int32_t id = button->id;
    if (id < 0 || id > 3) {
        return;
    }
    // Compared before `selectedSlot` is overwritten. With slot 1 selected, a click on slot 2 only
    // selects it; the next click on slot 2 takes its stack, and the lists and pane are then remade
    // because the inventory may have gained it.
    const bool same = id == selectedSlot;
    selectedSlot = id;
    if (pane != nullptr) {
        pane->refreshItems();
    }
    if (same) {
        takeSlot(id);
        rebuildLists();
        descriptionCell = -1;
        if (pane != nullptr) {
            pane->refreshItems();
        }
    }
    descriptionDirty = true;
}

// Directions 1 to 4 are the columns. Left and right wrap around the bottle row, so right from slot
// 3 leads to 1; up from a bottle leads to the ingredient, and down from there to the middle
// bottle. No entry leads back to its own slot, which `directionChanged` relies on.
int32_t BrewingStandScreen::slotAfter(int32_t slot, int32_t direction) {
    // Rows: up, down, left, right.
    static constexpr int32_t kNext[4][4] = {
        {-1, 2, 1, 3},
        {0, -1, 3, 2},
        {0, -1, 1, 3},
        {0, -1, 2, 1},
    };
    if (slot < 0 || slot > 3 || direction < 1 || direction > 4) {
        return -1;
    }
    return kNext[slot][direction - 1];
}

void BrewingStandScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    // In pane mode the OK press only starts the hold timing and does not reach the base; in slot
    // mode OK acts on release.
    if (!slotMode && buttonId == _buttonId("button.menu_ok")) {
        hold.press(_nowMs());
        return;
    }
    SlotContainerScreen::handleButtonPress(owner, buttonId);
}

void BrewingStandScreen::handleButtonRelease(KubrinClient& owner, uint16_t buttonId) {
    if (!slotMode) {
        if (buttonId == _buttonId("button.menu_cancel")) {
            // In slot mode the name is remade only on request, so it is requested here in case
            // this release leads back to the slots.
            descriptionDirty = true;
        }
        if (!_paneRelease(buttonId)) {
            SlotContainerScreen::handleButtonRelease(owner, buttonId);
        }
        return;
    }
    if (buttonId == _buttonId("button.menu_ok")) {
        // An empty pane is not entered, since there would be no cell to select.
        if (pane != nullptr && pane->getItemCount() > 0) {
            _enterPaneMode();
            // Slot mode writes the name without touching `descriptionCell`. Without this reset,
            // coming back to the cell shown last would keep the slot's name on screen.
            descriptionCell = -1;
        }
    } else if (buttonId == _buttonId("button.menu_clear")) {
        // Clicks the slot that is already selected, which `buttonClicked` treats as taking its
        // stack. The clamp keeps the index within the four buttons.
        buttonClicked(slotButtons[static_cast<size_t>(std::clamp(selectedSlot, 0, 3))].get());
    } else if (buttonId == _buttonId("button.menu_cancel")) {
        player.closeContainer();
    } else {
        SlotContainerScreen::handleButtonRelease(owner, buttonId);
    }
}

void BrewingStandScreen::directionChanged(int32_t stick, int32_t direction, int32_t) {
    if (stick != 1) {
        return;
    }
    if (!slotMode) {
        if (pane != nullptr && direction >= 1 && direction <= 4) {
            pane->moveSelection(direction);
        }
        return;
    }
    const int32_t next = slotAfter(selectedSlot, direction);
    if (next >= 0) {
        // Going through `buttonClicked` also refreshes the pane for the new slot. The next slot
        // differs from the current one, so a step selects and does not take.
        buttonClicked(slotButtons[static_cast<size_t>(next)].get());
    }
}

void BrewingStandScreen::directionRepeated(int32_t stick, int32_t direction, int32_t) {
    // Only the pane's selection repeats while a direction is held; moving between slots needs a
    // new push each time.
    if (stick == 1 && !slotMode && pane != nullptr && direction >= 1 && direction <= 4) {
        pane->moveSelection(direction);
    }
}

// Moves one step on for every two units of brew time and starts over after seven steps: 5 gives
// index 2 and height 20, 13 gives 0, 14 gives 29 again. The second modulo keeps the index in range
// for a negative time.
int32_t BrewingStandScreen::bubbleHeight(int32_t brewTime) {
    static constexpr int32_t kHeights[7] = {29, 24, 20, 16, 11, 6, 0};
    return kHeights[((brewTime / 2) % 7 + 7) % 7];
}

// The arrow grows as the brew time falls: 400 gives 0, 200 gives 14 and 0 gives the full 28.
// Larger times give zero or less, which `render` does not draw.
int32_t BrewingStandScreen::arrowHeight(int32_t brewTime) {
    return static_cast<int32_t>((1.0f - static_cast<float>(brewTime) * 0.0025f) * 28.0f);
}

void BrewingStandScreen::updateDescription() {
    const ItemInstance* stack = nullptr;
    if (slotMode) {
        stack = container.getItem(selectedSlot);
    } else {
        const int32_t cell = pane != nullptr ? pane->getSelected() : -1;
        // Pane mode calls this at every render, so an unchanged cell returns early and skips
        // fetching and measuring the name.
        if (cell == descriptionCell) {
            return;
        }
        descriptionCell = cell;
        stack = stackAt(cell);
    }
    descriptionText = _empty(stack) ? std::string() : stack->getName();
    descriptionHalfWidth = font != nullptr ? font->width(descriptionText) / 2 : 0;
}

void BrewingStandScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr) {
        return;
    }
    _renderCommon(pointerX, pointerY, partialTicks);
    ItemRenderer* items = ItemRenderer::getInstance();
    TextureManager* textures = client->getTextures();
    Gui* gui = client->getGui();
    for (const auto& slot : slotButtons) {
        _renderSlot(*slot, slot->id != kIngredient);
        const ItemInstance* stack = container.getItem(slot->id);
        if (slot->id != kIngredient && _empty(stack) && textures != nullptr) {
            // Bound again for each empty bottle slot, because drawing an item for an earlier slot
            // may have bound another texture.
            textures->bindTexture(kSheet2, 0);
            zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
            blit(slot->x + 7, slot->y + 8, 42, 0, 16, 16);
        }
        if (!_empty(stack) && items != nullptr && textures != nullptr) {
            items->renderGuiItemInAtlas(*textures, stack, 0, static_cast<float>(slot->x + 7),
                                        static_cast<float>(slot->y + 8), 1.0f, 1.0f, false);
            if (gui != nullptr) {
                gui->renderSlotText(stack, static_cast<float>(slot->x + 3), static_cast<float>(slot->y + 3),
                                    false);
            }
        }
    }
    const BlankButton& ingredient = *slotButtons[kIngredient];
    const int32_t ix = ingredient.x;
    const int32_t iy = ingredient.y;
    const int32_t t = stand.brewTime;
    if (textures != nullptr) {
        textures->bindTexture(kSheet2, 0);
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        blit(ix - 32, iy + 8, 0, 0, 12, 29);
        blit(ix + 64 - 9, iy + 8, 24, 0, 9, 28);
        if (t > 0) {
            const int32_t b = bubbleHeight(t);
            if (b > 0) {
                // The bubbles rise from the bottom, so source and target are shifted by the same
                // amount: with b = 11, rows 18 to 28 of the sprite are drawn at iy + 26. The arrow
                // below grows from its top and needs no shift.
                blit(ix - 32, iy + 8 + 29 - b, 12, 29 - b, 12, b);
            }
            const int32_t a = arrowHeight(t);
            if (a > 0) {
                blit(ix + 55, iy + 8, 33, 0, 9, a);
            }
        }
    }
    // `brewed` is cleared once it has been used, so one finished brew remakes the name once. In
    // slot mode this is how a bottle whose contents changed gets its new name without a click.
    if (!slotMode || descriptionDirty || stand.brewed) {
        updateDescription();
        descriptionDirty = false;
        stand.brewed = false;
    }
    const BlankButton& middle = *slotButtons[2];
    if (font != nullptr && !descriptionText.empty()) {
        font->drawWordWrap(descriptionText, static_cast<float>(middle.x + 16 - descriptionHalfWidth),
                           static_cast<float>(middle.y + 32 + 6), static_cast<float>(rightWidth),
                           Color::WHITE, true, false);
    }
    if (client->getInputMode() != InputMode::GamePad || controllerButtonRenderer == nullptr ||
        font == nullptr) {
        return;
    }
    const auto w = static_cast<float>(width);
    const auto y = static_cast<int32_t>(0.915f * static_cast<float>(height));
    if (slotMode) {
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(0.03f * w), y, 0, "Select");
        // Placed by the measured width of the hint before it, so the two do not overlap; "Remove
        // Item" is measured back from the right edge instead.
        controllerButtonRenderer->renderButtonHint(font->width("Select ") + static_cast<int32_t>(0.07f * w),
                                                   y, 1, "Back");
        controllerButtonRenderer->renderButtonHint(
            static_cast<int32_t>(0.95f * w) - font->width("Remove Item "), y, 2, "Remove Item");
    } else {
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(0.03f * w), y, 0, "Add Item");
        controllerButtonRenderer->renderButtonHint(font->width("Add Item ") + static_cast<int32_t>(0.07f * w),
                                                   y, 1, "Back to Brewing");
    }
}
