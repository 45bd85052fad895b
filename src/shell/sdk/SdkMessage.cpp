/*
 * Turns SDK text into a message and hands it to the event that its "cmd" names, reading members
 * through helpers that answer null when one is absent.
 */
#include "shell/sdk/SdkMessage.h"

#include "engine/base/Text.h"
#include "shell/core/EventCenter.h"

using namespace Engine;

SdkMessage SdkMessage::Parse(std::string_view text) {
    Json json = ParseJson(text, "A message from the platform SDK");
    const SdkText cmd = SdkJson::Text(json, "cmd");
    if (!cmd) throw FormatError("A message from the platform SDK must be a JSON object with the member \"cmd\"");
    return {*cmd, std::move(json)};
}

void SdkMessage::Route(std::string_view text) {
    SdkMessage message = Parse(text);
    EventCenter::Trigger(message.cmd, {Value(std::move(message.json))});
}

const Json& SdkJson::Member(const Json& object, const char* name) {
    // One shared null outlives the call, so a reference to it stays valid; the reference to a
    // member that was found lives only as long as `object`.
    static const Json null;
    const auto member = object.find(name);
    return member == object.end() ? null : *member;
}

SdkText SdkJson::Text(const Json& object, const char* name) {
    const Json& member = Member(object, name);
    return member.is_null() ? SdkText() : JsonText(member);
}

std::optional<int32_t> SdkJson::Integer(const Json& object, const char* name) {
    return ParseNumber<int32_t>(JsonText(Member(object, name)));
}
