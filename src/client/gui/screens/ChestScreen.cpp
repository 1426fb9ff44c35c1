/*
 * Shows a player's inventory and a chest as two panes of cells and moves items between them.
 * Choosing a cell, by whatever input, ends in _move, which asks the shared hold state how many
 * items to take and adds them to the other container. setupPositions builds the panes and needs a
 * client; until then the pane pointers are null, which the input and drawing methods check for.
 * render also advances the holds, so a held button makes progress only while frames are drawn.
 * Moved stacks stay in flyingItems until they land.
 */
#include "client/gui/screens/ChestScreen.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ContainerMenus.h"
#include "world/level/tile/entity/ChestTileEntity.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSheet = "gui/spritesheet.png";

// Either pointer may be null, which is how _move passes an empty cell.
bool _sameStack(const ItemInstance* a, const ItemInstance* b) {
    return ItemInstance::matches(a, b);
}

} // namespace

// The function-local static is built on first use and lives until the program ends, so the hold
// state outlasts any one screen. _move reads it, while holdCell and the button handlers write it.
ContainerHold& ChestScreen::hold() {
    static ContainerHold shared;
    return shared;
}

ChestScreen::ChestScreen(Player& player, ChestTileEntity& chest)
    : BaseContainerScreen(std::make_unique<ChestMenu>(player, chest)), player(player), chest(chest) {
    closeButton = std::make_unique<ImageButton>(kCloseId, "");
    playerHeader = std::make_unique<Touch::THeader>(kPlayerHeaderId, "chestScreen.header.player");
    // The pairing is asked for once, here, so the title key stays as chosen for the life of the
    // screen.
    chestHeader = std::make_unique<Touch::THeader>(kChestHeaderId, chest.getPaired() != nullptr
                                                                       ? "chestScreen.header.large"
                                                                       : "chestScreen.header.small");
}

ChestScreen::~ChestScreen() = default;

void ChestScreen::init() {
    BaseContainerScreen::init();
    ImageDef image;
    image.textureName = kSheet;
    image.width = 18.0f;
    image.height = 18.0f;
    image.source = {60, 0, 18, 18};
    image.hasSource = true;
    closeButton->setImageDef(image, true);
    // The list holds raw pointers to buttons this screen owns. Clearing it first keeps a repeated
    // init from listing them twice.
    buttons.clear();
    buttons.push_back(playerHeader.get());
    buttons.push_back(chestHeader.get());
    // A game pad closes the screen through the back action, so the close button is left out of the
    // list there, though it still exists and is still positioned.
    if (client != nullptr && client->getInputMode() != InputMode::GamePad) {
        buttons.push_back(closeButton.get());
    }
    if (client != nullptr && client->getTextures() != nullptr) {
        const NinePatchFactory factory(*client->getTextures(), kSheet);
        background = factory.createLayer({0, 0, 16, 16}, 4, 4, 16.0f, 16.0f);
        paneFrame = factory.createLayer({28, 42, 4, 4}, 1, 1, 4.0f, 4.0f);
        paneFrame->skipMask = 1 << 4;
    }
}

Touch::InventoryPane* ChestScreen::_paneOf(bool chestSide) const {
    return chestSide ? chestPane.get() : inventoryPane.get();
}

FillingContainer& ChestScreen::_container(bool chestSide) const {
    if (chestSide) {
        return chest;
    }
    return player.inventory;
}

// Chest cells and chest slots share their numbers, but inventory cell 0 is slot kLinkCount. A cell
// number has to pass through here before it is used on a container.
int32_t ChestScreen::_slotOf(bool chestSide, int32_t cell) const {
    return chestSide ? cell : cell + Inventory::kLinkCount;
}

// Builds a fresh pane on each layout and puts it in place of the old one. The old pane stays alive
// until the last line because its scroll position is read first, so a resize does not throw the
// list back to the top.
void ChestScreen::_makePane(std::unique_ptr<Touch::InventoryPane>& pane, const IntRect& area, int32_t paneId,
                            int32_t cells, int32_t columns) {
    auto made = std::make_unique<Touch::InventoryPane>(*this, *client, area, paneId, 0.0f, cells, kCell, 0,
                                                       true, true, false);
    if (pane != nullptr) {
        made->setScrollFraction(pane->getScrollFraction());
    }
    // getItems picks the side by the pane's id, which the new pane already has, so it can be asked
    // before the pane is stored in its member.
    std::vector<const ItemInstance*> items;
    getItems(items, *made);
    made->setNumItems(static_cast<int32_t>(items.size()));
    made->_updateScrollBarSize(static_cast<int32_t>(items.size()), static_cast<float>(kCell), columns,
                               static_cast<float>(area.height));
    pane = std::move(made);
}

