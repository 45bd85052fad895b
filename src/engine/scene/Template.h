#pragma once

#include "engine/scene/FileContext.h"
#include "engine/scene/Transform.h"

namespace Engine {

/// A file that describes scene objects: one object with its descendants, or, under "objects", a whole scene.
/// `docs/formats.md` gives the notation. Copies share the assets that the file names or holds.
class Template final : public Asset {
public:
    /// `origin` names the file in messages, and `source` holds what it refers to.
    Template(Json description, std::shared_ptr<AssetSource> source, std::string origin)
        : _description(std::move(description)), _context(std::move(source), std::move(origin)) {}

    /// Makes a copy under `parent`, with the local pose of the file. Its components wake once all of it stands.
    /// A fault in the file is a `DataError`, and leaves nothing behind.
    Ref<SceneObject> Instantiate(Ref<Transform> parent = nullptr);

private:
    friend class SceneBuilder;

    Json _description;
    FileContext _context;
};

}  // namespace Engine
