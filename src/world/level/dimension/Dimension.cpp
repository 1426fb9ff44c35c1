#include "world/level/dimension/Dimension.h"

Dimension::Dimension(Level& level, DimensionId id) : id(id), level(&level) {}

Dimension::~Dimension() = default;
