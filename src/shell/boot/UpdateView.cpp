/*
 * Announces a newer app when FoundNewApp arrives, and keeps trying to load the cover picture while
 * the panel is up. The event decides whether the panel can be closed and supplies the address for
 * the jump button. Jumping opens that address and lets the panel come back, whereas closing ends
 * the routines and sends UserTryInitialize so that the boot goes on.
 */
#include "shell/boot/UpdateView.h"

#include "engine/kit/RequestQueue.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Controls.h"
#include "shell/boot/BootEvents.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"
#include "shell/core/SceneExtensions.h"
#include "shell/core/UtilityDevice.h"
#include "shell/core/UtilityTime.h"

using namespace Engine;

namespace Fish {
namespace {

constexpr double DelaySeconds = 0.5;
constexpr int CoverTimeoutSeconds = 5;

}  // namespace

void UpdateView::Awake() {
    const auto find = [this](const char* name) {
        return Ref(TransformExtension::BFSearch(GetTransform(), name)->Owner());
    };
    _panel = find("panel");
    _mask = find("mask");
    _closeObj = find("close_btn");
    _showImg = find("show_img")->GetComponent<Image>();
    find("jump_btn")->GetComponent<Button>()->OnClick.Add({this, &UpdateView::OnClickJumpBtn});
    _closeObj->GetComponent<Button>()->OnClick.Add({this, &UpdateView::OnClickCloseBtn});
    _eventGroup.AddListener<ResourceEventDefine::FoundNewApp>({this, &UpdateView::OnHandleEvent});
}

void UpdateView::OnHandleEvent(const IEventMessage& msg) {
    const auto* newApp = dynamic_cast<const ResourceEventDefine::FoundNewApp*>(&msg);
    if (!newApp) return;
    GameLogger::InfoFormat("发现了新的APP：{0} URL：{1}", newApp->ForceInstall, newApp->InstallURL);
    // A forced update hides the close button, which leaves the jump button as the only choice.
    _closeObj->SetActive(!newApp->ForceInstall);
    _installURL = newApp->InstallURL;
    StartRoutine(ShowPanelView());
}

Routine UpdateView::ShowPanelView() {
    // Repeats without a limit until a cover loads. The pause at the top also spaces the retries,
    // so a request that times out is followed by the next one about 5.5 seconds after it began.
    while (true) {
        co_await Seconds(DelaySeconds);
        // Shown before the cover is requested, so a slow or missing picture does not hold back the
        // buttons.
        SetShown(true);
        // The stamp changes the address over time, so a picture cached under an older one is not
        // reused.
        const std::string url = Global::webUrl + "update_cover/cover.png?t=" + UtilityTime::GetMinuteStamp();
        const HttpResponse cover = co_await RequestQueue::Get(url, CoverTimeoutSeconds);
        if (cover.Succeeded() && ShowCover(cover.Body)) co_return;
    }
}

// Bytes that are no valid PNG answer false, which the caller treats like a failed request and
// tries again.
bool UpdateView::ShowCover(std::string_view png) try {
    _showImg->SetSprite(std::make_shared<Sprite>(Texture2D::FromPng(AsBytes(png))));
    _showImg->SetNativeSize();
    return true;
} catch (const FormatError&) {
    return false;
}

void UpdateView::SetShown(bool isShown) {
    _panel->SetActive(isShown);
    _mask->SetActive(isShown);
}

void UpdateView::OnClickJumpBtn() {
    // The routine pauses for half a second before it shows anything, so the hiding below comes
    // first and the panel then returns. A user who comes back from the store finds it again.
    StartRoutine(ShowPanelView());
    UtilityDevice::OpenURL(_installURL);
    SetShown(false);
}

void UpdateView::OnClickCloseBtn() {
    StopAllRoutines();  // One that still waits for the cover would bring the panel back.
    ResourceEventDefine::UserTryInitialize::SendEvent();
    SetShown(false);
}

}  // namespace Fish

ENGINE_REFLECT(Fish::UpdateView) {
    type.Base<Component>();
}
