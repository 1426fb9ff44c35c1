#pragma once

#include "world/entity/Mob.h"

class TileSource;

// The ambient kind of creature (the bat); it adds nothing to the mob.
class AmbientCreature : public Mob {
public:
    using Mob::Mob;
};
