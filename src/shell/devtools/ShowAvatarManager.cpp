/*
 * Lays a list of character templates out on a square grid when the component starts. Start first
 * collects enough cells, ring by ring around the origin, then pairs the character at each index
 * with the cell at the same index and hands both to Place. Cells are whole grid steps; only the
 * spacing fields turn them into world X and Z.
 */
#include "shell/devtools/ShowAvatarManager.h"

#include "engine/base/Log.h"
#include "engine/gfx/pipeline/QualitySettings.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

void ShowAvatarManager::Awake() {
    QualitySettings::SetLevel(QualitySettings::HighestLevel);
}

void ShowAvatarManager::Start() {
    if (!_data) return Log::Error("ShowAvatarManager has nothing to show: set _data");
    // This copy holds the templates through the loop below.
    const auto characters = _data->_goes;

    // The origin is cell 0 and ring r adds 8r more, so the list grows 1, 9, 25. Ten characters
    // need ring 2, which leaves 15 cells over.
    Cells cells{Vector2Int(0)};
    for (int ring = 1; cells.size() < characters.size(); ++ring) {
        GeneratorRelativePos(cells, ring, ring);
    }
    for (size_t i = 0; i < characters.size(); ++i) {
        const Vector2 spot = Vector2(cells[i]) * Vector2(_x_ele, _z_ele);
        // With the defaults the limit is 600 - 30 = 570, so cell 18 (540) passes and cell 19 (570)
        // is refused. The check comes before the one for an empty slot, and characters placed
        // earlier stay.
        if (std::abs(spot.x) >= _xwideHalf - _x_ele || std::abs(spot.y) >= _zwideHalf - _z_ele) {
            return Log::Error("avatar数据量超限！！！");
        }
        if (characters[i]) Place(*characters[i], spot);
    }
}

void ShowAvatarManager::GeneratorRelativePos(Cells& _list, int _x, int _z) {
    // The walk starts on a corner without adding it, and adds it as its last step, so no cell
    // comes twice. Ring 1 starts at (1, -1), goes on to (1, 0) and (1, 1), and ends at (1, -1)
    // after eight cells.
    Vector2Int cell(_x, -_z);
    const auto walk = [&](Vector2Int step, int count) {
        for (; count > 0; --count) {
            _list.push_back(cell += step);
        }
    };
    walk({0, 1}, 2 * _z);
    walk({-1, 0}, 2 * _x);
    walk({0, -1}, 2 * _z);
    walk({1, 0}, 2 * _x);
}

void ShowAvatarManager::Place(Template& character, Vector2 spot) const {
    Transform& instance = character.Instantiate()->GetTransform();
    // The height is the one the new instance came with; only X and Z come from the grid.
    instance.SetPosition({spot.x, instance.Position().y, spot.y});
    if (_parent) instance.SetParent(_parent);
}

ENGINE_REFLECT(ShowAvatarData) {
    type.Base<Asset>().Field("_goes", &ShowAvatarData::_goes);
}

ENGINE_REFLECT(ShowAvatarManager) {
    using Self = ShowAvatarManager;
    type.Base<Component>()
        .Field("_data", &Self::_data)
        .Field("_terrain", &Self::_terrain)
        .Field("_parent", &Self::_parent)
        .Field("_x_ele", &Self::_x_ele)
        .Field("_z_ele", &Self::_z_ele)
        .Field("_xwideHalf", &Self::_xwideHalf)
        .Field("_zwideHalf", &Self::_zwideHalf)
        .Method("Awake", &Self::Awake);
}
