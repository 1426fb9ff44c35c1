/*
 * Gives the overworld its id and name, leaving the rest to Dimension.
 */
#pragma once

#include "world/level/dimension/Dimension.h"

// The overworld, id 0.
class NormalDimension : public Dimension {
public:
    explicit NormalDimension(Level& level) : Dimension(level, 0) {}

    std::string getName() const override { return "Overworld"; }
};
