/*
 * Turns JSON nodes into engine values, and makes every mismatch a `DataError` that names file and
 * place. Each step down to a member or element extends the place, so that `Fail` can report it
 * wherever the reading stops. The `ReadData` overloads build on one another through `As`: a
 * rectangle is read as a vector, and a vector as numbers, each with its own checks. Nodes only
 * borrow the JSON and the context, which must outlive them.
 */
#include "engine/reflect/DataNode.h"

#include "engine/base/Settings.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {
namespace {

/// The elements of an array that must have one of two lengths.
std::vector<DataNode> Tuple(const DataNode& node, size_t count, size_t otherCount, std::string_view notation) {
    // Anything but an array counts as empty, so the fault tells the expected notation instead of
    // just asking for an array.
    const size_t size = node.Raw().is_array() ? node.Raw().size() : 0;
    if (size != count && size != otherCount) node.Fail(fmt::format("expected {}", notation));
    return node.Elements();
}

template <int N, class T>
void ReadVector(const DataNode& node, glm::vec<N, T>& vector) {
    const auto elements = Tuple(node, N, N, fmt::format("an array of {} numbers", N));
    for (int i = 0; i < N; ++i) {
        vector[i] = elements[i].template As<T>();
    }
}

template <class Key>
void ReadGradientKeys(const DataNode& gradient, const std::string& member, std::vector<Key>& keys) {
    // A member that is left out thus empties the list instead of keeping earlier keys.
    keys.clear();
    if (!gradient.Has(member)) return;
    for (const DataNode& key : gradient[member].Elements()) {
        const auto pair = Tuple(key, 2, 2, "[time, value]");
        keys.push_back({pair[0].As<float>(), pair[1].As<decltype(Key::Value)>()});
    }
    // Keys may stand in any order in the file; those with the same time keep their order there.
    std::ranges::stable_sort(keys, {}, &Key::Time);
}

}  // namespace

DataNode DataNode::operator[](const std::string& member) const {
    // `Has` is also false for a node that is no object, so this covers both faults. It must come
    // first, as indexing constant JSON by a missing name is undefined.
    if (!Has(member)) Fail(fmt::format("expected an object with the member \"{}\"", member));
    return {(*_json)[member], *_context, _place + "/" + member};
}

std::vector<std::pair<std::string, DataNode>> DataNode::Members() const {
    if (!_json->is_object()) Fail("expected an object");
    std::vector<std::pair<std::string, DataNode>> members;
    for (const auto& [name, value] : _json->get_ref<const Json::object_t&>()) {
        members.emplace_back(name, DataNode(value, *_context, _place + "/" + name));
    }
    return members;
}

std::vector<DataNode> DataNode::Elements() const {
    if (!_json->is_array()) Fail("expected an array");
    std::vector<DataNode> elements;
    for (const Json& element : *_json) {
        // The size before the insertion is the element's index, so the third one is placed at
        // "/2".
        elements.emplace_back(element, *_context, _place + "/" + std::to_string(elements.size()));
    }
    return elements;
}

void DataNode::Allow(std::initializer_list<std::string_view> members) const {
    // `Members` fails on anything but an object, so this check also settles the node's kind.
    for (const auto& [name, value] : Members()) {
        if (std::ranges::count(members, name) == 0) value.Fail(fmt::format("unknown member \"{}\"", name));
    }
}

void DataNode::Fail(std::string_view reason) const {
    throw DataError(_context->FileName(),
                    fmt::format("{}: at {}: {}", _context->FileName(), _place.empty() ? "the top" : _place, reason));
}

double Detail::ReadNumber(const DataNode& node, double limit) {
    // The limit is the largest value of the target type: 1e39 fails for a float but not for a
    // double.
    if (!node.Raw().is_number() || std::abs(node.Raw().get<double>()) > limit) node.Fail("expected a number");
    return node.Raw().get<double>();
}

int64_t Detail::ReadInteger(const DataNode& node, int64_t min, uint64_t max) {
    const Json& json = node.Raw();
    // A negative number is compared with `min` as signed, any other with `max` as unsigned. One
    // comparison in a single type would misjudge either -1 or values above the signed range.
    const bool negative = json.is_number_integer() && !json.is_number_unsigned() && json.get<int64_t>() < 0;
    // The kind is tested first, so no value is taken from a text. 2.0 fails too, being stored as
    // floating point.
    if (!json.is_number_integer() || (negative ? json.get<int64_t>() < min : json.get<uint64_t>() > max)) {
        node.Fail(fmt::format("expected a whole number from {} to {}", min, max));
    }
    // A `uint64_t` above the signed range wraps here, and the caller's cast restores it:
    // 18446744073709551615 travels as -1.
    return json.get<int64_t>();
}

