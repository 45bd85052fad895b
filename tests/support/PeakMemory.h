#pragma once

namespace Support {

/// Whether peak memory means anything in this build: the sanitizers' own memory grows with every byte that is touched.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool MeasuresMemory = false;
#else
constexpr bool MeasuresMemory = true;
#endif

/// The most memory that the process has held at once since it started or since the last reset, in MiB.
double PeakMegabytes();

/// Starts the count of `PeakMegabytes` again from what the process holds now.
void ResetPeakMemory();

}  // namespace Support
