#pragma once

#include <string>

/// The player's preferences: integers and texts by key, kept in "prefs.json" in the data folder and read on first use.
/// A key that holds the other kind of value answers with the fallback. Main thread only.
namespace Engine::Preferences {

bool HasKey(const std::string& key);
int GetInt(const std::string& key, int fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = {});

void SetInt(const std::string& key, int value);
void SetString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);

/// Writes what has changed, as quitting also does. A failure is logged, and the changes wait for the next save.
void Save();

}  // namespace Engine::Preferences
