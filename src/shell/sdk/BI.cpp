/*
 * Builds one JSON record per event and posts it to the collector. A report passes the consent
 * check, fills in the device ids still missing, merges the caller's pairs into the standard
 * properties, and goes out through `HttpManager`. Facts that hold for the whole run are read once
 * in the constructor, while the network, the time and the user are read anew for each record.
 */
#include "shell/sdk/BI.h"

#include "engine/base/Application.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"
#include "shell/core/HttpManager.h"
#include "shell/core/RoleData.h"
#include "shell/core/UtilityDevice.h"
#include "shell/core/UtilityTime.h"
#include "shell/sdk/Framework4Orvex.h"

using namespace Engine;

namespace {

constexpr int TimeoutSeconds = 10;
constexpr size_t InitialCapacity = 10000;

const char* NetworkName() {
    switch (Application::Reachability()) {
        case NetworkReachability::LocalArea: return "WIFI";
        case NetworkReachability::CarrierData: return "MOBILE";
        default: return "NotReachable";
    }
}

// Keeps the value's own kind in the JSON, so a number is not sent as a text. Both integer widths
// go out as 64-bit.
Json PropertyValue(const std::string& name, const Value& value) {
    if (value.Is<std::string>()) return value.As<std::string>();
    if (value.Is<bool>()) return value.As<bool>();
    if (value.Is<int32_t>() || value.Is<int64_t>()) return value.As<int64_t>();
    if (value.Is<double>()) return value.As<double>();
    // By way of its text, or 0.1f would be sent as 0.10000000149011612.
    if (value.Is<float>()) return ParseNumber<double>(fmt::to_string(value.As<float>())).value();
    throw ArgumentError(fmt::format("The analytics property \"{}\" must be a text, a number or a boolean", name));
}

// The standard properties are already in the object, so their names are taken too: a caller's
// "network" throws, as does a name given twice.
void AddProperty(Json& properties, const Value& name, const Value& value) {
    const std::string* text = name.Find<std::string>();
    if (!text) throw ArgumentError("The name of an analytics property must be a text");
    if (properties.contains(*text)) throw ArgumentError(fmt::format("The analytics property \"{}\" is taken", *text));
    properties[*text] = PropertyValue(*text, value);
}

}  // namespace

// Runs at the first use of `Instance`, so the settings must be loaded by then.
BI::BI()
    : _sendUrl(Settings::Text("hosts.analytics") + "/api/bilog5/ga"),
      _deviceModel(Application::DeviceModel()),
      _operatingSystem(Application::OperatingSystem()),
      _firstRun(UtilityDevice::IsFirstRunApp()) {
    // Room for this many names without rehashing; the set can still grow beyond it.
    _hasSentEventIds.reserve(InitialCapacity);
}

BI& BI::Instance() {
    // Never deleted, so reports made during shutdown still find a live object.
    static auto& instance = *new BI;
    return instance;
}

// An `ArgumentError` from `Properties` leaves here before the post, so a bad pair costs the whole
// event. Before consent the arguments are not looked at, and a bad pair goes unnoticed.
void BI::ReportBi(const std::string& eventName, const Values& args) {
    if (!RoleData::privacyChecked) return GameLogger::LogWarning("Privacy not agree and ignore report : " + eventName);
    // Must stay below the consent check, so that no device id is asked for before the user agrees,
    // and above the record, which reads the ids.
    FetchMissingIds();
    const Json record = {
        {"project_id", Global::sdkGameID},
        {"client_id", Global::clientId},
        {"event_time", UtilityTime::GetTimeStampMs()},
        {"event", "EVTC_" + eventName},
        {"type", "track"},
        {"device_id", _qarvoDeviceId},
        {"user_id", std::to_string(RoleData::userId)},
        {"lib", Json::object()},
        {"properties", Properties(args)},
    };
    HttpManager::Inst()->HttpPost(_sendUrl, WriteJson(record), TimeoutSeconds, SendCallback);
}

void BI::ReportJustOnce(const std::string& eventName, const std::vector<std::string>& args) {
    if (_hasSentEventIds.contains(eventName)) return;
    ReportBi(eventName, Values(args.begin(), args.end()));
    // Entered only after `ReportBi` has returned. If that throws, the name stays free and a later
    // call can try again.
    _hasSentEventIds.insert(eventName);
}

// A null answer is stored as an empty text, which counts as missing, so the next report asks
// again. An id that has once been filled in is not replaced.
void BI::FetchMissingIds() {
    SDKInterface& sdk = Framework4Orvex::Instance()->sdkInterface();
    if (_clientDeviceId.empty() && sdk.deviceInfo()) _clientDeviceId = sdk.deviceInfo()->uuid;
    if (_yidunDeviceId.empty()) _yidunDeviceId = sdk.GetFingerPointId().value_or("");
    if (_qarvoDeviceId.empty()) _qarvoDeviceId = sdk.GetOriginalDeviceId().value_or("");
}

Json BI::Properties(const Values& args) const {
    Json properties = {
        {"phone_number", ""},
        {"phone_model", _deviceModel},
        {"phone_maker", _deviceModel},
        {"network", NetworkName()},
        {"os_name", _operatingSystem},
        {"os_version", _operatingSystem},
        {"proj_first_run", _firstRun},
        {"sdk_yidun_device_id", _yidunDeviceId},
        {"proj_client_device_id", _clientDeviceId},
    };
    if (args.size() % 2 != 0) return properties;
    // Steps over pairs: with "level", 5, "mode", "fast", `i` is 0 and then 2. The check for an odd
    // count keeps `args[i + 1]` in range.
    for (size_t i = 0; i < args.size(); i += 2) {
        AddProperty(properties, args[i], args[i + 1]);
    }
    return properties;
}
