#pragma once

#include <cstdint>
#include <string>

/// Time stamps, from the local wall-clock time of the Unix epoch to the local time now. They differ from Unix time by
/// however much the zone's offset has changed since 1970, summer time included.
class UtilityTime {
public:
    static int64_t GetTimeStampMs();

    /// In seconds.
    static int64_t GetTimeStamp();

    /// The local time as "yyyyMMddHHmm". In a URL it keeps a cached answer from being more than a minute old.
    static std::string GetMinuteStamp();
};
