#pragma once

#include <string>
#include <vector>

#include "engine/kit/TableReader.h"

namespace Fish {

/// Something that a fish does on reaching a point of its path. The game logic gives type and name their meaning.
struct PathAction {
    PathAction(int32_t index, int32_t actionType, std::string actionName)
        : Index(index), ActionType(actionType), ActionName(std::move(actionName)) {}

    int32_t Index;  ///< Of the point.
    int32_t ActionType;
    std::string ActionName;
};

/// A path as its file holds it.
struct PathByte {
    explicit PathByte(Engine::TableReader& buf);
    static PathByte DeserializePath(Engine::TableReader& buf) { return PathByte(buf); }

    int64_t VirtualId;
    int32_t PointCount;
    std::vector<Engine::Vector2> PosList;  ///< In design pixels.
    std::vector<float> TimeList;
    std::vector<PathAction> ActionList;
};

/// The way of a fish through the room, with a time and an angle for each point.
class Path {
public:
    std::vector<Engine::Vector2> Poinits;  ///< In room space.
    std::vector<float> Times;

    /// The heading towards the next point, in degrees counter-clockwise from -X: 90 is down and -90 is up.
    std::vector<float> Angles;
    std::vector<PathAction> Actions;

    int64_t PathID() const { return _pathID; }

    /// Fits the record to the room as `FishPathMgr` has it now. Fewer than 2 points are a `FormatError`.
    void ParsePath(const PathByte& pathByte);

private:
    void ComputeAngles();

    int64_t _pathID = 0;
};

}  // namespace Fish
