/*
 * Runs the furnace's three slots beside an inventory pane: picks which stacks the pane offers,
 * takes slots back, pays experience for results, and draws the gauges and a preview of the result.
 * Slot numbers serve at once as button ids, indexes into slotButtons and container slots. Touch,
 * pointer and game pad slot actions end in buttonClicked, where a click on a new slot selects it
 * and a click on the selected one empties it. The selected slot in turn drives isAllowed, so a
 * change of selection must refresh the pane. Each frame updates the preview first, then draws from
 * it and from the furnace's live counters.
 */
#include "client/gui/screens/FurnaceScreen.h"

#include "Core/Resources/I18n.h"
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
#include "util/Random.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ContainerMenus.h"
#include "world/item/Item.h"
#include "world/item/crafting/FurnaceRecipes.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kSheet = "gui/spritesheet.png";
const Color kLabel{240.0f / 255.0f, 240.0f / 255.0f, 240.0f / 255.0f, 1.0f};

// A row of the experience table: the bare name, whether it is matched against the stack's tile or
// its item, and the experience for one unit taken.
struct Factor {
    const char* name;
    bool tile;
    float factor;
};

// Names match whole, so the order of rows does not matter: "brick" cannot catch "stonebrick" or
// "netherbrick". A name that is not here earns nothing unless experienceFactor handles it before
// the table.
constexpr Factor kFactors[] = {
    {"diamond", false, 1.0f},      {"emerald", false, 1.0f},         {"ingotGold", false, 1.0f},
    {"ingotIron", false, 0.7f},    {"redstone", false, 0.7f},        {"clayHardened", true, 0.35f},
    {"potatoBaked", false, 0.35f}, {"beefCooked", false, 0.35f},     {"chickenCooked", false, 0.35f},
    {"fishCooked", false, 0.35f},  {"porkchopCooked", false, 0.35f}, {"brick", false, 0.3f},
    {"dyePowder", false, 0.2f},    {"netherquartz", false, 0.2f},    {"sponge", true, 0.15f},
    {"stonebrick", true, 0.1f},    {"netherbrick", false, 0.1f},     {"glass", true, 0.1f},
};

// True when descriptionId is exactly prefix followed by name, found without building a joined
// string. The length test has to come first: it ensures p is within the string, since compare
// throws for a start past the end.
bool _named(const std::string& descriptionId, const char* prefix, const char* name) {
    const size_t p = std::strlen(prefix);
    return descriptionId.size() == p + std::strlen(name) && descriptionId.compare(0, p, prefix) == 0 &&
           descriptionId.compare(p, std::string::npos, name) == 0;
}

bool _empty(const ItemInstance* stack) {
    return BaseContainerScreen::isEmptyStack(stack);
}

} // namespace

// In this list `furnace` means the parameter, which hides the member. The base is built before the
// member is bound, so giving the parameter another name would hand the base an unbound reference.
FurnaceScreen::FurnaceScreen(Player& player, FurnaceTileEntity& furnace)
    : SlotContainerScreen(std::make_unique<FurnaceMenu>(player, furnace), player, furnace, furnace,
                          FurnaceTileEntity::kSlots, "furnaceScreen.header"),
      furnace(furnace) {}

FurnaceScreen::~FurnaceScreen() = default;

// The order here is the cycle of up and down in moveSlotFocus: down goes from input to result to
// fuel and back to input.
void FurnaceScreen::init() {
    slotFocusList = {kInput, kResult, kFuel};
    SlotContainerScreen::init();
}

// Wider than isAllowed: a stack counts if it burns or the recipes know it, whichever slot is
// selected.
bool FurnaceScreen::_listed(const ItemInstance& stack) const {
    return FurnaceTileEntity::getBurnDuration(&stack) > 0 ||
           FurnaceRecipes::getInstance().isFurnaceItem(stack);
}

