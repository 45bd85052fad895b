/*
 * Holds one level for the whole process and replaces it only after a range check, so a refused
 * value leaves the old one in force.
 */
#include "engine/gfx/pipeline/QualitySettings.h"

#include <fmt/format.h>

#include "engine/base/Errors.h"

namespace Engine {
namespace {

// 6 / 2 = 3.
int currentLevel = QualitySettings::HighestLevel / 2;

}  // namespace

int QualitySettings::Level() {
    return currentLevel;
}

void QualitySettings::SetLevel(int level) {
    if (level < 0 || level > HighestLevel) {
        throw ArgumentError(fmt::format("There is no quality level {}: use 0 to {}", level, HighestLevel));
    }
    currentLevel = level;
}

}  // namespace Engine
