/*
 * Guards one shared login with a mutex and hands out copies, so callers hold no lock.
 */
#include "shell/sdk/WindowSdkInfo.h"

WindowSdkInfo& WindowSdkInfo::instance() {
    // Never destroyed, so SDK threads may still use it during exit.
    static auto& info = *new WindowSdkInfo;
    return info;
}

WindowSdkInfo::Login WindowSdkInfo::Read() const {
    const std::scoped_lock lock(_mutex);
    return _login;
}

void WindowSdkInfo::Write(Login login) {
    const std::scoped_lock lock(_mutex);
    _login = std::move(login);
}

void WindowSdkInfo::Change(std::string Login::*field, std::string text) {
    const std::scoped_lock lock(_mutex);
    _login.*field = std::move(text);
}