// Judges by the selected slot, so the same stack may change its answer when the selection moves.
// With the result slot selected nothing is allowed, as items only come out of it.
bool FurnaceScreen::isAllowed(int32_t index) {
    const ItemInstance* stack = stackAt(index);
    if (stack == nullptr) {
        return false;
    }
    if (selectedSlot == kFuel) {
        return FurnaceTileEntity::getBurnDuration(stack) > 0;
    }
    if (selectedSlot == kInput) {
        return !FurnaceRecipes::getInstance().getResult(*stack).isNull();
    }
    return false;
}

// Experience for one unit of a smelted stack. The two special cases go first because they depend
// on a tile id or on aux, which the name table cannot express; what matches nowhere gives 0.
float FurnaceScreen::experienceFactor(const ItemInstance& stack) {
    if (stack.tile != nullptr && stack.tile->id == 1) {
        return 0.1f;
    }
    if (stack.item != nullptr && stack.tile == nullptr &&
        _named(stack.item->descriptionId, "item.", "coal")) {
        return stack.aux == 1 ? 0.15f : 0.1f;
    }
    for (const Factor& f : kFactors) {
        // Item rows require a stack without a tile, so a block is never matched through its item
        // name. For instance the "netherbrick" row fits "item.netherbrick" but not a stack that
        // has a tile.
        if (f.tile ? stack.tile != nullptr && _named(stack.tile->descriptionId, "tile.", f.name)
                   : stack.tile == nullptr && stack.item != nullptr &&
                         _named(stack.item->descriptionId, "item.", f.name)) {
            return f.factor;
        }
    }
    return 0.0f;
}

// Turns the fractional total into whole points, leaving the fraction to chance so that the average
// is kept. Five units at 0.35 make 1.75: one point is certain and a second comes three times in
// four.
int32_t FurnaceScreen::experienceFor(const ItemInstance& stack, int32_t count) {
    const float factor = experienceFactor(stack);
    if (factor <= 0.0f) {
        return 0;
    }
    float x = static_cast<float>(count) * factor;
    if (x != std::floor(x)) {
        const float r = Random::global().nextFloat();
        // For 1.75 the bound is 2 - 1.75 = 0.25, so a roll from 0.25 up, a 75% chance, raises x to
        // 2.75. The cast below then cuts it to 2; without the step it would give 1.
        if (r >= std::ceil(x) - x) {
            x += 1.0f;
        }
    }
    return static_cast<int32_t>(x);
}

void FurnaceScreen::_taken(int32_t slot, const ItemInstance& stack, int32_t added) {
    // Only a result gives experience: a fuel or input taken back would give
    // it again each time it went in and out.
    if (slot != kResult) {
        return;
    }
    player.addExperience(experienceFor(stack, stack.count));
    TelemetryEvents::fireItemSmelted(player, stack, furnace.lastFuel);
    TelemetryEvents::fireItemAcquired(player, stack, added, TelemetryEvents::kAcquiredFromFurnace);
}

void FurnaceScreen::setupPositions() {
    header->x = 0;
    header->y = 0;
    header->width = width;
    header->height = 26;
    backButton->x = width - 19;
    backButton->y = 0;
    backButton->width = 19;
    backButton->height = 19;
    const bool touch = client != nullptr && client->getInputMode() == InputMode::Touch;
    // Rounded down to whole cells so that no column is cut, but at least one cell wide on a narrow
    // screen.
    const int32_t paneWidth = kCell * std::max((width / 2 - 20) / kCell, 1);
    const IntRect area{10, 32, paneWidth, height - 40};
    // 104 is the span of the furnace part: a 32 wide slot, 8 of space, the 24 wide arrow, 8 more
    // and the result slot. What remains right of the pane is split evenly. With width 320 and
    // paneWidth 130, gap is (320 - 104 - 140) / 2 = 38, which puts input at 178 and result at 250,
    // 72 apart. _renderGauges counts on that distance for its fixed offsets.
    const int32_t gap = (width - 104 - (10 + paneWidth)) / 2;
    BlankButton& input = *slotButtons[kInput];
    BlankButton& fuel = *slotButtons[kFuel];
    BlankButton& result = *slotButtons[kResult];
    input.x = 10 + paneWidth + gap;
    input.y = touch ? 36 : static_cast<int32_t>(0.35f * static_cast<float>(height));
    fuel.x = input.x;
    fuel.y = input.y + 52;
    result.x = width - 32 - gap;
    // Halfway between the two, 26 below input. The flame, drawn 8 below this, then falls in the
    // space between the input and fuel slots.
    result.y = (input.y + fuel.y) / 2;
    previewNameWidth = std::min(static_cast<float>(32 + gap + 20), 90.0f);
    if (background != nullptr) {
        background->setSize(static_cast<float>(width), static_cast<float>(height));
    }
    if (highlight != nullptr) {
        highlight->setSize(36.0f, 36.0f);
    }
    rebuildLists();
    _makePane(area);
}

