#pragma once

#include "linux/GamePadPoller.h"

#include <SDL.h>

// Reads the first game controller SDL knows, through SDL's game controller
// API: the controller mappings are SDL's own database plus what the user
// gives SDL in the SDL_GAMECONTROLLERCONFIG hint (or the file named by
// SDL_GAMECONTROLLERCONFIG_FILE), both read by SDL when the subsystem starts.
// Y axes are turned to point up and triggers scaled to bytes.
//
// The state is the one of SDL's last event pump (or SDL_GameControllerUpdate).
// A controller that goes away is closed; the next read opens the first one
// present, if any.
//
// Frame thread only.
class SdlGamePadStateSource : public GamePadStateSource {
public:
    // Starts SDL's game controller subsystem for as long as the source
    // lives. When it does not start, no game pad is ever read.
    SdlGamePadStateSource();
    ~SdlGamePadStateSource() override;
    SdlGamePadStateSource(const SdlGamePadStateSource&) = delete;
    SdlGamePadStateSource& operator=(const SdlGamePadStateSource&) = delete;

    bool read(GamePadState& state) override;

    // SDL's axis (-32768 to 32767, y down) as XInput's (y up).
    static int16_t flipAxis(Sint16 axis);
    // SDL's trigger axis (0 to 32767) as a byte.
    static uint8_t triggerByte(Sint16 axis);

private:
    bool _ensureOpen();

    bool started = false;
    SDL_GameController* controller = nullptr;
};
