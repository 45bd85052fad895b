// Writes one of the sample's path and track tables from paths.json; docs/formats.md describes both sides.

#include <bit>

#include "engine/base/Errors.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "shell/core/UtilityMath.h"
#include "shell/fish/FishPathMgr.h"

using namespace Engine;

namespace {

// Builds one binary table in memory from the JSON source and writes it out in a single call.
// `MakeTable` picks the layout, and the path and track writers append to a shared `TableWriter` in
// exactly the order in which the fields are stored. A track takes its exit times from the paths in
// the same source, so both must be there.
constexpr int StepsBetweenWaypoints = 24;

struct TableWriter {
    // Writes a big-endian integer of one to nine bytes, where the count of leading one bits in the
    // first byte tells how many bytes follow. Each byte adds seven bits of room: 127 is the single
    // byte 7F, while 300 (0x12C) needs one more and becomes 81 2C.
    void Integer(uint64_t value) {
        const int following = std::min((static_cast<int>(std::bit_width(value | 1)) - 1) / 7, 8);
        // With eight bytes following, the first is a bare FF. The test also avoids a shift by 64,
        // which is undefined.
        const uint64_t leading = following < 8 ? value >> 8 * following : 0;
        Content.push_back(static_cast<uint8_t>(0xFF00 >> following | leading));
        for (int i = following - 1; i >= 0; --i) {
            Content.push_back(static_cast<uint8_t>(value >> 8 * i));
        }
    }

    // Low byte first on any host, unlike `Integer`: 1.0 becomes 00 00 80 3F.
    void Float(float value) {
        for (int i = 0; i < 4; ++i) {
            Content.push_back(static_cast<uint8_t>(std::bit_cast<uint32_t>(value) >> 8 * i));
        }
    }

    void Pair(Vector2 value) {
        Float(value.x);
        Float(value.y);
    }

    void Text(const std::string& text) {
        // The length counts bytes, not characters, and no terminator follows.
        Integer(text.size());
        Content.insert(Content.end(), text.begin(), text.end());
    }

    Bytes Content;
};

/// A smooth curve that passes each waypoint in the direction from the one before to the one after.
std::vector<Vector3> CurveThrough(const Json& waypoints) {
    const int last = static_cast<int>(waypoints.size()) - 1;
    const auto at = [&](int index) {
        const auto [x, y] = waypoints.at(index).get<std::array<float, 2>>();
        return Vector2(x, y);
    };
    const auto handle = [&](int index) {
        // The ends have one neighbour, so the index is clamped: the first handle points from
        // waypoint 0 to 1, the second from 0 to 2. Fewer than two waypoints give an empty curve.
        const int before = std::max(index - 1, 0);
        const int after = std::min(index + 1, last);
        return Normalized(at(after) - at(before));
    };

    std::vector<Vector3> curve;
    for (int i = 0; i < last; ++i) {
        // A segment starts where the last one ended, so the shared point is dropped before it is
        // added again.
        if (!curve.empty()) curve.pop_back();
        const float reach = 0.37f * glm::distance(at(i), at(i + 1));  // Bends a quarter turn nearly into a circle's.
        UtilityMath::GetCubicBezierVertices({at(i), 0}, at(i) + reach * handle(i), at(i + 1) - reach * handle(i + 1),
                                            {at(i + 1), 0}, StepsBetweenWaypoints, curve);
    }
    return curve;
}

void WritePath(const Json& path, bool mirrored, TableWriter& out) {
    const std::vector<Vector3> curve = CurveThrough(path.at("through"));
    out.Integer(path.at("id").get<uint64_t>());
    out.Integer(curve.size());
    std::vector<float> distances;
    for (size_t i = 0; i < curve.size(); ++i) {
        // Only the written x is mirrored. The distances use the unmirrored curve, as mirroring
        // changes no length.
        out.Pair({mirrored ? Fish::FishPathMgr::ToolsDesignWidth - curve[i].x : curve[i].x, curve[i].y});
        distances.push_back(i == 0 ? 0 : distances.back() + glm::distance(curve[i - 1], curve[i]));
    }
    // Needs the total length, hence a second loop. Time grows with distance, so the speed is
    // constant: distances 0, 30 and 120 over 8 seconds give times 0, 2 and 8.
    for (const float distance : distances) {
        out.Float(distance / distances.back() * path.at("seconds").get<float>());
    }
    out.Integer(0);  // No actions.
}

float SecondsOfPath(const Json& paths, const Json& id) {
    for (const Json& path : paths) {
        if (path.at("id") == id) return path.at("seconds").get<float>();
    }
    throw FormatError(fmt::format("A school swims path {}, which does not exist", id));
}

void WriteTrack(const Json& track, const Json& paths, TableWriter& out) {
    // The table holds whole columns behind a count that is known only at the end, so each column
    // is gathered apart and appended after the header.
    TableWriter pathIds, fishIds, times;
    uint32_t count = 0;
    float end = 0;
    for (const Json& school : track.at("schools")) {
        for (int i = 0; i < school.at("count").get<int>(); ++i, ++count) {
            // With enter 2 and gap 0.5, the third fish enters at 3; on a path of 8 seconds it
            // exits at 11.
            const float enter = school.at("enter").get<float>() + i * school.at("gap").get<float>();
            const float exit = enter + SecondsOfPath(paths, school.at("path"));
            pathIds.Integer(school.at("path").get<uint64_t>());
            fishIds.Integer(school.at("fish").get<uint32_t>());
            times.Pair({enter, exit});
            end = std::max(end, exit);
        }
    }
    out.Integer(track.at("id").get<uint32_t>());
    out.Text(track.at("name").get<std::string>());
    out.Float(end);
    out.Integer(count);
    for (const TableWriter& list : {pathIds, fishIds, times}) {
        std::ranges::copy(list.Content, std::back_inserter(out.Content));
    }
}

Bytes MakeTable(const Json& source, std::string_view table) {
    TableWriter out;
    if (table == "track") {
        out.Text(source.at("version").get<std::string>());
        out.Integer(source.at("tracks").size());
        for (const Json& track : source.at("tracks")) {
            WriteTrack(track, source.at("paths"), out);
        }
    } else {
        out.Integer(source.at("paths").size());
        for (const Json& path : source.at("paths")) {
            WritePath(path, table == "path_mirror", out);
        }
    }
    return out.Content;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc != 4) throw ArgumentError("Usage: sample_paths SOURCE path|path_mirror|track OUT");
        // The table is complete before the file is written, so a faulty source leaves OUT
        // untouched.
        Files::Write(argv[3], MakeTable(ParseJson(Files::ReadText(argv[1]), argv[1]), argv[2]));
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "sample_paths: {}\n", error.what());
        return 2;
    }
}
