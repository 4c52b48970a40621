/*
 * Opens the mixer library at run time and looks up each function by name. The handle is stored
 * only when every lookup has worked, so it also marks the library as loaded, and a failed load can
 * be tried again. Call the function pointers only after load has returned true.
 */
#include "platform/shell/MixerLibrary.h"

#include <dlfcn.h>

namespace shell {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool resolve(void* handle, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name)); // NOLINT: how dlsym is used
    if (!function) error = std::string(kLibrary) + " has no " + name;
    return function != nullptr;
}

} // namespace

bool MixerLibrary::load(std::string& error) {
    if (m_handle) return true;
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : kLibrary;
        return false;
    }
    // The chain stops at the first missing function, so the error names that one. Each pointer's
    // type comes from the member it fills.
    bool found = resolve(handle, "Mix_Init", init, error) && resolve(handle, "Mix_Quit", quit, error) &&
                 resolve(handle, "Mix_OpenAudio", openAudio, error) &&
                 resolve(handle, "Mix_CloseAudio", closeAudio, error) &&
                 resolve(handle, "Mix_AllocateChannels", allocateChannels, error) &&
                 resolve(handle, "Mix_LoadWAV_RW", loadWAV, error) &&
                 resolve(handle, "Mix_FreeChunk", freeChunk, error) &&
                 resolve(handle, "Mix_PlayChannelTimed", playChannel, error) &&
                 resolve(handle, "Mix_HaltChannel", haltChannel, error);
    if (!found) {
        dlclose(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

} // namespace shell
