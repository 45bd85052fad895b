#pragma once

#include <map>

#include "engine/base/Json.h"
#include "engine/scene/Component.h"

/// Lies beside a graph, and keeps by name what the graph has no kind of variable for: objects of the game logic, types,
/// JSON nodes and 64-bit numbers. The game logic hands things to the graph through it, too.
class FlowGraphComponent final : public Engine::Component {
public:
    /// Lets the graph run without the game module: the actions that need it, or its messages, only log.
    bool Preview = false;
    std::map<std::string, Engine::Value> ObjectCache;

    /// Null when there is none of that name.
    Engine::Value GetObject(const std::string& name) const;
    void SetObject(const std::string& name, Engine::Value obj) { ObjectCache[name] = std::move(obj); }

    /// Whether the JSON actions run in a preview.
    bool UseTestJsonMsg() const { return false; }

    // The first key of a path names a `Json` in the cache; after it, a text picks a member and an integer an element.
    // A last member that is absent reads as zero, empty or null. An index out of range is an exception, and so is a
    // path through a container that is missing or of the other kind.

    int32_t ParseJsonIntValue(const Engine::Values& keys) const;
    int64_t ParseJsonLongValue(const Engine::Values& keys) const;
    float ParseJsonFloatValue(const Engine::Values& keys) const;
    double ParseJsonDoubleValue(const Engine::Values& keys) const;
    bool ParseJsonBoolValue(const Engine::Values& keys) const;
    std::string ParseJsonStringValue(const Engine::Values& keys) const;

    /// A copy of the container.
    std::shared_ptr<Engine::Json> ParseJObjectValue(const Engine::Values& keys) const;
    std::shared_ptr<Engine::Json> ParseJArrayValue(const Engine::Values& keys) const;

    /// How many members or elements it has; 0 for a plain value.
    int32_t ParseJsonValueCount(const Engine::Values& keys) const;
};
