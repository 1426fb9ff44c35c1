#pragma once

#include "client/gui/screens/models/KubrinScreenModel.h"

// The screen model of the data-driven play screen: the world, network and
// friends' game lists and the joins.
//
// Stand-in until the play screen model exists: a screen model.
class PlayScreenModel : public KubrinScreenModel {
public:
    using KubrinScreenModel::KubrinScreenModel;
};
