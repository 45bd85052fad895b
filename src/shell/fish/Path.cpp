#include "shell/fish/Path.h"

#include "engine/base/Errors.h"
#include "shell/fish/FishPathMgr.h"

using namespace Engine;

namespace Fish {
namespace {

PathAction ReadAction(TableReader& buf) {
    const int32_t index = buf.ReadInt();
    const int32_t actionType = buf.ReadInt();
    return {index, actionType, buf.ReadString()};
}

float HeadingOf(Vector2 segment) {
    if (glm::length(segment) < 1e-15f) return 0;
    const float angle = glm::degrees(std::atan2(std::abs(segment.y), -segment.x));
    return segment.y > 0 ? -angle : angle;
}

}  // namespace

PathByte::PathByte(TableReader& buf)
    : VirtualId(buf.ReadLong()),
      PointCount(buf.ReadSize()),
      PosList(buf.ReadList(PointCount, &TableReader::ReadVector2)),
      TimeList(buf.ReadList(PointCount, &TableReader::ReadFloat)),
      ActionList(buf.ReadList(buf.ReadSize(), ReadAction)) {}

void Path::ParsePath(const PathByte& pathByte) {
    if (pathByte.PosList.size() < 2) {
        throw FormatError(fmt::format("Fish path {} needs at least 2 points, and has {}", pathByte.VirtualId,
                                      pathByte.PosList.size()));
    }
    const FishPathMgr& room = FishPathMgr::Instance();
    _pathID = pathByte.VirtualId;
    Times = pathByte.TimeList;
    Actions = pathByte.ActionList;
    Poinits.clear();
    for (const Vector2 point : pathByte.PosList) {
        Poinits.push_back(FishPathMgr::Design2Room(point) - Vector2(room.HalfRoomWidth(), room.HalfRoomHeight()));
    }
    ComputeAngles();
}

void Path::ComputeAngles() {
    Angles.clear();
    for (size_t i = 1; i < Poinits.size(); ++i) {
        Angles.push_back(HeadingOf(Poinits[i] - Poinits[i - 1]));
    }
    // A fish that waits at its first point faces the way that it will go.
    const Vector2 first = Poinits[1] - Poinits[0];
    if (Angles.size() > 1 && glm::dot(first, first) < 1e-10f) Angles[0] = Angles[1];
    Angles.push_back(Angles.back());
}

}  // namespace Fish
