/*
 * Stands in for SDL by defining functions under SDL's own names that pass their calls to a library
 * opened at run time. A call to one of these functions asks SdlLibrary::Symbol for the real
 * address the first time and keeps it in a static. Symbol in turn goes through Library, which
 * opens the shared object on first use and keeps either the handle or the reason for the failure.
 * When no address is found, the forwarder returns the fallback written in its own line, so callers
 * see an ordinary SDL failure.
 */
#include "desktop/SdlLibrary.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>

#include "engine/Log.h"

namespace {
// Holds the outcome of the one attempt to open SDL. A null handle goes with a filled error, and a
// non-null handle leaves the error empty.
struct Opened {
    void* handle = nullptr;
    std::string error;
};

// The function-local static runs the lambda once, on the first call, and C++ makes other threads
// that arrive meanwhile wait for it. A failure is kept as well, so a missing library is neither
// searched for nor logged again. The returned reference stays valid until static objects are
// destroyed at exit.
const Opened& Library() {
    static const Opened opened = [] {
        Opened library;
        // The names are tried in order and the first that opens wins, so the plain name is used
        // only if the versioned one fails.
        for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"}) {
            // RTLD_NOW binds the library's undefined functions here, so an unusable library fails
            // at this point and not in the middle of a later call. RTLD_LOCAL keeps its symbols
            // from resolving references in libraries loaded afterwards.
            if ((library.handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) return library;
        }
        // dlerror describes the latest failure, here that of the last name tried, and clears it on
        // reading. It is therefore read once into a variable, which is tested for null before it
        // joins the string.
        const char* reason = dlerror();
        library.error = std::string("the SDL library could not be opened (") + (reason ? reason : "not found") + ")";
        Log::Error("window: " + library.error);
        return library;
    }();
    return opened;
}
}  // namespace

void* SdlLibrary::Symbol(const char* name) {
    const Opened& library = Library();
    if (!library.handle) return nullptr;
    // Looking the name up through the handle searches the library and its dependencies, not the
    // program. A plain lookup could find the forwarder of the same name defined below, which would
    // then call itself.
    void* symbol = dlsym(library.handle, name);
    if (!symbol) Log::Error(std::string("window: the SDL library has no ") + name);
    return symbol;
}

// Asking for the error also triggers the opening if nothing has done so yet. The pointer refers to
// the string inside the static, so the caller must not free it.
const char* SdlLibrary::OpenError() { return Library().error.c_str(); }

// Each function resolves once; `fallback` is its answer without the library.
#define HOPLARK_SDL_FORWARD(Result, name, params, args, fallback)                                          \
    extern "C" Result SDLCALL name params {                                                               \
        static const auto call = reinterpret_cast<decltype(&name)>(SdlLibrary::Symbol(#name));            \
        if (!call) return fallback;                                                                        \
        return call args;                                                                                  \
    }

// The fallback follows the return type: -1 for a status, null for a pointer, 0 for a count or
// state, and void() where the function returns nothing, since a void function may return a void
// expression. SDL_GetPerformanceFrequency answers 1 so that dividing by it stays defined. The
// parameters must match the declaration in SDL.h, because decltype(&name) takes the pointer type
// from there. The bracketed arguments are pasted after call, so (flags) becomes call (flags).
HOPLARK_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
HOPLARK_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags), void())
HOPLARK_SDL_FORWARD(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
HOPLARK_SDL_FORWARD(const char*, SDL_GetError, (void), (), SdlLibrary::OpenError())
HOPLARK_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
HOPLARK_SDL_FORWARD(char*, SDL_getenv, (const char* name), (name), nullptr)
HOPLARK_SDL_FORWARD(int, SDL_setenv, (const char* name, const char* value, int overwrite), (name, value, overwrite), -1)
HOPLARK_SDL_FORWARD(void, SDL_free, (void* mem), (mem), void())
HOPLARK_SDL_FORWARD(Uint32, SDL_GetTicks, (void), (), 0)
HOPLARK_SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, (void), (), 0)
HOPLARK_SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, (void), (), 1)
HOPLARK_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event* event), (event), 0)

HOPLARK_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                    (title, x, y, w, h, flags), nullptr)
HOPLARK_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window* window), (window), void())
HOPLARK_SDL_FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window* window), (window), 0)
HOPLARK_SDL_FORWARD(void, SDL_GetWindowPosition, (SDL_Window* window, int* x, int* y), (window, x, y), void())
HOPLARK_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h), void())
HOPLARK_SDL_FORWARD(void, SDL_SetWindowSize, (SDL_Window* window, int w, int h), (window, w, h), void())
HOPLARK_SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window* window, Uint32 flags), (window, flags), -1)
HOPLARK_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
HOPLARK_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window* window), (window), nullptr)
HOPLARK_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context), void())
HOPLARK_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window* window, int* w, int* h), (window, w, h), void())
HOPLARK_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
HOPLARK_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
HOPLARK_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window* window), (window), void())

HOPLARK_SDL_FORWARD(SDL_Window*, SDL_GetKeyboardFocus, (void), (), nullptr)
HOPLARK_SDL_FORWARD(SDL_Keymod, SDL_GetModState, (void), (), KMOD_NONE)
HOPLARK_SDL_FORWARD(SDL_Window*, SDL_GetMouseFocus, (void), (), nullptr)
HOPLARK_SDL_FORWARD(Uint32, SDL_GetMouseState, (int* x, int* y), (x, y), 0)
HOPLARK_SDL_FORWARD(Uint32, SDL_GetGlobalMouseState, (int* x, int* y), (x, y), 0)
HOPLARK_SDL_FORWARD(void, SDL_WarpMouseInWindow, (SDL_Window* window, int x, int y), (window, x, y), void())
HOPLARK_SDL_FORWARD(int, SDL_CaptureMouse, (SDL_bool enabled), (enabled), -1)
HOPLARK_SDL_FORWARD(SDL_Cursor*, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id), nullptr)
HOPLARK_SDL_FORWARD(void, SDL_FreeCursor, (SDL_Cursor* cursor), (cursor), void())
HOPLARK_SDL_FORWARD(void, SDL_SetCursor, (SDL_Cursor* cursor), (cursor), void())
HOPLARK_SDL_FORWARD(int, SDL_ShowCursor, (int toggle), (toggle), -1)
HOPLARK_SDL_FORWARD(char*, SDL_GetClipboardText, (void), (), nullptr)
HOPLARK_SDL_FORWARD(int, SDL_SetClipboardText, (const char* text), (text), -1)
HOPLARK_SDL_FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystickIndex), (joystickIndex), nullptr)
HOPLARK_SDL_FORWARD(Uint8, SDL_GameControllerGetButton, (SDL_GameController* controller, SDL_GameControllerButton button),
                    (controller, button), 0)
HOPLARK_SDL_FORWARD(Sint16, SDL_GameControllerGetAxis, (SDL_GameController* controller, SDL_GameControllerAxis axis),
                    (controller, axis), 0)

HOPLARK_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
                    (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                     int allowedChanges),
                    (device, capture, desired, obtained, allowedChanges), 0)
HOPLARK_SDL_FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pauseOn), (device, pauseOn), void())
HOPLARK_SDL_FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device), void())
