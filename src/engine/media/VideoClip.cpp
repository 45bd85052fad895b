/*
 * Makes a playable clip of a video file: the import keeps the file's bytes whole, and opens the
 * picture track just long enough to read its length and count the audio tracks.
 */
#include "engine/media/VideoClip.h"

#include "engine/codec/TrackReader.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/AssetSource.h"

namespace Engine {
namespace {

std::shared_ptr<Asset> Import(AssetFile file) try {
    auto clip = std::make_shared<VideoClip>();
    clip->File = std::make_shared<const Bytes>(std::move(file.Content));
    // Reads from the clip's own bytes, so the content has to be moved there first.
    FFmpeg::MemorySource source(*clip->File);
    const FFmpeg::TrackReader pictures(source, AVMEDIA_TYPE_VIDEO);
    clip->Length = pictures.Length();
    clip->AudioTrackCount = pictures.CountTracks(AVMEDIA_TYPE_AUDIO);
    return clip;
} catch (const FormatError& error) {
    // Adds the file's origin, since the reader's messages are mere clauses such as "its frames
    // cannot be decoded".
    throw FormatError(fmt::format("{} cannot be played: {}", file.Origin, error.what()));
}

const AssetImporter importer(typeid(VideoClip), Import);

}  // namespace

ENGINE_REFLECT(VideoClip) {
    type.Base<Asset>().Field("length", &VideoClip::Length).Field("audioTrackCount", &VideoClip::AudioTrackCount);
}

ENGINE_REFLECT(MediaReference) {
    type.Base<Asset>().Field("mediaPath", &MediaReference::MediaPath);
}

}  // namespace Engine
