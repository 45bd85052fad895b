/// How the leak checker of a sanitized build looks at a program's memory when it ends. It asks the program itself for
/// these options, never a library, so the test programs compile this file in too. Without a sanitizer nothing calls it.
///
/// The checker of g++ 12 sizes a thread's block of the thread-locals of a library loaded at run time by a guess: a
/// block that begins 16 bytes into a page is taken to follow a header that holds its start and size. glibc takes these
/// blocks from `malloc`, which keeps its own header there. So when the GL driver's LLVM block on the main thread
/// happens to begin at such an address, as the number of allocations before it decides, the checker reads a `malloc`
/// header as a range of many gigabytes, faults on scanning it, and fails a program that ended cleanly. With the guess
/// off these blocks are still searched for pointers: the checker takes all that the dynamic linker allocates, these
/// blocks among it, as reachable.
extern "C" const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}
