/*
 * Resolves what a data file refers to: a string node is a path to load from the source, another
 * node describes an object to create in place.
 */
#include "engine/scene/FileContext.h"

#include "engine/reflect/TypeRegistry.h"

namespace Engine {

Object* FileContext::FindReferent(const DataNode& path, bool (*)(const Object&)) {
    path.Fail("only scenes and templates can refer to scene objects");
}

std::shared_ptr<Object> FileContext::LoadShared(const DataNode& node, std::type_index type) {
    // Keyed by the node's address, so the JSON must stay in place as long as this context is used.
    if (const auto kept = _assets.find(&node.Raw()); kept != _assets.end()) return kept->second;

    std::shared_ptr<Object> object;
    try {
        object = node.Raw().is_string() ? _source->Load(node.As<std::string>(), type) : CreateFrom(node, type);
    } catch (const IoError& error) {
        node.Fail(error.what());
    }
    // Objects that are not assets are made anew on each call.
    if (dynamic_cast<Asset*>(object.get())) _assets[&node.Raw()] = object;
    return object;
}

std::shared_ptr<Object> FileContext::CreateFrom(const DataNode& node, std::type_index fallback) {
    const std::string name = node.Has("type") ? node["type"].As<std::string>() : Demangle(fallback.name());
    const Type* type = node.Has("type") ? FindType(name) : FindType(fallback);
    if (!type || !type->CanCreate()) node.Fail(fmt::format("unknown type \"{}\"", name));

    std::shared_ptr<Object> object = type->Create();
    // The cast gives the address of the whole object, which may differ from that of its Object
    // base.
    type->Load(dynamic_cast<void*>(object.get()), node, "type");
    return object;
}

}  // namespace Engine
