#include "platform/sdl_subsystem.h"

#include <SDL.h>

#include <mutex>

namespace lb {
namespace {

std::mutex sdlMutex;

} // namespace

bool SdlSubsystem::start(std::uint32_t flags) {
    const std::scoped_lock lock(sdlMutex);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window is not SDL's, so to SDL the program is always in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // "A" is the bottom button whatever is printed on it, as the on-screen glyphs show.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    return SDL_InitSubSystem(flags) == 0;
}

void SdlSubsystem::stop(std::uint32_t flags) {
    const std::scoped_lock lock(sdlMutex);
    SDL_QuitSubSystem(flags);
}

} // namespace lb
