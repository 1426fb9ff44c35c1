#pragma once

#include "client/gui/screens/Screen.h"

class TileEntity;

// The editor of a sign's four lines.
//
// Stand-in until the sign editor and the sign tile entity exist: the sign.
class TextEditScreen : public Screen {
public:
    explicit TextEditScreen(TileEntity& sign) : sign(sign) {}

    TileEntity& sign;
};
