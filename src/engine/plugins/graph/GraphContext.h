#pragma once

#include "engine/plugins/graph/ValueSlot.h"
#include "engine/reflect/DataNode.h"

namespace Engine {

/// What the references in a graph lead to while it is read: its own variables, the assets of the file that holds it,
/// and the objects of the scene that runs it.
class GraphContext final : public DataContext {
public:
    GraphContext(DataContext& file, DataContext& scene) : _file(file), _scene(scene) {}

    std::map<std::string, ValueSlot> Variables;

    const std::string& FileName() const override { return _file.FileName(); }

    Object* FindReferent(const DataNode& path, bool (*fits)(const Object&)) override {
        return _scene.FindReferent(path, fits);
    }

    std::shared_ptr<Object> LoadShared(const DataNode& node, std::type_index type) override {
        return _file.LoadShared(node, type);
    }

private:
    DataContext& _file;
    DataContext& _scene;
};

}  // namespace Engine
