/*
 * Decides whether the user has to see the privacy panel before the boot road goes on. On entry a
 * routine fetches the agreement document, takes the page addresses from it, and compares its
 * version with the one stored in the preferences. The outcome leaves as one of three messages: two
 * have the panel shown, and the third counts as the user's agreement.
 */
#include "shell/boot/FsmCheckPrivacy.h"

#include "engine/base/Preferences.h"
#include "engine/base/Settings.h"
#include "engine/kit/RequestQueue.h"
#include "shell/boot/BootEvents.h"
#include "shell/boot/PrivacyView.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"
#include "shell/core/UtilityTime.h"
#include "shell/sdk/SdkMessage.h"

using namespace Engine;

namespace {

constexpr int TimeoutSeconds = 5;

/// These stores have agreements of their own.
constexpr std::array ChannelSdks{"mi", "nearme_oppo", "ruvuze5", "vivo", "bdgame", "honor"};

std::string OnDownloadHost(const char* path) {
    return Settings::Text("hosts.download") + path;
}

std::string TextOf(const Json& document, const char* member) {
    return SdkJson::Text(document, member).value_or("");
}

// Runs before the outcome is sent, so that the addresses are in `Global` when a listener shows the
// panel. For a channel SDK the document's own addresses are ignored; for the others a missing
// member gives an empty address.
void TakePageAddresses(const Json& document) {
    const bool isChannel = std::ranges::count(ChannelSdks, Global::realNameSdk) > 0;
    Global::ProtocolUrl = isChannel ? OnDownloadHost("/agreement/channel/user.html") : TextOf(document, "service_url");
    Global::PrivacyUrl = isChannel ? OnDownloadHost("/agreement/channel/privacy.html") : TextOf(document, "policy_url");
    Global::ChildPrivacyUrl =
        isChannel ? OnDownloadHost("/agreement/channel/privacyChild.html") : TextOf(document, "child_policy_url");
}

}  // namespace

void FsmCheckPrivacy::OnEnter() {
    ShowStep();
    StartRoutine(CheckPrivacy());
}

Routine FsmCheckPrivacy::CheckPrivacy() {
    const std::string documentUrl = OnDownloadHost("/agreement/qv/byVersion.json");
    // The stamp changes the address over time, so that a cache keyed by the whole address does not
    // keep giving an old document.
    const std::string url = documentUrl + "?t=" + UtilityTime::GetMinuteStamp();
    const HttpResponse response = co_await RequestQueue::Get(url, TimeoutSeconds);

    // A network's login page arrives as a success too.
    const auto document = response.Succeeded() ? TryParseJson(response.Body) : std::nullopt;
    // Valid JSON of another kind, such as an array, is refused as well, since members are read by
    // name below.
    if (!document || !document->is_object()) {
        GameLogger::LogWarningFormat(
            "The agreement document {0} could not be read ({1}), so the privacy panel shows "
            "with no version and the built-in page addresses",
            documentUrl, response.Succeeded() ? "it is no JSON object" : response.Error);
        co_return PrivacyEventDefine::ShowNormalPrivacy::SendEvent("");
    }

    TakePageAddresses(*document);
    const std::string version = TextOf(*document, "version");
    const std::string agreed = Preferences::GetString(Fish::PrivacyView::PRIVACY_VERSION);
    // Tested first, because an empty stored version would otherwise differ from the current one
    // and count as an update.
    if (agreed.empty()) {
        PrivacyEventDefine::ShowNormalPrivacy::SendEvent(version);
    } else if (agreed != version) {
        PrivacyEventDefine::ShowUpdatePrivacy::SendEvent(version);
    } else {
        // `BootManager` changes the state inside this call, and leaving this state stops this very
        // routine, so no work may follow it.
        PrivacyEventDefine::UserAgreePrivacy::SendEvent();
    }
}
