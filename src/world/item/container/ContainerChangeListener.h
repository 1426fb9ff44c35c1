#pragma once

class SimpleContainer;

// Told after a SimpleContainer it listens to changed.
class ContainerChangeListener {
public:
    virtual ~ContainerChangeListener() = default;

    virtual void containerChanged(SimpleContainer& container) = 0;
};