// The flag gathers the changes since the last tick into one rebuild, done before the pane ticks.
void FurnaceScreen::tick() {
    if (dirty) {
        rebuildLists();
        dirty = false;
    }
    _tickPane();
}

void FurnaceScreen::_clickSlot(int32_t id) {
    if (id >= 0 && id < static_cast<int32_t>(slotButtons.size())) {
        buttonClicked(slotButtons[static_cast<size_t>(id)].get());
    }
}

void FurnaceScreen::buttonClicked(Button* button) {
    if (button == nullptr) {
        return;
    }
    if (button == backButton.get()) {
        player.closeContainer();
        return;
    }
    const int32_t id = button->id;
    const bool touch = client != nullptr && client->getInputMode() == InputMode::Touch;
    bool same = false;
    // On touch a tap on the result takes it at once and leaves the selection on input or fuel, so
    // the pane keeps offering stacks. Otherwise the result is selected by a first click and taken
    // by a second.
    if (touch) {
        if (id > kResult) {
            return;
        }
        same = id == kResult || id == selectedSlot;
        if (id != kResult) {
            selectedSlot = id;
        }
    } else {
        if (id < 0 || id > kResult) {
            return;
        }
        same = id == selectedSlot;
        selectedSlot = id;
    }
    if (same) {
        takeSlot(id);
        rebuildLists();
    } else if (pane != nullptr) {
        // The lists stay the same here, but isAllowed now answers for another slot.
        pane->refreshItems();
    }
}

// Moves the game pad focus and clicks the slot it lands on. With the three slots from init the new
// focus differs from the old, so outside touch, while focus and selection agree, this click
// selects and does not take.
void FurnaceScreen::moveSlotFocus(int32_t direction) {
    const auto n = static_cast<int32_t>(slotFocusList.size());
    if (n == 0) {
        return;
    }
    const int32_t current = slotFocusList[static_cast<size_t>(slotFocusIndex)];
    switch (direction) {
    case 1: slotFocusIndex = (slotFocusIndex + n - 1) % n; break;
    case 2: slotFocusIndex = (slotFocusIndex + 1) % n; break;
    case 3:
    case 4: {
        // Left and right do the same thing: from input or fuel to the result, and from the result
        // to input, even if the focus came from fuel. The find relies on both being in
        // slotFocusList.
        const int32_t target = current == kResult ? kInput : kResult;
        const auto it = std::find(slotFocusList.begin(), slotFocusList.end(), target);
        slotFocusIndex = static_cast<int32_t>(it - slotFocusList.begin());
        break;
    }
    default: return;
    }
    _clickSlot(slotFocusList[static_cast<size_t>(slotFocusIndex)]);
}

void FurnaceScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    // In the pane OK only starts the hold here; its release goes to _paneRelease. In slot mode OK
    // acts on release instead.
    if (!slotMode && buttonId == _buttonId("button.menu_ok")) {
        hold.press(_nowMs());
        return;
    }
    const char* directions[] = {"button.menu_up", "button.menu_down", "button.menu_left",
                                "button.menu_right"};
    for (int32_t d = 0; d < 4; ++d) {
        if (buttonId == _buttonId(directions[d])) {
            if (slotMode) {
                // Directions count from 1 in the order up, down, left, right, hence d + 1.
                moveSlotFocus(d + 1);
            } else if (pane != nullptr) {
                pane->moveSelection(d + 1);
            }
            return;
        }
    }
    SlotContainerScreen::handleButtonPress(owner, buttonId);
}

