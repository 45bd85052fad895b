#ifdef __SANITIZE_THREAD__

/// The sanitizer cannot see the atomics of a library built without it. It would take every `memcpy` and `free` of
/// FFmpeg's frame threads for a race, and the first use of a static on two threads of a test server.
/// Nor can it see glibc's own lock around the time-zone cache that `mktime` fills, which libzip calls when two workers
/// open archives at once. What the app's own code reads and writes is still checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libavcodec.so\n"
           "called_from_lib:libavutil.so\n"
           "race:libcpp-httplib.so\n"
           "race:tzset_internal\n";
}

#endif
