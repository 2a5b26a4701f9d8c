#include "platform/sdl_subsystem.h"

#include "platform/library_on_demand.h"

#include <SDL.h>

#include <mutex>

namespace lb {
namespace {

std::mutex sdlMutex;
LibraryOnDemand sdl("SDL2-2.0", 0);
const FunctionOnDemand<decltype(::SDL_SetHint)> setHint{sdl, "SDL_SetHint"};
const FunctionOnDemand<decltype(::SDL_InitSubSystem)> initSubSystem{sdl, "SDL_InitSubSystem"};
const FunctionOnDemand<decltype(::SDL_QuitSubSystem)> quitSubSystem{sdl, "SDL_QuitSubSystem"};
const FunctionOnDemand<decltype(::SDL_GetError)> getError{sdl, "SDL_GetError"};
const FunctionOnDemand<decltype(::SDL_TLSCleanup)> cleanUpThread{sdl, "SDL_TLSCleanup"};

QString loadError;

} // namespace

bool SdlSubsystem::start(std::uint32_t flags) {
    const std::scoped_lock lock(sdlMutex);
    try {
        setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The window is not SDL's, so to SDL the program is always in the background.
        setHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // "A" is the bottom button whatever is printed on it, as the on-screen glyphs show.
        setHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
        return initSubSystem(flags) == 0;
    } catch (const Error& missing) {
        loadError = errorText(missing);
        return false;
    }
}

void SdlSubsystem::stop(std::uint32_t flags) {
    const std::scoped_lock lock(sdlMutex);
    quitSubSystem(flags);
}

QString SdlSubsystem::lastError() {
    {
        const std::scoped_lock lock(sdlMutex);
        if (!loadError.isEmpty())
            return loadError;
    }
    return QString::fromUtf8(getError());
}

void SdlSubsystem::forgetThread() {
    // A thread on which SDL never loaded has nothing of it to free.
    if (sdl.isLoaded())
        cleanUpThread();
}

LibraryOnDemand& SdlSubsystem::library() {
    return sdl;
}

} // namespace lb