void ChestScreen::setupPositions() {
    const int32_t half = width / 2;
    playerHeader->x = 0;
    playerHeader->y = 0;
    playerHeader->width = half;
    chestHeader->x = half;
    chestHeader->y = 0;
    chestHeader->width = half;
    closeButton->x = width - 19;
    closeButton->y = 0;
    closeButton->width = 19;
    closeButton->height = 19;
    if (background != nullptr) {
        background->setSize(static_cast<float>(width), static_cast<float>(height));
    }
    // Headers, close button and background are placed without a client, but the panes can't be
    // built without one and stay as they were.
    if (client == nullptr) {
        return;
    }
    const int32_t c = client->getInputMode() == InputMode::MouseAndKeyboard ? 10 : 0;
    // Both panes use this column count. With a width of 400, half is 200: mouse and keyboard input
    // gives (200 - 5 - 20) / 26 = 6 columns, other input 195 / 26 = 7. At least one column is kept
    // on very narrow screens.
    const int32_t columns = std::max((half - 5 - 2 * c) / kCell, 1);
    const int32_t paneWidth = kCell * columns;
    // Centres the pane in its half: six columns are 156 wide, so x is (200 - 156) / 2 = 22, and
    // the chest pane below starts at 222.
    const IntRect area{(half - paneWidth) / 2, 30, paneWidth, height - 36};
    _makePane(inventoryPane, area, kInventoryPaneId,
              player.inventory.getContainerSize() - Inventory::kLinkCount, columns);
    const IntRect chestArea{area.x + half, area.y, area.width, area.height};
    _makePane(chestPane, chestArea, kChestPaneId, chest.getContainerSize(), columns);
    // Each layout on a game pad starts the selection over at the first cell of both panes, with
    // the focus on the inventory.
    if (client->getInputMode() == InputMode::GamePad) {
        inventoryPane->setSelected(0);
        chestPane->setSelected(0);
        inventoryFocused = true;
        inventoryPane->showSelection = true;
        chestPane->showSelection = false;
    }
}

// Empty slots are passed on as the container returns them and not skipped, so an index in the list
// is also a cell number. _move depends on that when it compares lists taken before and after.
void ChestScreen::getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& pane) {
    out.clear();
    if (pane.paneId == kChestPaneId) {
        for (int32_t i = 0; i < chest.getContainerSize(); ++i) {
            out.push_back(chest.getItem(i));
        }
        return;
    }
    Inventory& inventory = player.inventory;
    for (int32_t i = Inventory::kLinkCount; i < inventory.getContainerSize() - Inventory::kLinkCount; ++i) {
        out.push_back(inventory.getItem(i));
    }
}

bool ChestScreen::onItemSelected(Touch::InventoryPane& pane, int32_t index) {
    return _move(pane.paneId == kChestPaneId, index);
}

// Minus one in both fields means that no hold is shown. Both panes are reset, so a bar can't stay
// behind on the side that was not chosen.
void ChestScreen::_clearProgress() {
    for (Touch::InventoryPane* pane : {inventoryPane.get(), chestPane.get()}) {
        if (pane != nullptr) {
            pane->progressCell = -1;
            pane->progress = -1.0f;
        }
    }
}

