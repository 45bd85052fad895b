#pragma once

#include "engine/base/Value.h"

namespace Engine {

class DataNode;

/// The kinds of a graph's variables, by the numbers that graphs store. A `GameObject` is a scene object, an `Object`
/// any engine object, an `Array` is `Values`, and an `Enum` is kept as its number. `Unknown` takes anything.
// clang-format off
enum class VariableType {
    Unknown = -1,
    Float, Int, Bool, GameObject, String, Vector2, Vector3, Color, Rect, Material, Texture, Quaternion, Object, Array,
    Enum,
};
// clang-format on

/// The C++ type of a kind: `Value` for `Unknown`. A number that is no kind is an `OutOfRangeError`.
std::type_index TypeOfKind(VariableType kind);

/// A setting of an action that has a value of one kind: a literal, or a variable of the graph. Copies share the value.
class ValueSlot {
public:
    /// A literal of the kind `Unknown`, holding null.
    ValueSlot() : _cell(std::make_shared<Cell>()) {}

    /// A variable, from the literal that declares it in a file.
    static ValueSlot Declare(std::string name, const DataNode& literal);

    VariableType Kind() const { return _cell->kind; }
    bool IsBound() const { return !_cell->name.empty(); }

    /// Empty for a literal.
    const std::string& VariableName() const { return _cell->name; }

    /// `TypeOfKind`, but for an `Enum` that names its enumeration.
    std::type_index HeldType() const { return _cell->enumeration.value_or(TypeOfKind(Kind())); }

    const Value& Get() const { return _cell->value; }
    std::string ToString() const { return Get().ToString(); }

    /// An integer serves as a float. Otherwise, a value of another kind is an `InvalidCastError`.
    Value GetAs(VariableType kind) const;
    void Set(const Value& value);

private:
    friend void ReadData(const DataNode& node, ValueSlot& slot);

    struct Cell {
        std::string name;
        VariableType kind = VariableType::Unknown;
        std::optional<std::type_index> enumeration;
        Value value;
    };

    void ReadLiteral(const DataNode& node);
    void ReadEnumerator(const DataNode& node);

    std::shared_ptr<Cell> _cell;
};

/// `docs/formats.md` gives the notation.
void ReadData(const DataNode& node, ValueSlot& slot);

}  // namespace Engine
