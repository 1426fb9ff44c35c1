/*
 * Shows the creative items in one scrolling pane per category and puts the picked stack into the
 * player's selected hotbar slot. One catalogue, shared by all instances of the screen, supplies
 * the panes through getItems() and resolves a picked index in onItemSelected(), which hands the
 * stack to putInHotbar(). init() must run before setupPositions(), because the layout needs the
 * tabs and the panel made there. Choosing a tab, by pointer or controller, ends in _selectTab(),
 * which runs the layout again. Drawing, ticking and input then go to the pane of the current
 * category.
 */
#include "client/gui/screens/CreativeInventoryScreen.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Gui.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/CategoryButton.h"
#include "client/gui/components/ImageButton.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSheet = "gui/spritesheet.png";
constexpr int32_t kCell = 26;
// putInHotbar() looks in inventory slots 45 to 53, both included, for a place to store an item
// that the visible hotbar doesn't hold yet.
constexpr int32_t kFirstReserveSlot = 45;
constexpr int32_t kLastReserveSlot = 53;

// The lists point into stacks, so stacks must not grow, shrink or be reassigned while the lists
// are filled. Build and clear the two together.
struct Catalogue {
    std::vector<ItemInstance> stacks;
    std::array<std::vector<const ItemInstance*>, CreativeInventoryScreen::kCategories> lists;
};

Catalogue& _catalogue() {
    static Catalogue catalogue;
    return catalogue;
}

// The tile decides when a stack has one, and the item is asked only otherwise. A stack with
// neither gets 0, which _buildCatalogue() leaves out of the lists.
int32_t _categoryOf(const ItemInstance& stack) {
    if (stack.tile != nullptr) {
        return stack.tile->creativeCategory;
    }
    return stack.item != nullptr ? stack.item->creativeCategory : 0;
}

// Does its work only while stacks is empty, so calling it repeatedly is cheap and doesn't add
// entries twice.
void _buildCatalogue() {
    Catalogue& catalogue = _catalogue();
    if (!catalogue.stacks.empty()) {
        return;
    }
    // The copy is complete before any address is taken from it. Pushing stacks one by one inside
    // the loop could reallocate the vector and leave earlier pointers dangling.
    catalogue.stacks = Item::creativeItems;
    for (const ItemInstance& stack : catalogue.stacks) {
        const int32_t c = _categoryOf(stack);
        // Categories count from 1 and lists from 0, so category 1 lands in lists[0]. Stacks
        // outside the range stay in stacks but appear in no pane.
        if (c >= 1 && c <= CreativeInventoryScreen::kCategories) {
            catalogue.lists[static_cast<size_t>(c - 1)].push_back(&stack);
        }
    }
}

// The tab icons: the brick and bookshelf tiles, the iron sword and the
// wheat seeds.
ItemInstance _tabIcon(int32_t category) {
    // A tile or item that isn't registered yields an empty stack, and _renderTab() then draws the
    // tab without an icon.
    switch (category) {
    case 1: return Tile::brick != nullptr ? ItemInstance(*Tile::brick, 1, 0) : ItemInstance();
    case 2: return Tile::bookshelf != nullptr ? ItemInstance(*Tile::bookshelf, 1, 0) : ItemInstance();
    case 3: return Item::items[267] != nullptr ? ItemInstance(*Item::items[267], 1, 0) : ItemInstance();
    default: return Item::items[295] != nullptr ? ItemInstance(*Item::items[295], 1, 0) : ItemInstance();
    }
}

} // namespace

CreativeInventoryScreen::CreativeInventoryScreen() {
    _buildCatalogue();
}

CreativeInventoryScreen::~CreativeInventoryScreen() = default;

const std::array<std::vector<const ItemInstance*>, CreativeInventoryScreen::kCategories>&
CreativeInventoryScreen::getCatalogue() {
    _buildCatalogue();
    return _catalogue().lists;
}

// Every pointer obtained earlier from getCatalogue() or getItems() dangles after this. The next
// getCatalogue() call fills the lists again from Item::creativeItems.
void CreativeInventoryScreen::resetCatalogue() {
    Catalogue& catalogue = _catalogue();
    catalogue.stacks.clear();
    for (auto& list : catalogue.lists) {
        list.clear();
    }
}