// Takes the amount the hold state allows, offers it to the other container, and lowers the source
// by what was accepted. A partial move counts as success; false means that nothing moved.
bool ChestScreen::_move(bool fromChest, int32_t cell) {
    FillingContainer& source = _container(fromChest);
    FillingContainer& target = _container(!fromChest);
    Touch::InventoryPane* sourcePane = _paneOf(fromChest);
    Touch::InventoryPane* targetPane = _paneOf(!fromChest);
    const int32_t sourceSlot = _slotOf(fromChest, cell);
    ItemInstance* stack = source.getItem(sourceSlot);
    // An empty cell counts as zero items, and the null test below stops it before the stack is
    // read.
    const int32_t count = stack != nullptr ? stack->count : 0;
    const int32_t amount = hold().amountFor(count);
    if (amount < 1 || stack == nullptr || sourcePane == nullptr || targetPane == nullptr) {
        _clearProgress();
        return false;
    }

    // Two copies with different jobs: moving keeps the stack as it was for the flight and the id
    // test, while offered is handed to the target and used up by it.
    ItemInstance moving(*stack);
    ItemInstance offered(*stack);
    offered.count = static_cast<uint8_t>(amount);
    std::vector<const ItemInstance*> before;
    getItems(before, *targetPane);
    // The list holds pointers into the target container, whose stacks add() may change in place.
    // Only copies made now can show afterwards which cells changed.
    std::vector<ItemInstance> snapshot;
    snapshot.reserve(before.size());
    for (const ItemInstance* item : before) {
        snapshot.push_back(ItemInstance::fromPointer(item));
    }
    target.add(offered);
    // What did not fit is left in offered. With an amount of 10 and room for 6, 4 remain and moved
    // is 6.
    const int32_t moved = amount - offered.count;

    std::vector<int32_t> changedCells;
    if (moved > 0) {
        stack->count = static_cast<uint8_t>(stack->count - moved);
        std::vector<const ItemInstance*> after;
        getItems(after, *targetPane);
        GridItem from;
        sourcePane->gridItemAt(cell, from);
        const double now = client != nullptr ? client->getTimeS() : 0.0;
        for (size_t i = 0; i < after.size(); ++i) {
            // A cell that was empty is compared as a null pointer, so a slot filled by this move
            // shows up as changed.
            const ItemInstance* old = i < snapshot.size() && !snapshot[i].isNull() ? &snapshot[i] : nullptr;
            if (_sameStack(old, after[i])) {
                continue;
            }
            changedCells.push_back(static_cast<int32_t>(i));
            GridItem to;
            targetPane->gridItemAt(static_cast<int32_t>(i), to);
            // Each changed cell gets its own flight showing the full moved count, even when the
            // items were split over several cells.
            ItemInstance flown(moving);
            flown.count = static_cast<uint8_t>(moved);
            flyingItems.push_back({std::move(flown), now, from.x, from.y, to.x, to.y, targetPane});
        }
        // Only the source pane is refreshed at once. The target pane is refreshed when the flight
        // ends, in _renderFlyingItems.
        sourcePane->refreshItems();
        chest.changed = true;
    }

    if (moved > 0 && isClientCopy()) {
        if (fromChest) {
            // An emptied stack is still in its slot here, since the slot is cleared further down,
            // so an empty item is sent in its place.
            sendSetSlot(sourceSlot, stack->count > 0 ? *stack : ItemInstance());
        } else {
            // The changed cells belong to the chest pane in this direction, so their numbers serve
            // as chest slots without conversion.
            for (const int32_t changed : changedCells) {
                sendSetSlot(changed, ItemInstance::fromPointer(chest.getItem(changed)));
            }
        }
    }
    if (moved > 0) {
        if (fromChest) {
            TelemetryEvents::fireItemAcquired(player, offered, moved, TelemetryEvents::kAcquiredFromChest);
        } else if (moving.getId() == kCobblestoneId &&
                   chest.getItemCount(kCobblestoneId) >= kCobblestoneAchievementCount) {
            TelemetryEvents::fireAwardAchievement(player, kCobblestoneAchievement);
        }
    }
    // Clearing comes last because stack points into this slot and is read by the steps above.
    if (stack->count == 0) {
        source.clearSlot(sourceSlot);
    }
    _clearProgress();
    return moved > 0;
}

// Runs once a frame while a cell is held. The held time is stored before the early return, so it
// is known for single items and empty cells too, although those show no bar.
void ChestScreen::holdCell(Touch::InventoryPane& pane, int32_t cell, int32_t heldMs) {
    const bool chestSide = pane.paneId == kChestPaneId;
    const ItemInstance* stack = _container(chestSide).getItem(_slotOf(chestSide, cell));
    ContainerHold& state = hold();
    state.heldMs = heldMs;
    if (stack == nullptr || stack->count < 2) {
        return;
    }
    const ContainerHold::Step step = state.step(heldMs, stack->count);
    pane.progressCell = cell;
    pane.progress = step.bar;
    // The move ends in _clearProgress, which wipes the bar just set above.
    if (step.moveNow) {
        onItemSelected(pane, cell);
    }
}

