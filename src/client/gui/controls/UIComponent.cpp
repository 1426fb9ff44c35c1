/*
 * Gives components that don't override receive an empty reaction to events.
 */
#include "client/gui/controls/UIComponent.h"

void UIComponent::receive(UIViewContext&, const UIEvent&) {}
