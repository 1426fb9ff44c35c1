#include "world/item/ContainerMenus.h"

#include "world/item/container/Container.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/entity/ChestTileEntity.h"

std::vector<ItemInstance> ContainerMenu::getItems() {
    return container->getSlotCopies();
}

ChestMenu::ChestMenu(Player& player, ChestTileEntity& chest)
    : ContainerMenu(ContainerOpenPacket::kChest, chest, chest.runId) {
    (void)player;
}

FurnaceMenu::FurnaceMenu(Player& player, Container& furnace)
    : ContainerMenu(ContainerOpenPacket::kFurnace, furnace) {
    (void)player;
}

BrewingStandMenu::BrewingStandMenu(Player& player, Container& brewingStand)
    : ContainerMenu(ContainerOpenPacket::kBrewingStand, brewingStand) {
    (void)player;
}

AnvilMenu::AnvilMenu(Player& player, const TilePos& pos)
    : BaseContainerMenu(ContainerOpenPacket::kAnvil), pos(pos) {
    (void)player;
}