// Moves the selection of both panes by the same step, so they stay roughly level, and passes the
// focus across when a sideways step leaves the row.
void ChestScreen::navigate(int32_t direction) {
    if (inventoryPane == nullptr || chestPane == nullptr || direction < 1 || direction > 4) {
        return;
    }
    Touch::InventoryPane* focused = inventoryFocused ? inventoryPane.get() : chestPane.get();
    const int32_t b = std::max(focused->getColumns(), 1);
    const int32_t a = focused->getSelected();
    const int32_t row = a / b;
    int32_t step = direction == 1 ? -b : direction == 2 ? b : direction == 3 ? -1 : 1;
    if (direction == 3 || direction == 4) {
        const int32_t next = a + step;
        // With five columns, right from cell 4 gives 5, which is in row 1 and not row 0, so the
        // step is dropped. The test for below zero is needed because -1 / 5 rounds to 0 and would
        // pass for row 0.
        if (next < 0 || next / b != row) {
            step = 0;
            // The focus enters the chest at the first cell of the same row, and only if the chest
            // has that row.
            if (direction == 4 && inventoryFocused && row * b < chestPane->getItemCount()) {
                inventoryFocused = false;
                chestPane->setSelected(row * b);
            } else if (direction == 3 && !inventoryFocused) {
                inventoryFocused = true;
                // Enters at the last cell of the row: row 1 of five columns gives 5 * 2 - 1 = 9.
                // The clamp below pulls this back if the inventory's last row is shorter.
                inventoryPane->setSelected(b * (row + 1) - 1);
            }
        }
    }
    if (client != nullptr && client->getInputMode() == InputMode::GamePad) {
        inventoryPane->showSelection = inventoryFocused;
        chestPane->showSelection = !inventoryFocused;
    }
    for (Touch::InventoryPane* pane : {inventoryPane.get(), chestPane.get()}) {
        const int32_t last = std::max(pane->getItemCount() - 1, 0);
        // The clamp runs even for a step of 0. Up from cell 2 with five columns gives -3 and ends
        // on cell 0.
        pane->setSelected(std::clamp(pane->getSelected() + step, 0, last));
    }
}

void ChestScreen::onContainerChanged() {
    if (chestPane != nullptr) {
        chestPane->refreshItems();
    }
}

void ChestScreen::tick() {
    for (Touch::InventoryPane* pane : {inventoryPane.get(), chestPane.get()}) {
        if (pane != nullptr) {
            // Counts down to -1 and rests there.
            if (pane->flashCountdown >= 0) {
                --pane->flashCountdown;
            }
            pane->verticalBar.tickFade();
        }
    }
}

void ChestScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    if (buttonId == _buttonId("button.menu_ok")) {
        hold().press(_nowMs());
        return;
    }
    // The order matters: the index plus one is the direction number navigate expects.
    const char* directions[] = {"button.menu_up", "button.menu_down", "button.menu_left",
                                "button.menu_right"};
    for (int32_t d = 0; d < 4; ++d) {
        if (buttonId == _buttonId(directions[d])) {
            navigate(d + 1);
            return;
        }
    }
    BaseContainerScreen::handleButtonPress(owner, buttonId);
}

void ChestScreen::handleButtonRelease(KubrinClient& owner, uint16_t buttonId) {
    if (buttonId == _buttonId("button.menu_ok")) {
        Touch::InventoryPane* focused = inventoryFocused ? inventoryPane.get() : chestPane.get();
        if (focused != nullptr) {
            const int32_t cell = focused->getSelected();
            // The move has to come before release(), because _move asks the hold state of this
            // press for the amount. The cell flashes only if something moved.
            if (isAllowed(cell) && onItemSelected(*focused, cell)) {
                focused->flashCell = cell;
                focused->flashCountdown = Touch::InventoryPane::kFlashTicks;
            }
        }
        hold().release();
        return;
    }
    BaseContainerScreen::handleButtonRelease(owner, buttonId);
}

bool ChestScreen::handleBack(bool isDown) {
    // Acts on the release only; the press is reported as not handled.
    if (isDown) {
        return false;
    }
    player.closeContainer();
    return true;
}

