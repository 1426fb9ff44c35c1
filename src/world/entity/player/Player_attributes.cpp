/*
 * Defines the five attributes that Player::registerAttributes adds to a player's table, each as a
 * key, a default, a minimum, a maximum, a label and the synchronised flag; saturation, for
 * example, starts at 5 within 0 to 20.
 */
#include "world/entity/player/Player.h"

const AttributeDefinition Player::hungerAttribute("player.hunger", 20.0f, 0.0f, 20.0f, "Hunger", true);
const AttributeDefinition Player::saturationAttribute("player.saturation", 5.0f, 0.0f, 20.0f, "Saturation",
                                                      true);
const AttributeDefinition Player::exhaustionAttribute("player.exhastion", 0.0f, 0.0f, 5.0f, "Exhaustion",
                                                      true);
const AttributeDefinition Player::levelAttribute("player.level", 0.0f, 0.0f, 24791.0f, "Level", true);
const AttributeDefinition Player::experienceAttribute("player.experience", 0.0f, 0.0f, 1.0f, "Experience",
                                                      true);
