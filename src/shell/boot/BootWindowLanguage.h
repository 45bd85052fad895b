#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Value.h"

/// The texts of the boot window, in the language that `Global::lang` names. All instances share one table.
/// Main thread only.
class BootWindowLanguage {
public:
    struct LangeTable {
        std::string CN;
        std::string TW;
        std::string EN;
    };

    /// Reads the resource "boot/boot_lang".
    void LoadLang();
    /// Two header lines, then rows of key, CN, TW and EN between tabs. A row that is short, or repeats a key, is
    /// skipped with a warning.
    void LoadLang(std::string table);

    /// A missing key writes an error line and gives empty text.
    std::string GetLang(const std::string& key) const;
    /// With `argument` in place of "{0}".
    std::string GetLang(const std::string& key, const Engine::Value& argument) const;

private:
    static std::unordered_map<std::string, LangeTable> _tables;
};
