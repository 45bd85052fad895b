#include "shell/fish/FishTrackMgr.h"

#include "engine/base/Log.h"
#include "shell/fish/FishTables.h"

using namespace Engine;

namespace Fish {
namespace {

FishTrackMgr::Tracks FishOf(const TrackByte& record) {
    auto fish = std::make_shared<std::vector<FishTrack>>();
    for (int32_t i = 0; i < record.TrackCount; ++i) {
        fish->emplace_back(record.FishIdList[i], record.TimeList[i].x, record.TimeList[i].y, record.PathIdList[i]);
    }
    return fish;
}

}  // namespace

TrackByte::TrackByte(TableReader& buf)
    : TrackId(buf.ReadInt()),
      Name(buf.ReadString()),
      TotalTime(buf.ReadFloat()),
      TrackCount(buf.ReadSize()),
      PathIdList(buf.ReadList(TrackCount, &TableReader::ReadLong)),
      FishIdList(buf.ReadList(TrackCount, &TableReader::ReadInt)),
      TimeList(buf.ReadList(TrackCount, &TableReader::ReadVector2)) {}

FishTrackMgr& FishTrackMgr::Instance() {
    static auto& instance = *new FishTrackMgr;
    return instance;
}

void FishTrackMgr::LoadConfig() {
    _tracks.clear();
    _trackBytes.clear();
    ReadFishTable("Assets/GameRes/Config/Path/track.bytes", [this](TableReader& buf) {
        _verstionStamp = buf.ReadString();
        for (int32_t left = buf.ReadSize(); left > 0; --left) {
            const TrackByte record = TrackByte::DeserializeTrack(buf);
            _trackBytes.insert_or_assign(record.Name, record);
        }
    });
    for (const auto& [name, record] : _trackBytes) {
        _tracks[name] = FishOf(record);
    }
}

FishTrackMgr::Tracks FishTrackMgr::GetTracks(const std::string& trackName) const {
    if (const auto found = _tracks.find(trackName); found != _tracks.end()) return found->second;
    Log::Error("Not found fish track : " + trackName);
    return nullptr;
}

}  // namespace Fish
