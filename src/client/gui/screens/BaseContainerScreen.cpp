/*
 * Passes a container menu to the local player and from then on reaches it only while that player
 * still holds it. The constructor keeps the menu in `ownedMenu` with a raw pointer beside it;
 * `init` moves the ownership away, after which `getMenu` compares the raw pointer with the
 * player's open menu before returning it. Slot changes go to the menu first and, on a client copy,
 * to the host as well.
 */
#include "client/gui/screens/BaseContainerScreen.h"

#include "client/KubrinClient.h"
#include "client/gui/GuiElement.h"
#include "network/RakNetPacketSender.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/net/PlayerPackets.h"

#include <utility>

// `menu` is read from `ownedMenu`, so the header must keep declaring `ownedMenu` first: members
// are initialised in declaration order.
BaseContainerScreen::BaseContainerScreen(std::unique_ptr<BaseContainerMenu> menu)
    : ownedMenu(std::move(menu)), menu(ownedMenu.get()) {}

BaseContainerScreen::~BaseContainerScreen() = default;

void BaseContainerScreen::init() {
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    // A repeated init finds `ownedMenu` already moved out and leaves the player's menu as it is.
    if (player != nullptr && ownedMenu != nullptr) {
        player->containerMenu = std::move(ownedMenu);
    }
}

BaseContainerMenu* BaseContainerScreen::getMenu() const {
    if (ownedMenu != nullptr) {
        return ownedMenu.get();
    }
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    // Only compared: once the player let go of the menu it is gone.
    return player != nullptr && player->containerMenu.get() == menu ? menu : nullptr;
}

void BaseContainerScreen::tick() {
    if (client == nullptr) {
        return;
    }
    for (GuiElement* element : guiElements) {
        element->tick(*client);
    }
    Player* player = client->getLocalPlayer();
    if (player != nullptr && (!player->isAlive() || player->removed)) {
        player->closeContainer();
    }
}

bool BaseContainerScreen::isClientCopy() const {
    const Level* level = client != nullptr ? client->getLevel() : nullptr;
    return level != nullptr && level->isClientSide();
}

void BaseContainerScreen::sendSetSlot(int32_t slot, const ItemInstance& item) {
    if (client == nullptr) {
        return;
    }
    const BaseContainerMenu* open = getMenu();
    // With no open menu the id is -1, which the cast below turns into 255.
    const int32_t id = open != nullptr ? open->containerId : -1;
    ContainerSetSlotPacket packet(static_cast<uint8_t>(id), static_cast<int16_t>(slot), item);
    client->getPacketSender().send(packet);
}

void BaseContainerScreen::setMenuSlot(int32_t slot, const ItemInstance& item) {
    if (BaseContainerMenu* open = getMenu()) {
        open->setSlot(slot, item);
    }
    if (isClientCopy()) {
        sendSetSlot(slot, item);
    }
}

bool BaseContainerScreen::isEmptyStack(const ItemInstance* stack) {
    return stack == nullptr || stack->isNull() || stack->count == 0;
}

void BaseContainerScreen::listInventoryStacks(Inventory& inventory, std::vector<const ItemInstance*>& stacks,
                                              std::vector<int32_t>& slots) {
    stacks.clear();
    slots.clear();
    // Both lists grow together, so entry i of `slots` is the inventory slot of entry i of
    // `stacks`.
    for (int32_t slot = Inventory::kLinkCount; slot < inventory.getContainerSize(); ++slot) {
        const ItemInstance* stack = inventory.getItem(slot);
        if (!isEmptyStack(stack)) {
            stacks.push_back(stack);
            slots.push_back(slot);
        }
    }
}
