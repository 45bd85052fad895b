#include "shell/logic/AOTGenericReferences.h"

#ifndef TIDESHELL_SANITIZER_RUNTIMES
#define TIDESHELL_SANITIZER_RUNTIMES
#endif

const std::vector<std::string> AOTGenericReferences::PatchedAOTAssemblyList{
    TIDESHELL_SANITIZER_RUNTIMES "libtideshell.so", "libfmt.so", "libstdc++.so", "libm.so", "libgcc_s.so", "libc.so"};
