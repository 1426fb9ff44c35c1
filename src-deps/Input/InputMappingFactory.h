#pragma once

#include <string>

struct InputMapping;

// Makes the game's input mappings by name. Implemented by the game layer.
class InputMappingFactory {
public:
    virtual ~InputMappingFactory() = default;

    // The mapping of that name, or null when there is none (nothing is made
    // then). Valid until the factory's options change: copy what you need at
    // once.
    virtual const InputMapping* getMapping(const std::string& name) = 0;
};
