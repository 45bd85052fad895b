/*
 * Shifts the clock by the zone's offset at that moment and subtracts the epoch shifted in the same
 * way.
 */
#include "shell/core/UtilityTime.h"

#include <fmt/chrono.h>

#include <chrono>
#include <ctime>

using namespace std::chrono;

namespace {

milliseconds LocalTime(system_clock::time_point moment) {
    const time_t time = system_clock::to_time_t(moment);
    tm local{};
    localtime_r(&time, &local);
    return duration_cast<milliseconds>(moment.time_since_epoch()) + seconds(local.tm_gmtoff);
}

}  // namespace

int64_t UtilityTime::GetTimeStampMs() {
    // With an offset of one hour in 1970 and two hours now, the result is Unix time plus
    // 3,600,000.
    static const milliseconds _epochTime = LocalTime({});
    return (LocalTime(system_clock::now()) - _epochTime).count();
}

int64_t UtilityTime::GetTimeStamp() {
    return GetTimeStampMs() / 1000;
}

std::string UtilityTime::GetMinuteStamp() {
    return fmt::format("{:%Y%m%d%H%M}", fmt::localtime(std::time(nullptr)));
}
