/*
 * Turns the names and numbers of layers in data files into bit positions, looking names up in a
 * table that is read once, on first use.
 */
#include "engine/scene/Layers.h"

#include "engine/base/Files.h"
#include "engine/reflect/DataNode.h"

namespace Engine {

int Layers::IndexOf(std::string_view name) {
    static const Path file = Paths::Resources() / "layers.json";
    static const Json layers = ParseJson(Files::ReadText(file), file.string());
    const auto layer = layers.find(std::string(name));
    if (layer == layers.end()) throw ArgumentError(fmt::format("There is no layer \"{}\" in {}", name, file.string()));
    return layer->get<int>();
}

int Layers::Read(const DataNode& node) {
    // The range of 0 to 31 keeps the shift in ReadData within 32 bits.
    if (!node.Raw().is_string()) return static_cast<int>(Detail::ReadInteger(node, 0, Count - 1));
    try {
        return IndexOf(node.As<std::string>());
    } catch (const ArgumentError& error) {
        node.Fail(error.what());
    }
}

void ReadData(const DataNode& node, LayerMask& mask) {
    // Replaces the default of all layers: a list of 0 and 3 gives 1 + 8 = 9.
    mask.Bits = 0;
    for (const DataNode& layer : node.Elements()) {
        mask.Bits |= 1u << Layers::Read(layer);
    }
}

}  // namespace Engine
