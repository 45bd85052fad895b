/*
 * Opens the default sound device as stereo floats and has SDL's audio thread pull the mix through
 * `Fill`. The order of calls keeps the mixer's output flag set for as long as the callback can
 * run.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/Mixer.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

constexpr Uint16 BufferSamples = 1024;  // 21 ms.

void Fill(void*, Uint8* buffer, int bytes) {
    Mixer::Mix({reinterpret_cast<MixedSample*>(buffer), bytes / sizeof(MixedSample)});
}

}  // namespace

AudioDevice::AudioDevice() {
    const SDL_AudioSpec wanted{
        .freq = SampleRate, .format = AUDIO_F32SYS, .channels = 2, .samples = BufferSamples, .callback = Fill};
    // Otherwise SDL may catch SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    _hasSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (_hasSubsystem) _id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!IsOpen()) {
        Log::Warning(fmt::format("There is no sound device, so nothing will be heard ({})", SDL_GetError()));
        return;
    }
    // A device opens paused, so the flag is set before the first callback.
    Mixer::SetHasOutput(true);
    SDL_PauseAudioDevice(_id, 0);
}

AudioDevice::~AudioDevice() {
    if (IsOpen()) {
        // Closing ends the callbacks, so the flag is cleared only afterwards.
        SDL_CloseAudioDevice(_id);
        Mixer::SetHasOutput(false);
    }
    if (_hasSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Engine
