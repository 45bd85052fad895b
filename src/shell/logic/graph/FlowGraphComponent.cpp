/*
 * Looks up cached objects by name and reads values out of cached JSON along a path of keys. Each
 * JSON reader builds a `KeyPath`, which walks to the container that holds the last key. The reader
 * then takes the last step as a plain value, as a copied container or as a count. Nothing here
 * changes the cache.
 */
#include "shell/logic/graph/FlowGraphComponent.h"

#include "engine/reflect/Reflect.h"
#include "shell/logic/JsonExtensions.h"

using namespace Engine;

namespace {

using JsonKind = Json::value_t;

bool IsStep(const Value& key) {
    return key.Is<std::string>() || key.Is<int32_t>();
}

/// A key path, followed up to its last key. It points into the cache, and borrows the keys.
class KeyPath {
public:
    KeyPath(const FlowGraphComponent& cache, const Values& keys) : _keys(keys) {
        if (keys.empty()) throw ArgumentError("A key path needs at least the name of its root");
        // A root that is not cached, or is a plain value, leaves both pointers null, so the first
        // key read after it throws.
        if (const Json* root = cache.GetObject(keys.front().ToString()).Find<Json>(); root && root->is_structured()) {
            (root->is_object() ? _object : _array) = root;
        }

        JsonKind next = JsonKind::object;
        for (size_t i = 1; i + 1 < keys.size(); ++i) {
            // The key after this one tells what kind of container this one must lead to. For
            // "msg", "items", 2, "name" the 2 makes "items" an array, and "name" makes element 2
            // an object, from which the last step reads "name".
            if (IsStep(keys[i + 1])) next = keys[i + 1].Is<int32_t>() ? JsonKind::array : JsonKind::object;
            if (IsStep(keys[i])) (next == JsonKind::object ? _object : _array) = Require(next, Read(keys[i]), keys[i]);
        }
    }

    /// `readMember` is one of `JsonObjectExtensions`.
    template <class T, class Default>
    T Plain(T (*readMember)(const Json&, const std::string&, Default)) const {
        const Json* last = Last();
        // An absent member ends here as 0, false or an empty text.
        if (!last) return T();
        const Value& key = _keys.back();
        // An integer key has already led to the element, which is parsed directly, since
        // `readMember` can only look up names. For a text key `Last` has read through `_object`,
        // so it is not null here, and the member exists, so the default `{}` is a mere filler.
        return key.Is<int32_t>() ? ParseJsonText<T>(*last) : readMember(*_object, key.ToString(), {});
    }

    std::shared_ptr<Json> Container(JsonKind kind) const {
        const Json* current = kind == JsonKind::object ? _object : _array;
        // A path of the root alone gives the root, or null if it is of the other kind.
        const Json* found = HasLastRead() ? Require(kind, Last(), _keys.back()) : current;
        // The copy keeps later changes to the result out of the cached tree.
        return found ? std::make_shared<Json>(*found) : nullptr;
    }

    /// Null for a member that is absent, and for a path that ends early.
    const Json* Last() const { return HasLastRead() ? Read(_keys.back()) : nullptr; }

private:
    // A single key names the root, which the constructor has already resolved.
    bool HasLastRead() const { return _keys.size() > 1 && IsStep(_keys.back()); }

    const Json* Read(const Value& key) const {
        if (const auto* name = key.Find<std::string>()) {
            if (!_object) throw NullReferenceError(Describe(key, "has no object to be read from"));
            // `contains` has to come first: `[]` on a constant `Json` must not be used with a key
            // that is absent.
            return _object->contains(*name) ? &(*_object)[*name] : nullptr;
        }
        if (!_array) throw NullReferenceError(Describe(key, "has no array to be read from"));
        // A negative index becomes a huge unsigned number, so -1 fails the range test below like
        // any index past the end.
        const auto index = static_cast<size_t>(key.As<int32_t>());
        if (index < _array->size()) return &(*_array)[index];
        throw OutOfRangeError(Describe(key, fmt::format("is outside an array of {}", _array->size())));
    }

    const Json* Require(JsonKind kind, const Json* node, const Value& key) const {
        // An absent node passes as null, and the next read decides what that means. A JSON null is
        // a node of another kind, so it throws.
        if (!node || node->type() == kind) return node;
        throw InvalidCastError(Describe(key, kind == JsonKind::object ? "leads to no object" : "leads to no array"));
    }

    std::string Describe(const Value& key, std::string_view fault) const {
        std::vector<std::string> texts;
        std::ranges::transform(_keys, std::back_inserter(texts), &Value::ToString);
        return fmt::format("In the JSON path {}, the key {} {}", fmt::join(texts, "/"), key.ToString(), fault);
    }

    const Values& _keys;
    // Where the walk stands, with a pointer for each kind of container. A text key reads from
    // `_object`, an integer from `_array`.
    const Json* _object = nullptr;
    const Json* _array = nullptr;
};

}  // namespace

Value FlowGraphComponent::GetObject(const std::string& name) const {
    const auto found = ObjectCache.find(name);
    return found == ObjectCache.end() ? Value() : found->second;
}

int32_t FlowGraphComponent::ParseJsonIntValue(const Values& keys) const {
    return KeyPath(*this, keys).Plain(JsonObjectExtensions::GetIntValue);
}

int64_t FlowGraphComponent::ParseJsonLongValue(const Values& keys) const {
    return KeyPath(*this, keys).Plain(JsonObjectExtensions::GetLongValue);
}

float FlowGraphComponent::ParseJsonFloatValue(const Values& keys) const {
    return KeyPath(*this, keys).Plain(JsonObjectExtensions::GetFloatValue);
}

double FlowGraphComponent::ParseJsonDoubleValue(const Values& keys) const {
    // `GetDoubleValue` takes its default as a `float`, which is why `Plain` deduces `Default`
    // apart from `T`.
    return KeyPath(*this, keys).Plain(JsonObjectExtensions::GetDoubleValue);
}

bool FlowGraphComponent::ParseJsonBoolValue(const Values& keys) const {
    return KeyPath(*this, keys).Plain(JsonObjectExtensions::GetBoolValue);
}

std::string FlowGraphComponent::ParseJsonStringValue(const Values& keys) const {
    return KeyPath(*this, keys).Plain(JsonObjectExtensions::GetStringValue);
}

std::shared_ptr<Json> FlowGraphComponent::ParseJObjectValue(const Values& keys) const {
    return KeyPath(*this, keys).Container(JsonKind::object);
}

std::shared_ptr<Json> FlowGraphComponent::ParseJArrayValue(const Values& keys) const {
    return KeyPath(*this, keys).Container(JsonKind::array);
}

int32_t FlowGraphComponent::ParseJsonValueCount(const Values& keys) const {
    const Json* last = KeyPath(*this, keys).Last();
    // An absent member counts as 0, like an empty container.
    return last && last->is_structured() ? static_cast<int32_t>(last->size()) : 0;
}

ENGINE_REFLECT(FlowGraphComponent) {
    type.Base<Component>()
        .Field("Preview", &FlowGraphComponent::Preview)
        .Method("GetObject", &FlowGraphComponent::GetObject)
        .Method("SetObject", &FlowGraphComponent::SetObject);
}
