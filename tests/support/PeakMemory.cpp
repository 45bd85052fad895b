/*
 * Reads and resets the peak that Linux keeps under /proc/self.
 */
#include "support/PeakMemory.h"

#include <fstream>
#include <string>

namespace Support {

double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    // Without that word the stream fails and the result stays 0.
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace Support
