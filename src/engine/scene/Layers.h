#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

class DataNode;

/// The layers of scene objects, by which cameras choose what they draw. `resources/layers.json` names them.
namespace Layers {

constexpr int Count = 32;

/// An unknown name is an `ArgumentError`.
int IndexOf(std::string_view name);

/// A layer in a file: its name or its number.
int Read(const DataNode& node);

}  // namespace Layers

/// A set of layers, a bit each. In a file, a list of layers.
struct LayerMask {
    uint32_t Bits = ~0u;

    static LayerMask Only(std::string_view name) { return {1u << Layers::IndexOf(name)}; }
    bool Contains(int layer) const { return (Bits >> layer & 1) != 0; }
    bool operator==(const LayerMask&) const = default;
};

void ReadData(const DataNode& node, LayerMask& mask);

}  // namespace Engine
