#include "shell/video/decoder/DrovixWorkerDecoder.h"

#include "engine/media/FFmpeg.h"

DrovixWorkerDecoder::DrovixWorkerDecoder() : _videoFrame(Engine::FFmpeg::NewFrame()) {}
