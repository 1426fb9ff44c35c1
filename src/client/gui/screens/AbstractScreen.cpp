/*
 * Gives the base screen's drawing and input operations empty bodies; the parameters are unnamed
 * because none is read, and a derived screen overrides those it wants to react to.
 */
#include "client/gui/screens/AbstractScreen.h"

void AbstractScreen::init(KubrinClient&, int32_t, int32_t) {}
void AbstractScreen::setSize(int32_t, int32_t) {}
void AbstractScreen::render(UIRenderContext&, int32_t, int32_t, float) {}
void AbstractScreen::setInputMode(int32_t) {}
void AbstractScreen::handleButtonPress(KubrinClient&, uint16_t) {}
void AbstractScreen::handleButtonRelease(KubrinClient&, uint16_t) {}
void AbstractScreen::handlePointerLocation(int16_t, int16_t) {}
void AbstractScreen::handlePointerButton(bool) {}
void AbstractScreen::handleDirection(int32_t, float, float) {}
void AbstractScreen::handleTextChar(const std::string&, bool) {}
