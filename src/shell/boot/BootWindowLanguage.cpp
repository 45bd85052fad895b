/*
 * Reads the boot window's texts from a tab-separated table and looks them up by key in the current
 * language. `LoadLang` has to run before `GetLang` finds anything, and it replaces the shared
 * table for every instance.
 */
#include "shell/boot/BootWindowLanguage.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/AssetSource.h"
#include "shell/core/Global.h"

namespace {

constexpr size_t HeaderLines = 2;

}  // namespace

// The 100 is a starting number of buckets, not a limit on the rows.
std::unordered_map<std::string, BootWindowLanguage::LangeTable> BootWindowLanguage::_tables(100);

void BootWindowLanguage::LoadLang() {
    LoadLang(std::string(Engine::Resources::Source().Load<Engine::TextAsset>("boot/boot_lang")->Text()));
}

void BootWindowLanguage::LoadLang(std::string table) {
    // With Windows line ends, the carriage return would otherwise stay at the end of a row's last
    // field, the EN text in a row of four.
    std::erase(table, '\r');
    _tables.clear();

    const auto lines = Engine::Split(table, '\n');
    for (size_t index = HeaderLines; index < lines.size(); ++index) {
        if (lines[index].empty()) continue;
        const auto views = Engine::Split(lines[index], '\t');
        const std::vector<std::string> fields(views.begin(), views.end());
        const auto skip = [&](std::string_view reason) {
            Engine::Log::Warning(fmt::format("Line {} of the boot language table is skipped: {}", index + 1, reason));
        };

        // Fields after the fourth are ignored. With a repeated key, `emplace` leaves the earlier
        // row in place.
        if (fields.size() < 4) {
            skip("it needs a key and three texts, between tabs");
        } else if (!_tables.emplace(fields[0], LangeTable{fields[1], fields[2], fields[3]}).second) {
            skip("it repeats the key " + fields[0]);
        }
    }
}

std::string BootWindowLanguage::GetLang(const std::string& key) const {
    const auto row = _tables.find(key);
    if (row == _tables.end()) {
        Engine::Log::Error("Not found boot lang config key : " + key);
        return {};
    }
    if (Global::lang == "EN") return row->second.EN;
    // CN is the fallback for any value of `Global::lang` other than "EN" and "TW".
    return Global::lang == "TW" ? row->second.TW : row->second.CN;
}

std::string BootWindowLanguage::GetLang(const std::string& key, const Engine::Value& argument) const {
    return Engine::Format(GetLang(key), argument);
}
