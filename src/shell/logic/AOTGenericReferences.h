#pragma once

#include <string>
#include <vector>

/// What the build of a game module relies on the app to bring.
class AOTGenericReferences {
public:
    /// The libraries that `tideshell_add_game_module` links a module against, without their versions.
    static const std::vector<std::string> PatchedAOTAssemblyList;

    /// Nothing needs naming here to stay in the app: the library exports all that it has.
    void RefMethods() {}
};

class AOTAssemblyReferences {
public:
    void Function() {}
};