// Without a client or options the layout is right-handed, with the tabs on the left of the panel.
bool CreativeInventoryScreen::_leftHanded() const {
    const Options* options = client != nullptr ? client->findOptions() : nullptr;
    return options != nullptr && options->leftHanded;
}

void CreativeInventoryScreen::init() {
    if (client == nullptr || client->getTextures() == nullptr) {
        return;
    }
    TextureManager& textures = *client->getTextures();
    const NinePatchFactory factory(textures, kSheet);
    // Each tab gets at most a fifth of the panel height less the gap, capped at 30. A height of
    // 125 gives (125 - 25) / 5 = 20, less kTabGap.
    tabSize = std::min(30, (height - 25) / 5 - kTabGap);
    background = factory.createLayer({34, 43, 14, 14}, 3, 3, 14.0f, 14.0f);
    paneFrame = factory.createLayer({0, 32, 7, 7}, 2, 2, 7.0f, 7.0f);
    const IntRect tabSource = _leftHanded() ? IntRect{65, 55, 14, 14} : IntRect{49, 43, 14, 14};
    tabBackground =
        factory.createLayer(tabSource, 3, 3, static_cast<float>(tabSize), static_cast<float>(tabSize));

    tabs.clear();
    buttons.clear();
    tabButtons.clear();
    for (int32_t c = 1; c <= kCategories; ++c) {
        // The tab receives the address of selectedTab, not its present value, and raw pointers to
        // the shared background layer. This screen must therefore outlive its tabs and stay at the
        // same address.
        auto tab = std::make_unique<CategoryButton>(kFirstTabId + c - 1, &selectedTab, tabBackground.get(),
                                                    tabBackground.get());
        tab->width = tabSize;
        tab->height = tabSize;
        // render() draws the tabs itself through _renderTab(), because unselected ones go beneath
        // the panel and the selected one above it.
        tab->ownerDrawn = true;
        tabs.emplace_back(c, std::move(tab));
    }
    closeButton.reset();
    // With a gamepad there is no close button, so closeButton stays null and later uses have to
    // test it.
    if (client->getInputMode() != InputMode::GamePad) {
        closeButton = std::make_unique<ImageWithBackground>(kCloseId, "");
        closeButton->setBackground(textures, tabSize, tabSize - 1, tabSource, tabSource, kSheet);
        ImageDef image;
        image.textureName = kSheet;
        image.width = 18.0f;
        image.height = 18.0f;
        image.source = {60, 0, 18, 18};
        image.hasSource = true;
        closeButton->setImageDef(image, false);
        closeButton->width = tabSize;
        closeButton->height = tabSize - 1;
    }
    selectedTab = tabs.front().second.get();
    for (auto& [c, tab] : tabs) {
        buttons.push_back(tab.get());
    }
    if (closeButton != nullptr) {
        buttons.push_back(closeButton.get());
    }
    // The layout stacks the tabs upwards from the first, so this reversed list runs from top to
    // bottom on the screen.
    for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) {
        tabButtons.push_back(it->second.get());
    }
    // With four tabs, index 3 of the reversed list is the first tab, which agrees with selectedTab
    // and category 0.
    tabButtonIndex = 3;
    category = 0;
}

