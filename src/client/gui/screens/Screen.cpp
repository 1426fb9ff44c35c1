#include "client/gui/screens/Screen.h"

#include "client/KubrinClient.h"

void Screen::toGuiCoordinates(int32_t& x, int32_t& y) const {
    if (client == nullptr || client->getWidth() <= 0 || client->getHeight() <= 0) {
        return;
    }
    x = width * x / client->getWidth();
    y = height * y / client->getHeight() - 1;
}
