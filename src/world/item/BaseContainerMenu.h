#pragma once

#include <cstdint>

// The menu of an open container, as a player holds it.
class BaseContainerMenu {
public:
    virtual ~BaseContainerMenu() = default;

    // Whether the menu shows the container whose tile entity has this run id.
    virtual bool isContainerId(int32_t runId) const = 0;
};