int Detail::ReadEnumerator(const DataNode& node, std::type_index type) {
    // A number is taken as it is, whether or not an enumerator has it.
    if (!node.Raw().is_string()) return node.As<int>();
    const Type* enumeration = FindType(type);
    const auto name = node.As<std::string>();
    // An enumeration that is not registered ends in the same fault as an unknown name.
    const auto number = enumeration ? enumeration->FindEnumerator(name) : std::nullopt;
    if (!number) node.Fail(fmt::format("\"{}\" is no {}", name, Demangle(type.name())));
    return *number;
}

void Detail::ReadRecord(const DataNode& node, void* record, std::type_index type) {
    const Type* registered = FindType(type);
    if (!registered) node.Fail("this field cannot be set from a file");
    registered->Load(record, node);
}

void ReadData(const DataNode& node, bool& value) {
    if (!node.Raw().is_boolean()) node.Fail("expected true or false");
    value = node.Raw().get<bool>();
}

void ReadData(const DataNode& node, std::string& value) {
    if (!node.Raw().is_string()) node.Fail("expected a text");
    value = Settings::ExpandHosts(node.Raw().get<std::string>());
}

void ReadData(const DataNode& node, Json& value) {
    // Copied as written: host placeholders in its texts are not expanded, unlike in a text read by
    // itself.
    value = node.Raw();
}

void ReadData(const DataNode& node, Value& value) {
    const Json& json = node.Raw();
    if (json.is_number_integer()) {
        const auto number = node.As<int64_t>();
        // The smaller type is preferred: 5 is held as 32 bits, 3000000000 as 64. Above the signed
        // 64-bit range, the line before has already failed.
        value = std::in_range<int32_t>(number) ? Value(static_cast<int32_t>(number)) : Value(number);
    } else if (json.is_number()) {
        // Held in single precision, so a number beyond the range of a float fails.
        value = node.As<float>();
    } else if (json.is_boolean()) {
        value = node.As<bool>();
    } else if (json.is_string()) {
        value = node.As<std::string>();
    } else {
        value = json.is_null() ? Value() : Value(json);
    }
}

void ReadData(const DataNode& node, Vector2& value) {
    ReadVector(node, value);
}

void ReadData(const DataNode& node, Vector2Int& value) {
    ReadVector(node, value);
}

void ReadData(const DataNode& node, Vector3& value) {
    ReadVector(node, value);
}

void ReadData(const DataNode& node, Vector4& value) {
    ReadVector(node, value);
}

void ReadData(const DataNode& node, Quaternion& value) {
    value = FromEuler(node.As<Vector3>());
}

void ReadData(const DataNode& node, Rect& value) {
    const auto v = node.As<Vector4>();
    value = {v.x, v.y, v.z, v.w};
}

void ReadData(const DataNode& node, Color& value) {
    // A text that is no colour falls through to `Tuple`, which rejects it with the list of
    // notations.
    if (const auto parsed = node.Raw().is_string() ? Color::Parse(node.As<std::string>()) : std::nullopt) {
        value = *parsed;
    } else {
        const bool hasAlpha = Tuple(node, 3, 4, "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or 3 or 4 numbers").size() == 4;
        // Three numbers make an opaque colour, with an alpha of 1.
        value = Color(hasAlpha ? node.As<Vector4>() : Vector4(node.As<Vector3>(), 1));
    }
}

void ReadData(const DataNode& node, AnimationCurve& value) {
    std::vector<Keyframe> keys;
    for (const DataNode& key : node.Elements()) {
        const bool hasTangents = Tuple(key, 2, 4, "[time, value] or [time, value, in, out]").size() == 4;
        // A short key gets flat tangents: [1, 5] becomes time 1, value 5, and 0 for both.
        const Vector4 v = hasTangents ? key.As<Vector4>() : Vector4(key.As<Vector2>(), 0, 0);
        keys.push_back({v.x, v.y, v.z, v.w});
    }
    value = AnimationCurve(std::move(keys));
}

void ReadData(const DataNode& node, Gradient& value) {
    node.Allow({"colors", "alphas"});
    ReadGradientKeys(node, "colors", value.ColorKeys);
    ReadGradientKeys(node, "alphas", value.AlphaKeys);
}

}  // namespace Engine
