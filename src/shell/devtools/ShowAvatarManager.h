#pragma once

#include "engine/scene/Template.h"

/// The characters of a showcase.
class ShowAvatarData final : public Engine::Asset {
public:
    std::vector<std::shared_ptr<Engine::Template>> _goes;  ///< An empty slot leaves its cell empty.
};

/// Lays characters out side by side at start, on a square grid, in rings from the origin outwards.
class ShowAvatarManager final : public Engine::Component {
public:
    std::shared_ptr<ShowAvatarData> _data;
    Engine::Ref<Engine::Transform> _terrain;   ///< Not read.
    Engine::Ref<Engine::Transform> _parent;    ///< Receives the characters, if set.
    float _x_ele = 30, _z_ele = 30;            ///< From cell to cell.
    float _xwideHalf = 600, _zwideHalf = 600;  ///< From the origin to the edge, of which one cell stays free.

    /// Asks for the highest quality.
    void Awake() override;

private:
    using Cells = std::vector<Engine::Vector2Int>;

    void Start() override;

    /// Appends the ring of cells at that distance, anticlockwise from the foot of its right side.
    static void GeneratorRelativePos(Cells& _list, int _x, int _z);
    void Place(Engine::Template& character, Engine::Vector2 spot) const;
};
