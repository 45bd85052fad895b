/*
 * Holds the one Java bridge that the program shares; installing another replaces it, and asking
 * before one is installed throws.
 */
#include "engine/native/JavaBridge.h"

namespace Engine {
namespace {

std::shared_ptr<JavaBridge>& Installed() {
    // Left undestroyed, so that the bridge outlasts static objects that may use it at exit.
    static auto& bridge = *new std::shared_ptr<JavaBridge>;
    return bridge;
}

}  // namespace

JavaBridge& JavaBridge::Current() {
    if (!Installed()) throw JavaError("There is no Java bridge: the app must install one at start-up");
    return *Installed();
}

void JavaBridge::Install(std::shared_ptr<JavaBridge> bridge) {
    Installed() = std::move(bridge);
}

}  // namespace Engine
