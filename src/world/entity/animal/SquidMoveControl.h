#pragma once

#include "world/entity/ai/control/MoveControl.h"

// The squid's move control: it moves nothing, so that the navigation never
// steers the squid, which swims by its own step.
class SquidMoveControl : public MoveControl {
public:
    using MoveControl::MoveControl;

    void tick() override {}
};
