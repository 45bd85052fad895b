#include "shell/fish/FishPathMgr.h"

#include "engine/scene/Screen.h"
#include "shell/core/UtilityMath.h"
#include "shell/fish/FishTables.h"

using namespace Engine;

namespace Fish {
namespace {

constexpr float EdgeMargin = 0.001f;
constexpr float RayLength = 4'000'000;

/// The corners of the bottom, top, left and right edge.
constexpr std::pair<int, int> RoomEdges[] = {{0, 1}, {2, 3}, {0, 3}, {1, 2}};

}  // namespace

FishPathMgr& FishPathMgr::Instance() {
    static auto& instance = *new FishPathMgr;
    return instance;
}

void FishPathMgr::LoadConfig(float canvasWidth, float canvasHeight) {
    SetUpSpaces({canvasWidth, canvasHeight});
    LoadPaths("Assets/GameRes/Config/Path/path.bytes", _paths);
    LoadPaths("Assets/GameRes/Config/Path/path_mirror.bytes", _mirrorPaths);
}

void FishPathMgr::SetUpSpaces(Vector2 canvas) {
    _roomHeight = 2 * MainCameraOrthographicSize;
    _roomWidth = _roomHeight / static_cast<float>(Screen::Height()) * static_cast<float>(Screen::Width());
    _canvas = canvas;
    _canvasReciprocal = 1.0f / canvas;

    const Vector2 room(_roomWidth, _roomHeight);
    const Vector2 design(ToolsDesignWidth, ToolsDesignHeight);
    _design2Room = room / design;
    _room2Design = design / room;
    _room2Canvas = canvas / room;

    const Vector2 half = room / 2.0f;
    _maxRoomPos = half - EdgeMargin;
    _minRoomPos = -_maxRoomPos;
    _roomCorners = {-half, Vector2(half.x, -half.y), half, Vector2(-half.x, half.y)};
}

void FishPathMgr::LoadPaths(const std::string& location, Paths& paths) {
    paths.clear();
    ReadFishTable(location, [&](TableReader& buf) {
        for (int32_t left = buf.ReadSize(); left > 0; --left) {
            const auto path = std::make_shared<Path>();
            path->ParsePath(PathByte::DeserializePath(buf));
            paths[path->PathID()] = path;
        }
    });
}

std::shared_ptr<const Path> FishPathMgr::GetPath(int64_t pathId, bool isMirror) const {
    const Paths& paths = isMirror ? _mirrorPaths : _paths;
    const auto found = paths.find(pathId);
    return found == paths.end() ? nullptr : found->second;
}

Vector2 FishPathMgr::GetCollisionEdgePosView(Vector2 pt, Vector2 dir) {
    const FishPathMgr& room = Instance();
    const Vector2 start = glm::clamp(pt, room._minRoomPos, room._maxRoomPos);
    const Vector2 end = pt + dir * RayLength;
    Vector2 hit;
    for (const auto& [from, to] : RoomEdges) {
        if (UtilityMath::GetIntersectPoint(start, end, room._roomCorners[from], room._roomCorners[to], hit)) break;
    }
    return glm::clamp(hit, room._minRoomPos, room._maxRoomPos);
}

}  // namespace Fish
