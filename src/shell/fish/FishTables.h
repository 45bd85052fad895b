#pragma once

#include <functional>

#include "engine/kit/TableReader.h"

namespace Fish {

/// Lets `read` go through one of the fish package's path and track files. The package's errors reach the caller.
void ReadFishTable(const std::string& fileName, const std::function<void(Engine::TableReader&)>& read);

}  // namespace Fish
