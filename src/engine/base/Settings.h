#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"

namespace Engine {

/// A setting that is missing, or of another kind than its reader needs. The text names the key; so does `Key`.
struct SettingError : ArgumentError {
    SettingError(std::string key, const std::string& message) : ArgumentError(message), Key(std::move(key)) {}

    std::string Key;
};

/// The app's settings: `resources/settings.json`, overlaid key by key. A key is a dotted path, as in "hosts.cdn".
/// They are loaded on the main thread before other threads start, and may then be read from any.
namespace Settings {

/// Reads the shipped settings, and over them `overlayFile` if one is given.
void Load(const Path& overlayFile = {});

/// Replaces the values that `overlay` names. An object that the shipped settings leave empty, such as "game", takes
/// any members, and objects within it are overlaid member by member too. Elsewhere an unknown key, a value of another
/// kind than the shipped one (where that is not null) or one that breaks a `SettingRule` changes nothing and is a
/// `FormatError` that names `origin` and the key.
void Overlay(const Json& overlay, std::string_view origin = "settings");

/// An unknown key is a `SettingError`.
const Json& Get(std::string_view key);

/// A number setting as a `T`. One that is missing, no number, or one that no `T` holds is a `SettingError`.
template <class T>
T Number(std::string_view key) {
    const Json& node = Get(key);
    try {
        return ReadNumber<T>(node, fmt::format("The setting \"{}\"", key));
    } catch (const FormatError& error) {
        throw SettingError(std::string(key), error.what());
    }
}

/// A text setting; empty when it is null.
std::string Text(std::string_view key);

/// `text` with every "${hosts.name}" replaced by that host.
std::string ExpandHosts(std::string text);

/// Raised after `Load` and `Overlay`.
Event<>& Changed();

}  // namespace Settings

/// What a setting must satisfy. Define one at namespace scope, beside the code that reads the setting.
struct SettingRule {
    /// `requirement` completes the sentence "The setting must …".
    SettingRule(std::string key, std::string requirement, std::function<bool(const Json&)> holds);
};

}  // namespace Engine
