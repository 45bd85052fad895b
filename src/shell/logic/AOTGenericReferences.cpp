#include "shell/logic/AOTGenericReferences.h"

const std::vector<std::string> AOTGenericReferences::PatchedAOTAssemblyList{
    "libtideshell.so", "libfmt.so", "libstdc++.so", "libm.so", "libgcc_s.so", "libc.so"};
