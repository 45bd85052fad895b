/*
 * Builds objects from a description, with the builder itself as the context through which the
 * nodes resolve references. AddObject walks the tree, CreateObject makes an object or has a nested
 * builder make it from another template, and AddComponent puts the component's node aside.
 * LoadFields reads those nodes when the whole hierarchy stands, so a field may refer to an object
 * further down the file. The top objects wait in _tops, switched off, until Activate.
 */
#include "engine/scene/SceneBuilder.h"

#include <utility>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ComponentSearch.h"
#include "engine/scene/Layers.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

constexpr int MaxTemplateNesting = 8;

// Sets only the members present, so an object made from a template keeps the rest of that
// template's pose.
void ReadPose(const DataNode& node, Transform& transform) {
    if (node.Has("position")) transform.SetLocalPosition(node["position"].As<Vector3>());
    if (node.Has("rotation")) transform.SetLocalRotation(node["rotation"].As<Quaternion>());
    if (node.Has("scale")) transform.SetLocalScale(node["scale"].As<Vector3>());
    if (!node.Has("rect")) return;
    auto* rect = dynamic_cast<RectTransform*>(&transform);
    if (!rect) node["rect"].Fail("the template has no rectangle");
    ReadData(node["rect"], *rect);
}

std::vector<DataNode> ListIn(const DataNode& node, const std::string& member) {
    return node.Has(member) ? node[member].Elements() : std::vector<DataNode>();
}

}  // namespace

SceneBuilder::~SceneBuilder() {
    for (const Top& top : _tops) {
        DestroyImmediate(top.object);
    }
}

void SceneBuilder::BuildScene() {
    const DataNode scene(_file._description, *this);
    scene.Allow({"objects"});
    for (const DataNode& node : scene["objects"].Elements()) {
        AddObject(node, nullptr, true);
    }
    LoadFields();
}

Ref<SceneObject> SceneBuilder::BuildObject(Ref<Transform> parent) {
    AddObject(DataNode(_file._description, *this), parent, true);
    LoadFields();
    return _tops.front().object;
}

void SceneBuilder::Activate() {
    std::vector<SceneObject*> active;
    // Empties the list before anything wakes, so that the destructor leaves these objects alone
    // from here on.
    for (const Top& top : std::exchange(_tops, {})) {
        if (top.active && top.object) active.push_back(top.object.Get());
    }
    World::Get().Activate(active);
}

void SceneBuilder::AddObject(const DataNode& node, Ref<Transform> parent, bool isTop) {
    node.Allow({"name", "template", "active", "tag", "layer", "position", "rotation", "scale", "rect", "components",
                "children"});
    Top made = CreateObject(node, parent);
    SceneObject& object = *made.object;
    // Listed before anything below can throw, so that the destructor finds a half-built object.
    // One that is not at the top goes with its parent.
    if (isTop) _tops.push_back(made);

    node.ReadIfSet("active", isTop ? _tops.back().active : made.active);
    // A top object stays off whatever the file says, and its wish waits in _tops. One further down
    // takes its own state at once: the top above it is off, so nothing wakes before its fields are
    // read.
    object.SetActive(!isTop && made.active);
    if (node.Has("name")) object.SetName(node["name"].As<std::string>());
    if (node.Has("tag")) object.SetTag(node["tag"].As<std::string>());
    // Set before the children are made, which copy it in CreateObject. Children that came with a
    // template keep theirs.
    if (node.Has("layer")) object.SetLayer(Layers::Read(node["layer"]));
    ReadPose(node, object.GetTransform());

    for (const DataNode& component : ListIn(node, "components")) {
        AddComponent(component, object);
    }
    for (const DataNode& child : ListIn(node, "children")) {
        AddObject(child, object.GetTransform(), false);
    }
}

SceneBuilder::Top SceneBuilder::CreateObject(const DataNode& node, Ref<Transform> parent) {
    if (node.Has("template")) {
        const auto inner = node["template"].As<std::shared_ptr<Template>>();
        if (!inner) node["template"].Fail("expected the path of a template");
        // The outermost builder has nesting 0, so eight levels below it pass and a ninth fails. A
        // template that contains itself ends here too.
        if (_nesting == MaxTemplateNesting) node["template"].Fail("templates are nested too deeply, or in a circle");
        SceneBuilder builder(*inner, _nesting + 1);
        try {
            // Also loads the fields of the inner template, whose paths are looked up among its own
            // objects.
            builder.BuildObject(parent);
        } catch (const Error&) {
            _file._context.Forget(node["template"]);  // Templates in a circle would keep each other alive.
            throw;
        }
        // Taken out of the inner builder, whose destructor would otherwise destroy the object on
        // return.
        return std::exchange(builder._tops, {}).front();
    }
    const auto create = node.Has("rect") ? SceneObject::CreateWithRect : SceneObject::Create;
    const auto object = create(_file.Name(), parent);
    if (parent) object->SetLayer(parent->Owner().Layer());
    return {object, true};
}

void SceneBuilder::AddComponent(const DataNode& node, SceneObject& object) {
    const auto name = node["type"].As<std::string>();
    const Type* type = FindType(name);
    if (!type) node["type"].Fail(fmt::format("unknown component type \"{}\"", name));
    try {
        _unread.emplace_back(object.AddComponent(*type), node);
    } catch (const Error& error) {
        node["type"].Fail(error.what());
    }
}

void SceneBuilder::LoadFields() {
    for (const auto& [component, node] : _unread) {
        // Paths that begin with "." or ".." start from here in FindTransform.
        _reading = component->GetTransform();
        // The cast to void* gives the address of the whole object, which need not be that of its
        // Component part.
        FindType(node["type"].As<std::string>())->Load(dynamic_cast<void*>(component.Get()), node, "type");
    }
}

Ref<Transform> SceneBuilder::FindTransform(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    if (first == "." || first == "..") return _reading->Find(path);
    for (const Top& top : _tops) {
        if (top.object->Name() != first) continue;
        Transform& transform = top.object->GetTransform();
        // "Canvas/Panel/Title" takes the top object Canvas and looks for "Panel/Title" below it.
        // On a miss the next top object of that name is tried.
        if (auto found = slash == std::string::npos ? transform : transform.Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* SceneBuilder::FindReferent(const DataNode& node, bool (*fits)(const Object&)) {
    if (node.Raw().is_object()) {
        node.Allow({"path", "component"});
        const auto owner = node["path"].As<Ref<SceneObject>>();
        const auto component = owner ? FindComponentByTypeName(*owner, node["component"].As<std::string>()) : nullptr;
        if (!component || !fits(*component)) node.Fail("the object has no such component that this field can take");
        return component.Get();
    }

    const auto path = node.As<std::string>();
    const auto transform = FindTransform(path);
    if (!transform) node.Fail(fmt::format("there is no object at \"{}\"", path));
    // The object itself comes first, then its components in order. The transform leads these, so a
    // field that takes any component gets the transform.
    if (fits(transform->Owner())) return &transform->Owner();
    for (const auto& component : transform->Owner().Components()) {
        if (fits(*component)) return component.get();
    }
    node.Fail(fmt::format("the object at \"{}\" lacks the component that this field needs", path));
}

std::shared_ptr<Object> SceneBuilder::LoadShared(const DataNode& node, std::type_index type) {
    return _file._context.LoadShared(node, type);
}

}  // namespace Engine
