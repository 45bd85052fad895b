#pragma once

#include <functional>

#include "engine/kit/TableReader.h"

namespace Fish {

/// Lets `read` go through a table of the fish package. The package's errors reach the caller.
void ReadFishTable(const std::string& location, const std::function<void(Engine::TableReader&)>& read);

}  // namespace Fish
