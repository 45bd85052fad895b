#include "engine/base/Preferences.h"

#include "engine/base/Errors.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

bool unsaved = false;

Path StoreFile() {
    return Paths::Data() / "prefs.json";
}

Json ReadStore() {
    std::error_code ignored;
    if (!std::filesystem::exists(StoreFile(), ignored)) return Json::object();
    try {
        Json store = ParseJson(Files::ReadText(StoreFile()));
        if (!store.is_object()) throw FormatError("it is not a JSON object");
        return store;
    } catch (const Error& error) {
        const Path aside = StoreFile().string() + ".bad";
        std::filesystem::rename(StoreFile(), aside, ignored);
        Log::Warning(
            fmt::format("The preferences cannot be read and were set aside as {}: {}", aside.string(), error.what()));
        return Json::object();
    }
}

Json& Store() {
    static auto& store = *new Json(ReadStore());
    return store;
}

}  // namespace

bool Preferences::HasKey(const std::string& key) {
    return Store().contains(key);
}

int Preferences::GetInt(const std::string& key, int fallback) {
    const auto entry = Store().find(key);
    return entry != Store().end() && HoldsNumber<int>(*entry) && entry->is_number_integer() ? entry->get<int>()
                                                                                            : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    const auto entry = Store().find(key);
    return entry != Store().end() && entry->is_string() ? entry->get<std::string>() : fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    Store()[key] = value;
    unsaved = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Store()[key] = value;
    unsaved = true;
}

void Preferences::DeleteKey(const std::string& key) {
    unsaved |= Store().erase(key) > 0;
}

void Preferences::Save() {
    if (!unsaved) return;
    unsaved = !Log::Guard([] {
        // The store holds login tokens, which other users must not read, not even while it is being written.
        Files::MakePrivateFolder(Paths::Data());
        Files::WritePrivate(StoreFile(), WriteJson(Store(), 2) + "\n");
    });
}

}  // namespace Engine
