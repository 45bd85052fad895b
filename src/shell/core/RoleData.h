#pragma once

#include <cstdint>

#include "engine/base/Json.h"

/// What the services need to know of the user. Nothing is saved. Main thread only.
class RoleData {
public:
    static int64_t userId;  ///< 0 until the game logic has logged the user in.
    static int32_t userType;
    static bool privacyChecked;  ///< Whether the user has agreed to the privacy terms; analytics is silent until then.

    /// Does nothing: the game logic reads the login reply itself.
    static void Parse(const Engine::Json& /*response*/, int64_t /*createTime*/) {}
};

/// The game logic's real-name certification flag.
class Certificate {
public:
    static bool certificationNew;
};
