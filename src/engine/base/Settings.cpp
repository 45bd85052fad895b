#include "engine/base/Settings.h"

#include "engine/base/Text.h"

namespace Engine {
namespace {

struct Rule {
    std::string key;
    std::string requirement;
    std::function<bool(const Json&)> holds;
};

struct SettingsState {
    Json shipped;
    Json current;
    std::vector<Rule> rules;
    Event<> changed;
};

SettingsState& TheSettingsState() {
    static auto& state = *new SettingsState;
    return state;
}

const Json& Find(const Json& root, std::string_view key) {
    const Json* node = &root;
    for (const std::string_view step : Split(key, '.')) {
        const auto member = node->find(std::string(step));
        if (member == node->end()) throw SettingError(std::string(key), fmt::format("There is no setting \"{}\"", key));
        node = &*member;
    }
    return *node;
}

/// Into an object that the shipped settings leave empty, which takes any members: objects go in member by member.
void MergeFreely(Json& target, const Json& overlay) {
    for (const auto& [name, value] : overlay.items()) {
        if (value.is_object() && target.contains(name) && target[name].is_object()) {
            MergeFreely(target[name], value);
        } else {
            target[name] = value;
        }
    }
}

void Merge(Json& target, const Json& shipped, const Json& overlay, const std::string& prefix, std::string_view origin) {
    for (const auto& [name, value] : overlay.items()) {
        const std::string key = prefix + name;
        if (!shipped.contains(name)) throw FormatError(fmt::format("{}: unknown setting \"{}\"", origin, key));

        const Json& model = shipped[name];
        if (!model.is_null() && std::string_view(model.type_name()) != value.type_name()) {
            throw FormatError(fmt::format("{}: \"{}\" must be of type {}, not {}", origin, key, model.type_name(),
                                          value.type_name()));
        }
        if (model.is_object() && model.empty()) {
            MergeFreely(target[name], value);
        } else if (model.is_object()) {
            Merge(target[name], model, value, key + ".", origin);
        } else {
            target[name] = value;
        }
    }
}

void CheckRules(const Json& settings, std::string_view origin) {
    for (const auto& [key, requirement, holds] : TheSettingsState().rules) {
        if (!holds(Find(settings, key))) throw FormatError(fmt::format("{}: \"{}\" must {}", origin, key, requirement));
    }
}

}  // namespace

void Settings::Load(const Path& overlayFile) {
    const Path shippedFile = Paths::Resources() / "settings.json";
    TheSettingsState().current = TheSettingsState().shipped =
        ParseJson(Files::ReadText(shippedFile), shippedFile.string());
    if (overlayFile.empty()) {
        Overlay(Json::object(), shippedFile.string());
    } else {
        Overlay(ParseJson(Files::ReadText(overlayFile), overlayFile.string()), overlayFile.string());
    }
}

void Settings::Overlay(const Json& overlay, std::string_view origin) {
    if (!overlay.is_object()) throw FormatError(fmt::format("{}: the settings must be a JSON object", origin));
    Json merged = TheSettingsState().current;
    Merge(merged, TheSettingsState().shipped, overlay, "", origin);
    CheckRules(merged, origin);
    TheSettingsState().current = std::move(merged);
    TheSettingsState().changed();
}

const Json& Settings::Get(std::string_view key) {
    return Find(TheSettingsState().current, key);
}

std::string Settings::Text(std::string_view key) {
    return JsonText(Get(key));
}

std::string Settings::ExpandHosts(std::string text) {
    for (size_t start = 0; (start = text.find("${hosts.", start)) != std::string::npos;) {
        const size_t end = text.find('}', start);
        if (end == std::string::npos) break;
        const std::string host = Text(text.substr(start + 2, end - start - 2));
        text.replace(start, end - start + 1, host);
        start += host.size();
    }
    return text;
}

Event<>& Settings::Changed() {
    return TheSettingsState().changed;
}

SettingRule::SettingRule(std::string key, std::string requirement, std::function<bool(const Json&)> holds) {
    TheSettingsState().rules.push_back({std::move(key), std::move(requirement), std::move(holds)});
}

}  // namespace Engine
