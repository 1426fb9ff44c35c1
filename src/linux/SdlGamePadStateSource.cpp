/*
 * Fills a GamePadState from the first controller that SDL can open. Each read goes through
 * _ensureOpen, which keeps the open controller while it is attached and otherwise looks for
 * another, so plugging and unplugging need no event handling here. Buttons are translated by
 * table, axes by flipAxis and triggerByte.
 */
#include "linux/SdlGamePadStateSource.h"

#include "Core/Debug/Log.h"

#include <algorithm>
#include <string>

namespace {

struct ButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};

constexpr ButtonBit kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_A, GamePadPoller::kButtonA},
    {SDL_CONTROLLER_BUTTON_B, GamePadPoller::kButtonB},
    {SDL_CONTROLLER_BUTTON_X, GamePadPoller::kButtonX},
    {SDL_CONTROLLER_BUTTON_Y, GamePadPoller::kButtonY},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamePadPoller::kButtonDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamePadPoller::kButtonDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamePadPoller::kButtonDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamePadPoller::kButtonDpadRight},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamePadPoller::kButtonLeftThumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamePadPoller::kButtonRightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamePadPoller::kButtonLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamePadPoller::kButtonRightShoulder},
    {SDL_CONTROLLER_BUTTON_START, GamePadPoller::kButtonStart},
    {SDL_CONTROLLER_BUTTON_BACK, GamePadPoller::kButtonBack},
};

} // namespace

SdlGamePadStateSource::SdlGamePadStateSource() {
    // Tried only once; after a failure `started` stays false and each read returns false before it
    // reaches a controller call.
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started) {
        Log::write(std::string("No game pads: ") + SDL_GetError(), "SdlGamePadStateSource");
    }
}

SdlGamePadStateSource::~SdlGamePadStateSource() {
    // The controller is closed while its subsystem still runs. SDL counts subsystem starts, so the
    // quit below must match a start that succeeded.
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);
    }
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlGamePadStateSource::read(GamePadState& state) {
    if (!_ensureOpen()) {
        return false;
    }
    // The loop only sets bits, so buttons released since the last read would stay pressed without
    // this reset. When no controller is open, the caller's state is left untouched.
    state = GamePadState{};
    for (const ButtonBit& entry : kButtonBits) {
        if (SDL_GameControllerGetButton(controller, entry.button) != 0) {
            state.buttons = static_cast<uint16_t>(state.buttons | entry.bit);
        }
    }
    state.leftTrigger = triggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state.rightTrigger = triggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    state.thumbLX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.thumbLY = flipAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    state.thumbRX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    state.thumbRY = flipAxis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
    return true;
}

int16_t SdlGamePadStateSource::flipAxis(Sint16 axis) {
    // Negated in 32 bits because -32768 becomes 32768, one more than int16_t holds, and is cut to
    // 32767; 32767 becomes -32767.
    return static_cast<int16_t>(std::min(-static_cast<int32_t>(axis), 32767));
}

uint8_t SdlGamePadStateSource::triggerByte(Sint16 axis) {
    // Multiplying before dividing keeps the fraction: 16384 gives 127 and 32767 gives 255.
    // Negative values count as 0.
    return static_cast<uint8_t>(std::max<int32_t>(axis, 0) * 255 / 32767);
}

bool SdlGamePadStateSource::_ensureOpen() {
    if (!started) {
        return false;
    }
    if (controller != nullptr && SDL_GameControllerGetAttached(controller) == SDL_TRUE) {
        return true;
    }
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    const int count = SDL_NumJoysticks();
    // Joysticks without a controller mapping are passed over, and one that fails to open leaves
    // `controller` null, so the search goes on. A negative count, SDL's error result, runs no
    // round.
    for (int index = 0; index < count && controller == nullptr; ++index) {
        if (SDL_IsGameController(index) == SDL_TRUE) {
            controller = SDL_GameControllerOpen(index);
        }
    }
    return controller != nullptr;
}
