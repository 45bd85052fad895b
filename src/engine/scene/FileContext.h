#pragma once

#include "engine/reflect/DataNode.h"
#include "engine/scene/AssetSource.h"

namespace Engine {

/// Follows the references of one file from an asset source. It keeps the assets that it has loaded or made, so that
/// reading the file again, as each copy of a template does, gives the same ones.
class FileContext : public DataContext {
public:
    FileContext(std::shared_ptr<AssetSource> source, std::string fileName)
        : _source(std::move(source)), _fileName(std::move(fileName)) {}

    const std::string& FileName() const override { return _fileName; }

    /// Fails: a file without scene objects cannot refer to any.
    Object* FindReferent(const DataNode& path, bool (*fits)(const Object&)) override;

    std::shared_ptr<Object> LoadShared(const DataNode& node, std::type_index type) override;

    /// Lets go of the asset that was loaded for that node.
    void Forget(const DataNode& node) { _assets.erase(&node.Raw()); }

    /// Makes an object of the node's "type", or else of `fallback`, and sets the fields that the node names.
    static std::shared_ptr<Object> CreateFrom(const DataNode& node, std::type_index fallback);

private:
    std::shared_ptr<AssetSource> _source;
    std::string _fileName;
    std::map<const Json*, std::shared_ptr<Object>> _assets;
};

}  // namespace Engine
