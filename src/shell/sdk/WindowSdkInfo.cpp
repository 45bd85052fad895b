#include "shell/sdk/WindowSdkInfo.h"

WindowSdkInfo& WindowSdkInfo::instance() {
    static auto& info = *new WindowSdkInfo;
    return info;
}

std::string WindowSdkInfo::Read(const std::string& field) const {
    const std::scoped_lock lock(_mutex);
    return field;
}

void WindowSdkInfo::Write(std::string& field, std::string text) {
    const std::scoped_lock lock(_mutex);
    field = std::move(text);
}
