#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// A list of values that graphs share. An object may carry several, which go by their names.
class ArrayListProxy final : public Component {
public:
    std::string ReferenceName;
    Values Items;

    void Add(Value item) { Items.push_back(std::move(item)); }
    void Clear() { Items.clear(); }
};

}  // namespace Engine
