// A message of the platform SDK, and the replies of its server, read through the accessors that the SDK code uses.

#include "shell/sdk/SdkMessage.h"
#include "Fuzz.h"
#include "shell/logic/JsonExtensions.h"

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const SdkMessage message = SdkMessage::Parse(Fuzz::Text(data, size));
        for (const char* name : {"code", "token", "result", "userId"}) {
            SdkJson::Integer(message.json, name);
            SdkJson::Text(message.json, name);
            SdkJson::Member(SdkJson::Member(message.json, "result"), name);
        }
        JsonObjectExtensions::GetIntValue(message.json, "code", 0);
        JsonObjectExtensions::GetLongValue(message.json, "userId", 0);
        JsonObjectExtensions::GetFloatValue(message.json, "rate", 0);
    } catch (const Error&) {
    }
    return 0;
}