void ChestScreen::buttonClicked(Button* button) {
    if (button == closeButton.get()) {
        player.closeContainer();
    }
}

bool ChestScreen::handleScroll(float delta) {
    bool used = inventoryPane != nullptr && inventoryPane->handleScrollbarDrag(delta, false);
    // The chest pane is asked first in this expression, so it gets the scroll even when the
    // inventory pane has already used it.
    used = (chestPane != nullptr && chestPane->handleScrollbarDrag(delta, false)) || used;
    return used;
}

void ChestScreen::directionChanged(int32_t, int32_t direction, int32_t) {
    navigate(direction);
}

void ChestScreen::directionRepeated(int32_t, int32_t direction, int32_t) {
    navigate(direction);
}

void ChestScreen::_renderFlyingItems() {
    const double now = client->getTimeS();
    ItemRenderer* items = ItemRenderer::getInstance();
    TextureManager* textures = client->getTextures();
    for (auto it = flyingItems.begin(); it != flyingItems.end();) {
        const double e = now - it->start;
        if (e > kFlightSeconds) {
            if (it->target != nullptr) {
                it->target->refreshItems();
            }
            // erase returns the next element, so the loop must not advance again after it.
            it = flyingItems.erase(it);
            continue;
        }
        // Squaring makes the flight start slowly and speed up: after 0.15 of 0.3 seconds the item
        // has covered a quarter of the way.
        const auto t = static_cast<float>((e / kFlightSeconds) * (e / kFlightSeconds));
        if (items != nullptr && textures != nullptr) {
            items->renderGuiItemInAtlas(*textures, &it->stack, 0,
                                        it->fromX + (it->toX - it->fromX) * t + 7.0f,
                                        it->fromY + (it->toY - it->fromY) * t + 8.0f, 1.0f, 1.0f, false);
        }
        ++it;
    }
}

void ChestScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr || inventoryPane == nullptr || chestPane == nullptr) {
        return;
    }
    if (background != nullptr) {
        background->draw(0.0f, 0.0f);
    }
    Screen::render(pointerX, pointerY, partialTicks);

    ContainerHold& state = hold();
    // Cleared each frame before the holds are looked at, so a hold that has ended leaves no old
    // time behind.
    state.heldMs = -1;
    const bool gamePad = client->getInputMode() == InputMode::GamePad;
    // A game pad holds the selected cell of the focused pane, with the time taken from the button
    // press. Other input asks each pane in the loop below which cell is held.
    if (gamePad) {
        Touch::InventoryPane& focused = inventoryFocused ? *inventoryPane : *chestPane;
        if (state.isPressed()) {
            holdCell(focused, focused.getSelected(), state.pressHeldMs(_nowMs()));
        }
    }
    for (Touch::InventoryPane* pane : {inventoryPane.get(), chestPane.get()}) {
        if (!gamePad) {
            int32_t cell = -1;
            int32_t ms = -1;
            if (pane->queryHoldTime(cell, ms) && cell >= 0) {
                holdCell(*pane, cell, ms);
            }
        }
        // A move above may have replaced the panes.
        if (inventoryPane == nullptr || chestPane == nullptr) {
            return;
        }
        const IntRect& area = pane->getArea();
        // The shader colour is global state, so it is set back to white before each pane to keep
        // an earlier tint off the items.
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        pane->renderItems(0.0f, *client);
        if (paneFrame != nullptr) {
            paneFrame->setSize(static_cast<float>(area.width + 2), static_cast<float>(area.height + 2));
            paneFrame->draw(static_cast<float>(area.x - 1), static_cast<float>(area.y - 1));
        }
    }
    _renderFlyingItems();
    if (gamePad && controllerButtonRenderer != nullptr && font != nullptr) {
        const auto w = static_cast<float>(width);
        const auto h = static_cast<int32_t>(0.925f * static_cast<float>(height));
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(0.01f * w), h, 0, "Select");
        // Leaves room for the first hint: with "Select" 30 wide on a screen of 400, this is 45 + 4
        // + 3 = 52.
        const int32_t backX = 3 * font->width("Select") / 2 + static_cast<int32_t>(std::floor(0.01f * w)) + 3;
        controllerButtonRenderer->renderButtonHint(backX, h, 1, "Back");
    }
    if (TextureManager* textures = client->getTextures()) {
        textures->bindTexture(kSheet, 0);
    }
}
