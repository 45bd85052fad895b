#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "shell/fish/Path.h"

namespace Fish {

/// The paths of the fish, and the three spaces that they are seen in. Main thread only.
///
/// Design space is the path editor's pixels, from a corner. Room space is the units of the fish scene, from its centre:
/// 6.4 high, and as wide as fills the screen. Canvas space is that of the UI. All sizes are 0 until `LoadConfig`.
class FishPathMgr {
public:
    using Vector2 = Engine::Vector2;

    static constexpr int ToolsDesignWidth = 1920;
    static constexpr int ToolsDesignHeight = 1080;
    static constexpr float MainCameraOrthographicSize = 3.2f;

    static FishPathMgr& Instance();

    /// Fits the room to the screen as it is now, and loads the paths and their mirror images from the fish package.
    /// A missing or damaged file is an error, after which the paths that were read up to then are there.
    void LoadConfig(float canvasWidth, float canvasHeight);

    /// Null when there is none. A path stays as it is when the files are loaded again.
    std::shared_ptr<const Path> GetPath(int64_t pathId, bool isMirror) const;

    /// These only scale: they do not shift the origin.
    static Vector2 Design2Room(Vector2 pt) { return pt * Instance()._design2Room; }
    static Vector2 Room2Design(Vector2 pt) { return pt * Instance()._room2Design; }
    static Vector2 Room2Canvas(Vector2 pt) { return pt * Instance()._room2Canvas; }

    /// Where a ray from `pt` leaves the room, moved just inside it; the centre when it leaves nowhere.
    static Vector2 GetCollisionEdgePosView(Vector2 pt, Vector2 dir);

    static float CanvasWidth() { return Instance()._canvas.x; }
    static float CanvasHeight() { return Instance()._canvas.y; }
    static float CanvasWidthReciprocal() { return Instance()._canvasReciprocal.x; }
    static float CanvasHeightReciprocal() { return Instance()._canvasReciprocal.y; }
    static float HalfCanvasWidth() { return CanvasWidth() / 2; }
    static float HalfCanvasHeight() { return CanvasHeight() / 2; }

    float HalfRoomWidth() const { return _roomWidth / 2; }
    float HalfRoomHeight() const { return _roomHeight / 2; }
    float Design2RoomWidth() const { return _design2Room.x; }
    float Design2RoomHeight() const { return _design2Room.y; }
    float Room2DesignWidth() const { return _room2Design.x; }
    float Room2DesignHeight() const { return _room2Design.y; }
    float Room2CanvasWidth() const { return _room2Canvas.x; }
    float Room2CanvasHeight() const { return _room2Canvas.y; }

private:
    using Paths = std::unordered_map<int64_t, std::shared_ptr<const Path>>;

    FishPathMgr() = default;

    void SetUpSpaces(Vector2 canvas);
    static void LoadPaths(const std::string& location, Paths& paths);

    Paths _paths;
    Paths _mirrorPaths;
    float _roomWidth = 0;
    float _roomHeight = 0;
    Vector2 _canvas, _canvasReciprocal;
    Vector2 _design2Room, _room2Design, _room2Canvas;
    Vector2 _minRoomPos, _maxRoomPos;
    std::array<Vector2, 4> _roomCorners;  ///< Counter-clockwise from the bottom left.
};

}  // namespace Fish