void CreativeInventoryScreen::setupPositions() {
    // The background exists only once init() has got past its client check, which the code below
    // relies on when it dereferences client.
    if (background == nullptr) {
        return;
    }
    const int32_t bw = width - 4 - tabSize;
    const int32_t bh = height - 25;
    background->setSize(static_cast<float>(bw), static_cast<float>(bh));
    const bool left = _leftHanded();
    backgroundX = left ? 2 : tabSize + 2;
    backgroundY = 2;
    // The tab column overlaps the panel edge by 2 pixels on the right side and by 3 on the left.
    // The drawing order in render() decides which of the two covers the other there.
    const int32_t tabX = left ? backgroundX + bw - 2 : 5;
    const int32_t k = closeButton != nullptr ? closeButton->height : tabSize;
    if (closeButton != nullptr) {
        closeButton->x = tabX;
        closeButton->y = 2;
    }
    // The first category sits lowest and each later one goes a tab and a gap higher. With bh 215
    // and k 29, the first tab is at y 185.
    int32_t y = bh - k - 1;
    for (auto& [c, tab] : tabs) {
        tab->x = tabX;
        tab->y = y;
        tab->width = tabSize;
        tab->height = tabSize;
        y -= tabSize + kTabGap;
    }
    // Mouse and keyboard input reserves 10 pixels of width for the scroll bar.
    const int32_t scrollRoom =
        client != nullptr && client->getInputMode() == InputMode::MouseAndKeyboard ? 10 : 0;
    const int32_t inner = bw - scrollRoom - 14;
    const int32_t columns = std::max(inner / kCell, 1);
    // Splits the width left over by whole cells between both sides. For bw 286 without scroll
    // room, inner is 272, which gives 10 columns, 12 pixels over and a margin of 6.
    paneMargin = (inner % kCell) / 2;
    const auto& lists = getCatalogue();
    for (int32_t c = 0; c < kCategories; ++c) {
        const IntRect area{backgroundX + paneMargin + 7, backgroundY + 8, kCell * columns, bh - 16};
        const int32_t count = static_cast<int32_t>(lists[static_cast<size_t>(c)].size());
        auto pane = std::make_unique<Touch::InventoryPane>(*this, *client, area, c, 0.0f, count, kCell, 0,
                                                           true, true, false);
        auto& old = panes[static_cast<size_t>(c)];
        // The panes are rebuilt on each layout, including every tab change, so the scroll position
        // is carried over from the old pane before it is replaced.
        if (old != nullptr) {
            pane->setScrollFraction(old->getScrollFraction());
        }
        pane->_updateScrollBarSize(count, static_cast<float>(kCell), columns, static_cast<float>(bh - 16));
        old = std::move(pane);
    }
}

// Hands out pointers into the shared catalogue, not copies of the stacks. The pane id is the
// category counted from 0.
void CreativeInventoryScreen::getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& pane) {
    const auto& lists = getCatalogue();
    out = lists[static_cast<size_t>(std::clamp(pane.paneId, 0, kCategories - 1))];
}

bool CreativeInventoryScreen::onItemSelected(Touch::InventoryPane& pane, int32_t index) {
    const auto& list = getCatalogue()[static_cast<size_t>(std::clamp(pane.paneId, 0, kCategories - 1))];
    if (index < 0 || index >= static_cast<int32_t>(list.size())) {
        return false;
    }
    putInHotbar(*list[static_cast<size_t>(index)]);
    return true;
}

// The hotbar is a row of links to inventory slots, so an item is stored in the inventory first and
// then linked. An item already on the visible hotbar changes places with the selected one instead
// of appearing twice.
void CreativeInventoryScreen::putInHotbar(const ItemInstance& stack) {
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    if (player == nullptr) {
        return;
    }
    Inventory& inventory = player->inventory;
    const int32_t selected = inventory.selectedSlot;
    const Gui* gui = client->getGui();
    const int32_t hotbarSlots = gui != nullptr ? gui->slotCount : Inventory::kLinkCount;
    const int32_t links = static_cast<int32_t>(inventory.links.size());
    if (selected < 0 || selected >= links) {
        return;
    }
    const int32_t shown = inventory.getLinkedSlotForItem(stack);
    ItemInstance copy(stack);
    // An item linked beyond the slots the HUD shows counts as absent, since the player can't see
    // it there.
    if (shown == -1 || shown >= hotbarSlots) {
        for (int32_t j = kFirstReserveSlot; j <= kLastReserveSlot && j < inventory.getContainerSize(); ++j) {
            bool used = false;
            for (int32_t l = 0; l < links; ++l) {
                // The selected link is ignored because it is about to be replaced, so its own
                // reserve slot may be reused. With nine links, the other eight can't occupy all
                // nine reserve slots.
                used = used || (l != selected && inventory.links[static_cast<size_t>(l)] == j);
            }
            if (!used) {
                inventory.setItem(j, &copy);
                inventory.linkSlot(selected, j);
                break;
            }
        }
    } else {
        const ItemInstance* current = inventory.getLinked(selected);
        // Copied by value before setItem(), which may overwrite the slot that current points to.
        ItemInstance kept = current != nullptr ? ItemInstance(*current) : ItemInstance();
        // Hotbar position n uses inventory slot n + links here. With 9 links, selected 2 and shown
        // 5, the new stack goes to slot 11 and the former one to slot 14.
        inventory.setItem(selected + links, &copy);
        inventory.linkSlot(selected, selected + links);
        if (!kept.isNull() && kept.count > 0) {
            inventory.setItem(shown + links, &kept);
            inventory.linkSlot(shown, shown + links);
        } else {
            // The selected slot had nothing to give back, so the item's former position is emptied
            // and unlinked, making this a move.
            inventory.items[static_cast<size_t>(shown + links)].reset();
            inventory.links[static_cast<size_t>(shown)] = -1;
        }
    }
    if (Gui* hud = client->getGui()) {
        const ItemInstance* now = inventory.getLinked(selected);
        hud->showPopupNotice(now != nullptr ? now->getName() : stack.getName());
        hud->flashSlot = selected;
        hud->flashStartTime = client->getTimeS();
    }
}

