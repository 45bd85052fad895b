/*
 * Shows the boot road to the user and sends the answers that move it on. Messages from the bus
 * arrive in `OnHandleEvent`, which sets the tip line, the progress display or a warning box. A
 * click in a box sends a message back to the bus, where `BootManager` changes the state. The
 * handlers use the controls that `Awake` looks up, so `Awake` must have run before the first
 * message arrives.
 */
#include "shell/boot/BootWindow.h"

#include "engine/reflect/Reflect.h"
#include "shell/boot/BootMessageBox.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"
#include "shell/core/SceneExtensions.h"
#include "shell/core/UtilityMath.h"

using namespace Engine;
using Resource = ResourceEventDefine;

namespace {

// Gives the key of a state's line in the boot language table. `FsmQuerySDKInfo` and
// `FsmResourceDone` have no entry, so a `StepsChange` with either name throws; a new state that
// announces itself to the window needs an entry here.
std::string TextKeyOf(const std::string& stateName) {
    static const std::map<std::string, std::string> keys = {
        {"FsmCheckPrivacy", "CheckPrivacy"},         {"FsmQueryAppInfo", "QueryAppInfo"},
        {"FsmCreatePackage", "ResourceInit"},        {"FsmUpdateManifest", "UpdateManifest"},
        {"FsmCreateDownloader", "CreateDownloader"}, {"FsmDownloadWebFiles", "DownloadWebFiles"},
        {"FsmClearUnusedFiles", "ClearUnusedFiles"}, {"FsmStartGame", "StartGame"},
    };
    const auto key = keys.find(stateName);
    if (key == keys.end()) throw NotImplementedError(stateName);
    return key->second;
}

template <class Message>
const Message* As(const IEventMessage& msg) {
    // The pointer form of the cast gives null for another type instead of throwing, which lets
    // `OnHandleEvent` try one type after the other.
    return dynamic_cast<const Message*>(&msg);
}

}  // namespace

void BootWindow::Awake() {
    Transform& root = GetTransform();
    _loadingView = TransformExtension::BFSearch(root, "loading_view")->Owner();
    _tips = root.Find("banner/tips")->GetComponent<Text>();
    _progress = root.Find("loading_view/progress")->GetComponent<Text>();
    _slider = root.Find("loading_view/slider")->GetComponent<Slider>();

    _tips->SetText("");
    _progress->SetText("");
    _loadingView->SetActive(true);
    if (Global::realNameSdk == "ruvuze5") {
        root.Find("banner/fish_isbn/fish_isbn_qarvu")->Owner().SetActive(false);
        root.Find("banner/fish_isbn/fish_isbn_hw")->Owner().SetActive(true);
    }
}

void BootWindow::Initialize() {
    _language.LoadLang();
    _eventGroup.AddListener<Resource::StepsChange, Resource::InitializeFailed, Resource::VersionUpdateFailed,
                            Resource::ManifestUpdateFailed, Resource::FoundUpdateFiles, Resource::DownloadProgress,
                            Resource::WebFileDownloadFailed, Resource::ClearCacheProgress, Resource::LowStorageSpace>(
        {this, &BootWindow::OnHandleEvent});
}

void BootWindow::OnHandleEvent(const IEventMessage& msg) {
    if (const auto* change = As<Resource::StepsChange>(msg)) {
        ShowStep(change->CurrentNode);
    } else if (As<Resource::InitializeFailed>(msg)) {
        ShowWarning("ResourceInitFailed", &Resource::UserTryInitialize::SendEvent);
    } else if (As<Resource::VersionUpdateFailed>(msg)) {
        GameLogger::LogWarning("请求游戏资源版本失败，请检查网络状态");
        // A failed version request and a failed manifest request share one text and one way back,
        // since both are repeated by entering `FsmUpdateManifest` again.
        ShowWarning("ManifestUpdateFailed", &Resource::UserTryUpdateManifest::SendEvent);
    } else if (As<Resource::ManifestUpdateFailed>(msg)) {
        GameLogger::LogWarning("请求游戏资源清单失败，请检查网络状态");
        ShowWarning("ManifestUpdateFailed", &Resource::UserTryUpdateManifest::SendEvent);
    } else if (As<Resource::FoundUpdateFiles>(msg)) {
        // The window does not ask the user: it answers at once, and the counts in the message go
        // unused. The answer is handled inside this call, so the machine has moved to the download
        // before the sender's `SendEvent` returns.
        Resource::UserBeginDownloadWebFiles::SendEvent();
    } else if (const auto* progress = As<Resource::DownloadProgress>(msg)) {
        ShowProgress(*progress);
    } else if (const auto* failure = As<Resource::WebFileDownloadFailed>(msg)) {
        GameLogger::LogWarning("文件下载失败 : " + failure->FileName);
        // The message comes once per file, so three failed files put up three boxes, each with its
        // own retry.
        ShowWarning("WebFileDownloadFailed", &Resource::UserTryDownloadWebFiles::SendEvent);
    } else if (const auto* clearing = As<Resource::ClearCacheProgress>(msg)) {
        _tips->SetText(_language.GetLang("StartGame") + Format(" ({0}%)", clearing->Progress));
    } else if (As<Resource::LowStorageSpace>(msg)) {
        // The button sends nothing to the boot road. It calls this handler again, which puts up a
        // fresh box as the clicked one goes, so the warning stays on screen.
        ShowWarning("LowStorageSpace", {this, [this] { OnHandleEvent(Resource::LowStorageSpace()); }});
    } else {
        throw NotImplementedError(Demangle(typeid(msg).name()));
    }
}

void BootWindow::ShowStep(const std::string& stateName) {
    GameLogger::Info("Boot state change：" + stateName);
    if (stateName == "FsmDownloadWebFiles") _loadingView->SetActive(true);
    // Counted before the text is set, so boxes that are still open turn stale from here on.
    if (stateName == "FsmStartGame") ++_arrivals;
    _tips->SetText(_language.GetLang(TextKeyOf(stateName)));
}

void BootWindow::ShowProgress(const Resource::DownloadProgress& progress) {
    const int64_t current = progress.CurrentDownloadSizeBytes, total = progress.TotalDownloadSizeBytes;
    // The total can be zero, and the check keeps that from being a division by zero. The cast
    // comes before the division: 512 of 2048 bytes gives 0.25, where whole numbers would give 0.
    _slider->SetValue(total > 0 ? static_cast<float>(current) / total : 0);
    _tips->SetText(_language.GetLang("DownloadProgress", UtilityMath::ConvertMB(total)));
    // This line shows plain bytes, while the tip above gets the total through `ConvertMB`.
    _progress->SetText(Format("{0}/{1}", current, total));
}

void BootWindow::ShowWarning(const std::string& textKey, Delegate<void()> onClickTry) {
    // A box can outlast its failure, when another box's try succeeds. It must not start the game a second time.
    const auto tryUnlessStale = [this, onClickTry, arrivals = _arrivals] {
        // The count was copied when the box was made. A box from before the first arrival holds 0;
        // once `FsmStartGame` has been shown the member is 1, and a click merely removes the box.
        if (arrivals == _arrivals) onClickTry();
    };
    BootMessageBox::ShowMessageBox("Warning", _language.GetLang(textKey), GetTransform(), tryUnlessStale);
}

ENGINE_REFLECT(BootWindow) {
    type.Base<Component>();
}
