#pragma once

#include <functional>
#include <vector>

#include "shell/sdk/AndroidInterface.h"

/// One operation of the Android bridge, with what it does to the Java classes of the tests.
struct AndroidCall {
    std::function<Engine::Value(AndroidInterface&)> Run;
    std::string Java;      ///< The calls that Java sees, without the white space of JSON texts.
    Engine::Value Result;  ///< Null when there is none.
};

/// Every operation that reaches Java.
std::vector<AndroidCall> AndroidCalls();
