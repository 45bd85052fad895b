// Any JSON from outside: parsed through the one way in, then copied and written again.

#include "engine/base/Json.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto json = Engine::TryParseJson(Fuzz::Text(data, size))) {
        const Engine::Json copy = *json;  // Deep nesting would overflow the stack here.
        Engine::WriteJson(copy, 2);
        Engine::JsonText(copy);
        for (const auto& [key, value] : copy.items()) {
            Engine::HoldsNumber<int32_t>(value);
            Engine::HoldsNumber<uint64_t>(value);
            Engine::HoldsNumber<float>(value);
        }
    }
    return 0;
}