void FurnaceScreen::handleButtonRelease(KubrinClient& owner, uint16_t buttonId) {
    if (!slotMode) {
        if (!_paneRelease(buttonId)) {
            SlotContainerScreen::handleButtonRelease(owner, buttonId);
        }
        return;
    }
    const int32_t focused =
        slotFocusList.empty() ? selectedSlot : slotFocusList[static_cast<size_t>(slotFocusIndex)];
    if (buttonId == _buttonId("button.menu_ok")) {
        if (focused == kResult) {
            // Moving the focus here has already selected the result, so this second click takes
            // it.
            _clickSlot(kResult);
        } else {
            _enterPaneMode();
        }
    } else if (buttonId == _buttonId("button.menu_clear")) {
        if (focused != kResult) {
            // The focused slot is normally the selected one too, so the click counts as a repeat
            // and empties it.
            _clickSlot(focused);
        }
    } else if (buttonId == _buttonId("button.menu_cancel")) {
        player.closeContainer();
    } else {
        SlotContainerScreen::handleButtonRelease(owner, buttonId);
    }
}

void FurnaceScreen::directionChanged(int32_t stick, int32_t direction, int32_t) {
    if (stick != 1 || direction < 1 || direction > 4) {
        return;
    }
    if (slotMode) {
        moveSlotFocus(direction);
    } else if (pane != nullptr) {
        pane->moveSelection(direction);
    }
}

// Repeats act in the pane only. A held stick scrolls the items but moves the slot focus a single
// step, as each slot step is also a click.
void FurnaceScreen::directionRepeated(int32_t stick, int32_t direction, int32_t) {
    if (stick == 1 && !slotMode && pane != nullptr && direction >= 1 && direction <= 4) {
        pane->moveSelection(direction);
    }
}

// Rows of flame to draw, from 2 to 16 for a burnTime of 0 or more. Half of a 200 tick fuel gives
// 100 * 14 / 200 + 2 = 9. A zero burnDuration is replaced by 200 to avoid dividing by zero.
int32_t FurnaceScreen::flameHeight() const {
    const int32_t duration = furnace.burnDuration == 0 ? 200 : furnace.burnDuration;
    return std::min(furnace.burnTime * 14 / duration, 14) + 2;
}

// Multiplies before dividing, since cookTime / kCookTicks in integers would stay 0 until the end.
// Half cooked gives 12 of the arrow's 24 columns.
int32_t FurnaceScreen::arrowWidth() const {
    return furnace.cookTime * 24 / FurnaceTileEntity::kCookTicks;
}

// Shows the finished result if there is one, else what the input would become. The id of the stack
// it is derived from is remembered, so the recipe and name lookups do not run on every frame.
void FurnaceScreen::updatePreview() {
    const ItemInstance* result = container.getItem(kResult);
    const ItemInstance* input = container.getItem(kInput);
    const ItemInstance* source = !_empty(result) ? result : input;
    const int32_t id = _empty(source) ? 0 : source->getId();
    if (id == previewId) {
        return;
    }
    previewId = id;
    if (!_empty(result)) {
        previewItem = *result;
    } else if (!_empty(input)) {
        previewItem = FurnaceRecipes::getInstance().getResult(*input);
    } else {
        previewItem = ItemInstance();
    }
    previewName = _empty(&previewItem) ? std::string() : previewItem.getName();
}

// Needs a non-null client, which render checks before calling; the same holds for _renderLabels.
void FurnaceScreen::_renderGauges() {
    TextureManager* textures = client->getTextures();
    if (textures == nullptr) {
        return;
    }
    const BlankButton& input = *slotButtons[kInput];
    const BlankButton& result = *slotButtons[kResult];
    textures->bindTexture(kSheet, 0);
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    blit(input.x + 8, result.y + 8, 40, 20, 16, 16);
    const int32_t h = flameHeight();
    // Position and source both move with h, so the bottom edge stays at result.y + 24 and the
    // flame sinks from the top. With h = 9 it takes source rows 27 to 35 and draws them from
    // result.y + 15.
    blit(input.x + 8, result.y + 24 - h, 56, 36 - h, 16, h);
    blit(input.x + 40, result.y + 8, 72, 20, 24, 16);
    const int32_t w = arrowWidth();
    if (w > 0) {
        blit(input.x + 40, result.y + 8, 72, 36, w, 16);
    }
}

