// The language table of the boot window.

#include "Fuzz.h"
#include "shell/boot/BootWindowLanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BootWindowLanguage language;
    language.LoadLang(std::string(Fuzz::Text(data, size)));
    try {
        language.GetLang("key", Engine::Value(7));
    } catch (const Engine::FormatError&) {  // A text whose braces hold no argument.
    }
    return 0;
}
