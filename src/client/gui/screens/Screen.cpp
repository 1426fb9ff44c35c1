#include "client/gui/screens/Screen.h"

#include "client/KubrinClient.h"

void Screen::toGuiCoordinates(int32_t& x, int32_t& y) const {
    if (client == nullptr || client->width <= 0 || client->height <= 0) {
        return;
    }
    x = width * x / client->width;
    y = height * y / client->height - 1;
}