void CreativeInventoryScreen::tick() {
    Touch::InventoryPane* pane = panes[static_cast<size_t>(category)].get();
    if (pane != nullptr) {
        // Counts down to -1 and rests there. Only the open category's pane is ticked.
        if (pane->flashCountdown >= 0) {
            --pane->flashCountdown;
        }
        pane->verticalBar.tickFade();
    }
}

void CreativeInventoryScreen::_selectTab(CategoryButton* tab) {
    selectedTab = tab;
    // Reverses the id given in init(), kFirstTabId + c - 1, to get the category counted from 0.
    category = std::clamp(tab->id - kFirstTabId, 0, kCategories - 1);
    setupPositions();
}

void CreativeInventoryScreen::buttonClicked(Button* button) {
    if (button == nullptr || client == nullptr) {
        return;
    }
    if (closeButton != nullptr && button == closeButton.get()) {
        // Returns straight after the screen is replaced, so no member is touched afterwards.
        client->setScreen(nullptr);
        return;
    }
    for (auto& [c, tab] : tabs) {
        if (tab.get() == button) {
            _selectTab(tab.get());
            return;
        }
    }
}

// Goes through buttonClicked(), so the controller and the pointer change tabs in the same way.
void CreativeInventoryScreen::updateTabSelection() {
    if (tabButtonIndex >= 0 && tabButtonIndex < static_cast<int32_t>(tabButtons.size())) {
        buttonClicked(tabButtons[static_cast<size_t>(tabButtonIndex)]);
    }
}

// Closes on release, while the press is consumed without effect.
bool CreativeInventoryScreen::handleBack(bool isDown) {
    if (!isDown && client != nullptr) {
        client->setScreen(nullptr);
    }
    return true;
}

void CreativeInventoryScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    if (buttonId == _buttonId("button.menu_cancel") ||
        buttonId == _buttonId("button.menu_inventory_cancel")) {
        owner.requestBack();
        return;
    }
    if (buttonId == _buttonId("button.controller_select")) {
        if (!tabButtons.empty()) {
            // Steps down the screen and wraps around. From the initial 3 with four tabs, the next
            // index is 0, the topmost tab.
            tabButtonIndex = (tabButtonIndex + 1) % static_cast<int32_t>(tabButtons.size());
        }
        updateTabSelection();
        return;
    }
    Touch::InventoryPane* pane = panes[static_cast<size_t>(category)].get();
    if (pane == nullptr) {
        return;
    }
    if (buttonId == _buttonId("button.menu_ok")) {
        pane->handleButtonPress(owner, buttonId);
        return;
    }
    const char* directions[] = {"button.menu_up", "button.menu_down", "button.menu_left",
                                "button.menu_right"};
    for (int32_t d = 0; d < 4; ++d) {
        if (buttonId == _buttonId(directions[d])) {
            // Directions are numbered from 1 in the order of the array: up 1, down 2, left 3,
            // right 4. directionChanged() passes on the same range.
            pane->moveSelection(d + 1);
            return;
        }
    }
}

void CreativeInventoryScreen::directionChanged(int32_t stick, int32_t direction, int32_t) {
    Touch::InventoryPane* pane = panes[static_cast<size_t>(category)].get();
    if (stick == 1 && pane != nullptr && direction >= 1 && direction <= 4) {
        pane->moveSelection(direction);
    }
}

void CreativeInventoryScreen::directionRepeated(int32_t stick, int32_t direction, int32_t ms) {
    directionChanged(stick, direction, ms);
}

