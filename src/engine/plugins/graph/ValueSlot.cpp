/*
 * Gives each kind of graph variable its rules for the initial value, conversion and reading, and
 * applies them to slots. `RulesOf` is the one place that maps a kind to its rules. A slot points
 * to a shared cell: `ReadData` either fills a new cell from a literal or copies the slot of a
 * declared variable, and from then on `Set` through one copy shows in the others.
 */
#include "engine/plugins/graph/ValueSlot.h"

#include "engine/base/Text.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/plugins/graph/GraphContext.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

/// What differs from kind to kind.
struct KindRules {
    // What `TypeOfKind` reports for the kind.
    std::type_index type;
    Value (*initial)();
    Value (*convert)(const Value&);
    Value (*read)(const DataNode&);
};

template <class T>
KindRules RulesFor() {
    // Conversion goes through a `T`, so the result holds the kind's own type: an integer 3 set on
    // a `Float` is kept as the float 3.
    return {typeid(typename Detail::Held<T>::Type), [] { return Value(T()); },
            [](const Value& value) { return Value(value.As<T>()); },
            [](const DataNode& node) { return Value(node.As<T>()); }};
}

/// An object is passed on as it is held, so that an asset keeps its owner.
KindRules ObjectRules() {
    return {typeid(Object), [] { return Value(); },
            [](const Value& value) { return value.As<Ref<Object>>() ? value : Value(); },
            [](const DataNode& node) {
                const auto anything = [](const Object&) { return true; };
                return node.Raw().is_null() ? Value() : Value(node.Context().FindReferent(node, anything));
            }};
}

KindRules ArrayRules() {
    KindRules rules = RulesFor<Values>();
    // Replaces the general reader so that an element may state its type: [1, {"type": "Float",
    // "value": 2}] gives an integer and a float. An array within the array comes back here through
    // `ValueSlot`.
    rules.read = [](const DataNode& node) {
        Values elements;
        for (const DataNode& element : node.Elements()) {
            // Only the element's current value is stored, so a link to a variable would be lost.
            if (element.Has("variable")) element.Fail("an array holds literals only");
            elements.push_back(element.As<ValueSlot>().Get());
        }
        return Value(std::move(elements));
    };
    return rules;
}

KindRules RulesOf(VariableType kind) {
    switch (kind) {
        case VariableType::Unknown: return RulesFor<Value>();
        case VariableType::Float: return RulesFor<float>();
        case VariableType::Int:
        case VariableType::Enum: return RulesFor<int32_t>();
        case VariableType::Bool: return RulesFor<bool>();
        case VariableType::GameObject: return RulesFor<Ref<SceneObject>>();
        case VariableType::String: return RulesFor<std::string>();
        case VariableType::Vector2: return RulesFor<Vector2>();
        case VariableType::Vector3: return RulesFor<Vector3>();
        case VariableType::Color: return RulesFor<Color>();
        case VariableType::Rect: return RulesFor<Rect>();
        case VariableType::Material: return RulesFor<std::shared_ptr<Material>>();
        case VariableType::Texture: return RulesFor<std::shared_ptr<Texture>>();
        case VariableType::Quaternion: return RulesFor<Quaternion>();
        case VariableType::Object: return ObjectRules();
        case VariableType::Array: return ArrayRules();
    }
    // Reached when a file gives the kind as a number without an enumerator, such as 15.
    throw OutOfRangeError(fmt::format("{} is no kind of variable", static_cast<int>(kind)));
}

VariableType KindOfPlain(const Json& json) {
    // The notation decides: 1 is an `Int` and 1.0 a `Float`. A bare 3000000000 is an `Int` too,
    // and then fails to read because it exceeds 32 bits.
    if (json.is_number()) return json.is_number_float() ? VariableType::Float : VariableType::Int;
    if (json.is_boolean()) return VariableType::Bool;
    if (json.is_string()) return VariableType::String;
    return json.is_array() ? VariableType::Array : VariableType::Unknown;
}

}  // namespace

std::type_index TypeOfKind(VariableType kind) {
    return RulesOf(kind).type;
}

// Reads the node as a literal directly, so one variable cannot be declared as another:
// {"variable": "x"} fails as an unknown member.
ValueSlot ValueSlot::Declare(std::string name, const DataNode& literal) {
    if (name.empty()) literal.Fail("a variable needs a name");
    ValueSlot variable;
    variable.ReadLiteral(literal);
    // From here on the slot, and each copy of it, counts as bound.
    variable._cell->name = std::move(name);
    return variable;
}

Value ValueSlot::GetAs(VariableType kind) const {
    return RulesOf(kind).convert(Get());
}

void ValueSlot::Set(const Value& value) {
    // The text of an enumerator is its number.
    const bool isEnumerator = _cell->enumeration == value.TypeId();
    // The kind never changes here, only the value. If the conversion throws, the old value stays.
    _cell->value = isEnumerator ? ParseNumber<int32_t>(value.ToString()) : RulesOf(Kind()).convert(value);
}

void ValueSlot::ReadLiteral(const DataNode& node) {
    if (!node.Raw().is_object()) {
        // The kind must be stored first, as the next line picks the reader by it. Null is
        // `Unknown` and reads as the empty value.
        _cell->kind = KindOfPlain(node.Raw());
        _cell->value = RulesOf(Kind()).read(node);
    } else if (node.Has("enum")) {
        ReadEnumerator(node);
    } else {
        node.Allow({"type", "value"});
        _cell->kind = node["type"].As<VariableType>();
        // {"type": "Int"} without a value starts at 0.
        _cell->value = node.Has("value") ? RulesOf(Kind()).read(node["value"]) : RulesOf(Kind()).initial();
    }
}

void ValueSlot::ReadEnumerator(const DataNode& node) {
    node.Allow({"enum", "value"});
    const Type* enumeration = FindType(node["enum"].As<std::string>());
    if (!enumeration) node["enum"].Fail("unknown enumeration");
    _cell->kind = VariableType::Enum;
    // Kept so that `HeldType` can name the enumeration and `Set` can recognise its enumerators,
    // while the value itself is a plain number.
    _cell->enumeration = enumeration->Id();
    _cell->value = node.Has("value") ? Detail::ReadEnumerator(node["value"], enumeration->Id()) : 0;
}

void ReadData(const DataNode& node, ValueSlot& slot) {
    // Takes a new cell, since writing into the old one would change every slot that shares it.
    slot = ValueSlot();
    if (!node.Has("variable")) return slot.ReadLiteral(node);

    node.Allow({"variable"});
    const auto name = node["variable"].As<std::string>();
    // Outside a graph the context is of another class, and a reference to a variable fails like an
    // unknown name.
    const auto* graph = dynamic_cast<const GraphContext*>(&node.Context());
    if (!graph || !graph->Variables.contains(name)) node.Fail(fmt::format("the graph has no variable \"{}\"", name));
    // Shares the variable's cell, which is how one action sees what another has set.
    slot = graph->Variables.at(name);
}

ENGINE_REFLECT(VariableType) {
    // clang-format off
    type.Enumerators({{"Unknown", -1}, {"Float", 0}, {"Int", 1}, {"Bool", 2}, {"GameObject", 3}, {"String", 4},
                      {"Vector2", 5}, {"Vector3", 6}, {"Color", 7}, {"Rect", 8}, {"Material", 9}, {"Texture", 10},
                      {"Quaternion", 11}, {"Object", 12}, {"Array", 13}, {"Enum", 14}});
    // clang-format on
}

}  // namespace Engine
