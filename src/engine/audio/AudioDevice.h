#pragma once

#include <cstdint>

namespace Engine {

/// Plays the mix on the system's sound device for as long as it lives. Where there is no device it logs a warning,
/// and the app runs on in silence. One at a time; main thread only.
class AudioDevice {
public:
    AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool IsOpen() const { return _id != 0; }

private:
    bool _hasSubsystem = false;
    uint32_t _id = 0;
};

}  // namespace Engine
