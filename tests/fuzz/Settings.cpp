// A settings file given with --settings, laid over the built-in settings and read by every service that follows them.

#include "engine/base/Settings.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::Settings::Load();
    try {
        Engine::Settings::Overlay(Engine::ParseJson(Fuzz::Text(data, size)), "fuzz.json");
        Engine::Settings::ExpandHosts("${hosts.cdn}/a ${hosts.none}");
    } catch (const Engine::Error&) {
    }
    return 0;
}
