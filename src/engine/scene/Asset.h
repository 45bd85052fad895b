#pragma once

#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflectable.h"

namespace Engine {

/// Data that scene objects share through `shared_ptr`: a texture, a mesh, a material, a template, a table.
/// One that registers its fields is read from a JSON file of those fields; any other has an `AssetImporter`.
class Asset : public Object {
public:
    /// For a loaded asset, its file's name without folders and extension.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

/// A file as it is.
class TextAsset final : public Asset {
public:
    explicit TextAsset(Bytes content) : _content(std::move(content)) {}

    ByteView Content() const { return _content; }
    std::string_view Text() const { return AsText(_content); }

private:
    Bytes _content;
};

}  // namespace Engine
