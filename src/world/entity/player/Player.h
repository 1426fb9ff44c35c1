#pragma once

#include "world/entity/Entity.h"
#include "world/item/BaseContainerMenu.h"

#include <memory>

// A player in the level. Holds the container menu it has open, which the
// chunk closes when the tile entity shown is removed.
class Player : public Entity {
public:
    static constexpr EntityType kType = 319;

    Player();
    ~Player() override;

    EntityType getEntityTypeId() const override { return kType; }
    // Closes the open container menu.
    virtual void closeContainer();

    // Null when none is open.
    std::unique_ptr<BaseContainerMenu> containerMenu;
};
