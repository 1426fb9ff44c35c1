#pragma once

class Entity;
class ItemInstance;

// A vehicle broken by a hit: its riders get off, four puffs of smoke rise
// around it (three draws of the level's generator each), it is removed and,
// when `drop` is given, leaves that item where it was.
void breakVehicle(Entity& vehicle, const ItemInstance* drop);
