#pragma once

#include "Core/Math/Vec3.h"

#include <functional>

class Entity;

// The entity a projectile's flight from `from` to `to` meets first: among
// the pickable entities near the projectile's box swept by its motion, the
// one whose box grown by 0.3 the flight crosses nearest to `from` (when the
// nearest crossing lies at `from` itself, a later crossing replaces it).
// Candidates that `isOwner` names are passed by while `ownerGrace` lasts.
// Null when the flight meets none.
Entity* findFlightHit(Entity& projectile, const Vec3& from, const Vec3& to, bool ownerGrace,
                      const std::function<bool(Entity&)>& isOwner);