void CreativeInventoryScreen::pointerReleased(int32_t x, int32_t y) {
    Screen::pointerReleased(x, y);
    // Every tab is released wherever the pointer lifts, as it may have slid off the tab it
    // pressed.
    for (auto& [c, tab] : tabs) {
        tab->release();
    }
}

bool CreativeInventoryScreen::handleScroll(float delta) {
    Touch::InventoryPane* pane = panes[static_cast<size_t>(category)].get();
    // The pane gets the scroll first, and the hotbar selection moves only if the pane declines it.
    if (pane != nullptr && pane->handleScrollbarDrag(delta, false)) {
        return true;
    }
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    if (player != nullptr) {
        const int32_t links = static_cast<int32_t>(player->inventory.links.size());
        if (links > 0) {
            const int32_t step = delta > 0.0f ? -1 : 1;
            // Adding links before the second remainder keeps the result from going negative. With
            // 9 links, slot 0 and step -1, it is (-1 + 9) % 9 = 8.
            player->inventory.selectedSlot =
                ((player->inventory.selectedSlot + step) % links + links) % links;
        }
    }
    return true;
}

void CreativeInventoryScreen::_renderTab(CategoryButton& tab, int32_t tabCategory, float brightness,
                                         int32_t pointerX, int32_t pointerY) {
    tab.renderBg(*client, pointerX, pointerY);
    const ItemInstance icon = _tabIcon(tabCategory);
    ItemRenderer* items = ItemRenderer::getInstance();
    if (items == nullptr || icon.isNull() || client->getTextures() == nullptr) {
        return;
    }
    // The icon shrinks slightly while the tab is pressed: a tabSize of 30 gives a scale of 1.2, or
    // 1.12 when pressed.
    const float scale = static_cast<float>(tab.pressed ? tabSize - 2 : tabSize) * 0.04f;
    items->renderGuiItemInAtlas(*client->getTextures(), &icon, 0, static_cast<float>(tab.x + tabSize / 2 - 7),
                                static_cast<float>(tab.y + tabSize / 2 - 8), brightness, scale, false);
}

void CreativeInventoryScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr || background == nullptr) {
        return;
    }
    renderBackground();
    Gui* gui = client->getGui();
    if (gui != nullptr) {
        gui->renderToolbar(partialTicks, 1.0f);
    }
    // Unselected tabs are dimmed and drawn before the panel, which then covers their overlapping
    // edge.
    zge::currentShaderColor = {0.75f, 0.75f, 0.75f, 1.0f};
    for (auto& [c, tab] : tabs) {
        if (tab.get() != selectedTab) {
            _renderTab(*tab, c, 0.7f, pointerX, pointerY);
        }
    }
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    background->draw(static_cast<float>(backgroundX), static_cast<float>(backgroundY));
    Touch::InventoryPane* pane = panes[static_cast<size_t>(category)].get();
    if (pane != nullptr) {
        const IntRect& area = pane->getArea();
        const Color dark{0.2f, 0.2f, 0.2f, 1.0f};
        const auto top = static_cast<float>(area.y);
        const auto bottom = static_cast<float>(area.y + area.height);
        // Fills the strips of paneMargin width on both sides of the cells, so the leftover width
        // looks like part of the pane.
        fill(static_cast<float>(area.x - paneMargin), top, static_cast<float>(area.x), bottom, dark);
        fill(static_cast<float>(area.x + area.width), top,
             static_cast<float>(area.x + area.width + paneMargin), bottom, dark);
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        if (client->getInputMode() != InputMode::GamePad && paneFrame != nullptr) {
            paneFrame->setSize(static_cast<float>(area.width + 2), static_cast<float>(area.height + 2));
            paneFrame->draw(static_cast<float>(area.x - 1), static_cast<float>(area.y - 1));
        }
        pane->renderItems(0.0f, *client);
    }
    Screen::render(pointerX, pointerY, partialTicks);
    // The selected tab comes after the panel and the buttons, so it overlaps the panel edge and
    // looks joined to it.
    for (auto& [c, tab] : tabs) {
        if (tab.get() == selectedTab) {
            _renderTab(*tab, c, 1.0f, pointerX, pointerY);
        }
    }
    // Drawn last so that the item name shown by putInHotbar() isn't covered by the panel.
    if (gui != nullptr && font != nullptr) {
        gui->renderPopup(width, *font, height - 19);
    }
}
