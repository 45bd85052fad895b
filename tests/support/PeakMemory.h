#pragma once

namespace Support {

/// The most memory that the process has held at once since it started or since the last reset, in MiB.
double PeakMegabytes();

/// Starts the count of `PeakMegabytes` again from what the process holds now.
void ResetPeakMemory();

}  // namespace Support
