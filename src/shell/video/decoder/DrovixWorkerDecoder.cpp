/*
 * Makes the decoder's frame where the FFmpeg header is at hand.
 */
#include "shell/video/decoder/DrovixWorkerDecoder.h"

#include "engine/codec/FFmpeg.h"

DrovixWorkerDecoder::DrovixWorkerDecoder() : _videoFrame(Engine::FFmpeg::NewFrame()) {}
