#ifdef __SANITIZE_THREAD__

/// FFmpeg's frame threads meet through atomics that the sanitizer cannot see in a library built without it, so it would
/// take their every `memcpy` and `free` for a race. What our own code reads and writes is still checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libavcodec.so\n"
           "called_from_lib:libavutil.so\n";
}

#endif
