#pragma once

#include "engine/scene/Template.h"

namespace Engine {

/// Turns a scene or template file into objects, in three steps: the hierarchy with its components, switched off; the
/// fields, which may then refer to any of it; and the waking. What has not been woken is destroyed with the builder.
class SceneBuilder final : private DataContext {
public:
    explicit SceneBuilder(Template& file, int nesting = 0) : _file(file), _nesting(nesting) {}
    ~SceneBuilder() override;

    void BuildScene();
    Ref<SceneObject> BuildObject(Ref<Transform> parent);

    /// Switches on the top objects that the file wants active, and lets go of them all.
    void Activate();

private:
    struct Top {
        Ref<SceneObject> object;
        bool active;
    };

    const std::string& FileName() const override { return _file._context.FileName(); }
    Object* FindReferent(const DataNode& path, bool (*fits)(const Object&)) override;
    std::shared_ptr<Object> LoadShared(const DataNode& node, std::type_index type) override;

    void AddObject(const DataNode& node, Ref<Transform> parent, bool isTop);
    Top CreateObject(const DataNode& node, Ref<Transform> parent);
    void AddComponent(const DataNode& node, SceneObject& object);
    void LoadFields();
    Ref<Transform> FindTransform(const std::string& path) const;

    Template& _file;
    int _nesting;
    std::vector<Top> _tops;
    std::vector<std::pair<Ref<Component>, DataNode>> _unread;
    Ref<Transform> _reading;
};

}  // namespace Engine
