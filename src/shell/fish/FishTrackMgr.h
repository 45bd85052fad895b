#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/kit/TableReader.h"

namespace Fish {

/// One fish of a track: which kind swims which path, from when to when.
class FishTrack {
public:
    FishTrack(int32_t fishTableID, float enterTime, float exitTime, int64_t pathID)
        : _fishTableID(fishTableID), _enterTime(enterTime), _exitTime(exitTime), _pathID(pathID) {}

    int32_t FishTableID() const { return _fishTableID; }
    float EnterTime() const { return _enterTime; }
    float ExitTime() const { return _exitTime; }
    int64_t PathID() const { return _pathID; }

private:
    int32_t _fishTableID;
    float _enterTime;
    float _exitTime;
    int64_t _pathID;
};

/// A track as its file holds it.
struct TrackByte {
    explicit TrackByte(Engine::TableReader& buf);
    static TrackByte DeserializeTrack(Engine::TableReader& buf) { return TrackByte(buf); }

    int32_t TrackId;
    std::string Name;
    float TotalTime;
    int32_t TrackCount;  ///< The length of each of the three lists.
    std::vector<int64_t> PathIdList;
    std::vector<int32_t> FishIdList;
    std::vector<Engine::Vector2> TimeList;  ///< The enter time and the exit time.
};

/// The named, timed lists of fish. Main thread only.
class FishTrackMgr {
public:
    using Tracks = std::shared_ptr<const std::vector<FishTrack>>;

    static FishTrackMgr& Instance();

    /// Loads them from the fish package. A missing or damaged file is an error, after which there are none.
    void LoadConfig();

    /// In the order of the file. For an unknown name it logs an error and answers null.
    Tracks GetTracks(const std::string& trackName) const;

    /// Nothing before the first load.
    const std::optional<std::string>& GetVersionStamp() const { return _verstionStamp; }

private:
    FishTrackMgr() = default;

    std::unordered_map<std::string, Tracks> _tracks;
    std::unordered_map<std::string, TrackByte> _trackBytes;
    std::optional<std::string> _verstionStamp;
};

}  // namespace Fish
