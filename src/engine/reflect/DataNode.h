#pragma once

#include <array>
#include <map>
#include <typeindex>
#include <utility>

#include "engine/base/Json.h"
#include "engine/base/Value.h"
#include "engine/math/Color.h"

namespace Engine {

class AnimationCurve;
class DataNode;
struct Gradient;

/// A fault in a scene, template or data file. Its text names the file and the place.
struct DataError : FormatError {
    DataError(std::string file, const std::string& message) : FormatError(message), File(std::move(file)) {}

    std::string File;  ///< As the file's source describes it, such as "FishPackage:Assets/room.json".
};

/// The file that is being read, and how its references are followed.
class DataContext {
public:
    virtual ~DataContext() = default;

    virtual const std::string& FileName() const = 0;

    /// What a path in the file's scene leads to: the object there, or its first component that `fits`.
    virtual Object* FindReferent(const DataNode& path, bool (*fits)(const Object&)) = 0;

    /// The asset that a text names, or the object that a JSON object describes in place.
    virtual std::shared_ptr<Object> LoadShared(const DataNode& node, std::type_index type) = 0;
};

/// A JSON node that knows its place in its file, so that every fault can name it. It borrows the node and the context.
class DataNode {
public:
    DataNode(const Json& json, DataContext& context, std::string place = {})
        : _json(&json), _context(&context), _place(std::move(place)) {}

    const Json& Raw() const { return *_json; }
    DataContext& Context() const { return *_context; }

    bool Has(const std::string& member) const { return _json->contains(member); }

    /// Each of these fails when the node is of another kind, or lacks the member.
    DataNode operator[](const std::string& member) const;
    std::vector<std::pair<std::string, DataNode>> Members() const;
    std::vector<DataNode> Elements() const;

    /// Fails when the node has a member other than these.
    void Allow(std::initializer_list<std::string_view> members) const;

    /// The node as a `T`, by `ReadData`.
    template <class T>
    T As() const {
        T value{};
        ReadData(*this, value);
        return value;
    }

    /// Reads a member into `value` if the node has it.
    template <class T>
    void ReadIfSet(const std::string& member, T& value) const {
        if (Has(member)) ReadData((*this)[member], value);
    }

    /// Throws a `DataError`.
    [[noreturn]] void Fail(std::string_view reason) const;

private:
    const Json* _json;
    DataContext* _context;
    std::string _place;
};

// How each type is written in a file. For a type with a notation of its own, add an overload beside that type.

void ReadData(const DataNode& node, bool& value);
void ReadData(const DataNode& node, std::string& value);  ///< "${hosts.cdn}" stands for that host.
void ReadData(const DataNode& node, Json& value);
void ReadData(const DataNode& node, Value& value);  ///< A plain value as itself, an array or object as `Json`.
void ReadData(const DataNode& node, Vector2& value);
void ReadData(const DataNode& node, Vector2Int& value);
void ReadData(const DataNode& node, Vector3& value);
void ReadData(const DataNode& node, Vector4& value);
void ReadData(const DataNode& node, Quaternion& value);      ///< Euler angles.
void ReadData(const DataNode& node, Rect& value);            ///< [x, y, width, height]
void ReadData(const DataNode& node, Color& value);           ///< "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a]
void ReadData(const DataNode& node, AnimationCurve& value);  ///< [[time, value], [time, value, in, out], …]
void ReadData(const DataNode& node, Gradient& value);        ///< {"colors": [[time, colour], …], "alphas": […]}

namespace Detail {

double ReadNumber(const DataNode& node, double limit);
int64_t ReadInteger(const DataNode& node, int64_t min, uint64_t max);
int ReadEnumerator(const DataNode& node, std::type_index type);
void ReadRecord(const DataNode& node, void* record, std::type_index type);

}  // namespace Detail

/// Numbers; enumerations, by number or by registered name; and records, by their registered fields.
template <class T>
void ReadData(const DataNode& node, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(Detail::ReadNumber(node, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(Detail::ReadInteger(node, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(Detail::ReadEnumerator(node, typeid(T)));
    } else {
        Detail::ReadRecord(node, &value, typeid(T));
    }
}

template <class T>
void ReadData(const DataNode& node, std::optional<T>& value) {
    if (node.Raw().is_null()) {
        value.reset();
        return;
    }
    // Read into a value of its own: g++ 14 takes the contents of a just-emplaced optional for uninitialised.
    T read{};
    ReadData(node, read);
    value = std::move(read);
}

template <class T>
void ReadData(const DataNode& node, std::vector<T>& values) {
    values.clear();
    for (const DataNode& element : node.Elements()) {
        values.push_back(element.As<T>());
    }
}

template <class T, size_t Count>
void ReadData(const DataNode& node, std::array<T, Count>& values) {
    const auto elements = node.Elements();
    if (elements.size() != Count) node.Fail("expected " + std::to_string(Count) + " elements");
    for (size_t i = 0; i < Count; ++i) {
        ReadData(elements[i], values[i]);
    }
}

template <class T, class Order>
void ReadData(const DataNode& node, std::map<std::string, T, Order>& values) {
    values.clear();
    for (const auto& [key, member] : node.Members()) {
        ReadData(member, values[key]);
    }
}

/// The path of a scene object: from the top of the file, or from the object at hand when it begins with "." or "..".
template <class T>
void ReadData(const DataNode& node, Ref<T>& value) {
    const auto fits = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    value = node.Raw().is_null() ? nullptr : static_cast<T*>(node.Context().FindReferent(node, fits));
}

/// The path of an asset, or the fields of an object in place, with its "type" where that is a subclass.
template <class T>
void ReadData(const DataNode& node, std::shared_ptr<T>& value) {
    if (node.Raw().is_null()) {
        value = nullptr;
    } else if constexpr (std::derived_from<T, Object>) {
        value = std::dynamic_pointer_cast<T>(node.Context().LoadShared(node, typeid(T)));
        if (!value) node.Fail("expected a " + Demangle(typeid(T).name()));
    } else if constexpr (std::is_default_constructible_v<T>) {
        ReadData(node, *(value = std::make_shared<T>()));
    } else {
        node.Fail("this field cannot be set from a file");
    }
}

}  // namespace Engine
