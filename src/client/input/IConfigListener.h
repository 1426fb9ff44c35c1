#pragma once

#include "client/Config.h"

// Receives the layout record whenever it changes.
class IConfigListener {
public:
    virtual ~IConfigListener() = default;
    virtual void onConfigChanged(const Config& config) = 0;
};
