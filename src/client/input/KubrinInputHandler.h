#pragma once

#include "Input/ButtonIdRegistry.h"
#include "Input/InputHandler.h"
#include "Input/InputMode.h"
#include "client/Config.h"
#include "client/input/IConfigListener.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class Entity;
class ItemInstance;
class KubrinBindingFactory;
class KubrinClient;
class KubrinInputMappingFactory;
class MoveInputHandler;
class Player;

// The game's side of the input system. It owns the engine's input handler
// over the game's binding and mapping factories, registers every action
// name (so the ids are fixed) and the game's action handlers, and keeps the
// player's movement input. The client switches its mappings as screens
// open and close and the player walks, flies or rides a boat; it refreshes
// a few player-state flags each player tick and forwards layout changes.
//
// Made once by the client, which must outlive it. Client thread only.
class KubrinInputHandler : public IConfigListener {
public:
    // The gameplay mappings of setGameplayInputMapping.
    static constexpr int32_t kNormal = 0;
    static constexpr int32_t kBoating = 1;
    static constexpr int32_t kFlying = 2;
    static constexpr int32_t kChangingFlightHeight = 3;

    // `makeMappers` and `clock` go to the engine's input handler (empty and
    // null: the standard device mappers and the process clock).
    explicit KubrinInputHandler(KubrinClient& client, InputHandler::DeviceMapperFactory makeMappers = {},
                                InputHandler::Clock clock = nullptr);
    ~KubrinInputHandler() override;
    KubrinInputHandler(const KubrinInputHandler&) = delete;
    KubrinInputHandler& operator=(const KubrinInputHandler&) = delete;

    // Touch areas, then the mappings rebuilt and applied again, then the
    // screen size to every device mapper.
    void onConfigChanged(const Config& changed) override;
    // The engine's input tick: device mappers, input mode, the queued events
    // to their handlers.
    virtual void tick();
    // The end of an input step: every device mapper's queue, in list order.
    virtual void clearInputDeviceQueues();
    // Lets the device mappers of the active input mode draw their controls.
    void renderTouchControls();

    ButtonIdRegistry& getButtonIdRegistry() { return inputHandler->getButtonIdRegistry(); }
    const ButtonIdRegistry& getButtonIdRegistry() const { return inputHandler->getButtonIdRegistry(); }
    // The registered id of the name, 0xFFFF for names never registered.
    uint16_t getButtonId(const std::string& name) const {
        return static_cast<uint16_t>(inputHandler->getButtonIdRegistry().getButtonId(name));
    }

    // Mapping switches. A game starts or ends: the gameplay mapping back to
    // walking, with "screen" above it again when one was there.
    void resetInputMappings();
    virtual void pushScreenInputMapping();
    // The mapping below the top becomes current (a screen was removed).
    virtual void popInputMapping();
    // Replaces the top (also "screen") with the gameplay mapping of `kind`:
    // kBoating, kFlying, kChangingFlightHeight, anything else walking.
    void setGameplayInputMapping(int32_t kind);
    // The names on the mapping stack, the current one last.
    const std::deque<std::string>& getMappingStack() const { return inputHandler->getMappingStack(); }

    // Once per player tick while no screen is open, before the movement
    // input's tick: the flying mapping when flying started or stopped, and
    // the moving, sneaking and mob-effect flags.
    void updatePlayerState(Player& player);

    virtual InputMode getCurrentInputMode() const { return inputHandler->getInputMode(); }
    // Tests and hosts that know the device: the mode without telling anyone.
    void setCurrentInputMode(InputMode mode) { inputHandler->setInputMode(mode); }

    // What the touch layout shows.
    bool isMovingForward() const;
    bool canInteract() const;
    bool showBoatExit() const;
    std::string getInteractText() const;
    std::string getBoatExitText() const;

    bool isMoving() const { return moving; }
    bool isSneaking() const { return sneaking; }
    bool hasMobEffects() const { return mobEffects; }
    bool isPointerHeld() const { return pointerHeld; }

    InputHandler& getInputHandler() { return *inputHandler; }
    MoveInputHandler& getMoveInput() { return *moveInput; }
    KubrinBindingFactory& getBindingFactory() { return *bindingFactory; }
    KubrinInputMappingFactory& getMappingFactory() { return *mappingFactory; }

    KubrinClient& client;
    // The last layout record handed in.
    Config config;

private:
    void _registerButtons();
    void _registerActionHandlers();
    void _registerScreenButton(const std::string& name);
    // The carried item when it offers an interaction, else null.
    const ItemInstance* _getInteractItem() const;
    // The entity aimed at when the player may interact with it, else null.
    Entity* _getInteractEntity() const;

    // Declared in construction order; destroyed in reverse.
    std::unique_ptr<KubrinBindingFactory> bindingFactory;
    std::unique_ptr<KubrinInputMappingFactory> mappingFactory;
    std::unique_ptr<InputHandler> inputHandler;
    std::unique_ptr<MoveInputHandler> moveInput;
    bool wasFlying = false;
    bool moving = false;
    bool sneaking = false;
    bool pointerHeld = false;
    bool mobEffects = false;
};
