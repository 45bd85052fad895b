# The headers of the library's insides, under src/. The SDK leaves them out: each reaches FFmpeg, libcurl, OpenGL ES or
# JNI, whose headers a game's project neither finds nor needs, and no installed header includes one. A game uses what
# they do through AudioClip, VideoPlayer and VideoPlaybackView, engine/net/Http.h and HttpManager, Device, and
# JavaBridge. Since no module sees them, the digest of the headers leaves them out as well.
set(tideshell_internal_headers
    engine/codec/FFmpeg.h engine/codec/TrackReader.h engine/audio/SoundReader.h engine/media/PictureReader.h
    engine/media/MediaInput.h shell/video/decoder/StreamContext.h shell/video/decoder/StreamDemuxThread.h
    shell/video/decoder/VideoPacketReader.h engine/net/HttpExchange.h engine/gfx/gl/GlObjects.h
    engine/gfx/gl/GlDevice.h engine/native/JniBridge.h)