void FurnaceScreen::_renderLabels() {
    const bool touch = client->getInputMode() == InputMode::Touch;
    if (!touch && font != nullptr) {
        const BlankButton& input = *slotButtons[kInput];
        const BlankButton& fuel = *slotButtons[kFuel];
        const BlankButton& result = *slotButtons[kResult];
        font->drawShadow(I18n::get("furnaceScreen.input"), static_cast<float>(input.x + 2),
                         static_cast<float>(input.y - 12), kLabel);
        font->drawShadow(I18n::get("furnaceScreen.fuel"), static_cast<float>(fuel.x + 4),
                         static_cast<float>(fuel.y + 32 + 3), kLabel);
        font->drawShadow(I18n::get("furnaceScreen.result"), static_cast<float>(result.x),
                         static_cast<float>(result.y - 10), kLabel);
    }
    if (client->getInputMode() != InputMode::GamePad || controllerButtonRenderer == nullptr ||
        font == nullptr) {
        return;
    }
    const auto w = static_cast<float>(width);
    const auto y = static_cast<int32_t>(0.915f * static_cast<float>(height));
    const int32_t focused =
        slotFocusList.empty() ? selectedSlot : slotFocusList[static_cast<size_t>(slotFocusIndex)];
    // These hints have to agree with what handleButtonRelease does for the same mode and focus.
    const char* first = !slotMode ? "Add Item" : focused == kResult ? "Take Item" : "Select";
    const char* second = !slotMode ? "Back to Furnace" : "Back";
    controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(0.03f * w), y, 0, first);
    controllerButtonRenderer->renderButtonHint(font->width(first) + static_cast<int32_t>(0.07f * w), y, 1,
                                               second);
    if (slotMode && focused != kResult) {
        const std::string third = "Remove Fuel/Input";
        // Subtracting the text's width sets the hint from the right side, so a longer text grows
        // to the left.
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(0.95f * w) - font->width(third), y, 2,
                                                   third);
    }
}

void FurnaceScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr) {
        return;
    }
    // Must come before the drawing below, which reads previewItem and previewName.
    updatePreview();
    _renderCommon(pointerX, pointerY, partialTicks);
    ItemRenderer* items = ItemRenderer::getInstance();
    TextureManager* textures = client->getTextures();
    Gui* gui = client->getGui();
    for (const auto& slot : slotButtons) {
        _renderSlot(*slot, false);
        const ItemInstance* stack = container.getItem(slot->id);
        if (!_empty(stack) && items != nullptr && textures != nullptr) {
            items->renderGuiItemInAtlas(*textures, stack, 0, static_cast<float>(slot->x + 7),
                                        static_cast<float>(slot->y + 8), 1.0f, 1.0f, false);
            if (gui != nullptr) {
                gui->renderSlotText(stack, static_cast<float>(slot->x + 3), static_cast<float>(slot->y + 3),
                                    false);
            }
        }
    }
    const BlankButton& result = *slotButtons[kResult];
    if (!_empty(&previewItem)) {
        // The preview stands in only while the result slot is empty; a real result was already
        // drawn by the loop above. The name is written in both cases.
        if (_empty(container.getItem(kResult)) && items != nullptr && textures != nullptr) {
            items->renderGuiItemInAtlas(*textures, &previewItem, 0, static_cast<float>(result.x + 7),
                                        static_cast<float>(result.y + 8), 0.5f, 1.0f, false);
        }
        if (font != nullptr) {
            font->drawWordWrap(previewName, static_cast<float>(result.x - 24),
                               static_cast<float>(result.y + 32 + 6), previewNameWidth, kLabel, true, false);
        }
    }
    _renderGauges();
    _renderLabels();
}
