/*
 * Builds the state machine of the boot road, starts it, and turns the user's answers into jumps
 * between its states. `Create` has to come before `Run`, which enters the first node by its name.
 * From then on an answer reaches `OnHandleEventMessage` through the message bus, and its type
 * alone picks the next state.
 */
#include "shell/boot/BootManager.h"

#include "shell/boot/BootEvents.h"
#include "shell/boot/FsmCheckPrivacy.h"
#include "shell/boot/FsmCreatePackage.h"
#include "shell/boot/FsmStartGame.h"
#include "shell/boot/QueryStates.h"
#include "shell/boot/UpdateStates.h"
#include "shell/core/BIEvents.h"
#include "shell/core/RoleData.h"
#include "shell/sdk/BI.h"
#include "shell/sdk/Framework4Orvex.h"

using namespace Engine;
using Resource = ResourceEventDefine;

BootManager& BootManager::Instance() {
    // Allocated and not deleted, so no destructor runs while the program's other statics are torn
    // down.
    static auto& instance = *new BootManager;
    return instance;
}

void BootManager::Create(Ref<Component> behaviour, Engine::PlayMode playMode) {
    // `BootState::OnCreate` copies `Behaviour` from the machine's owner, so it is set before the
    // first node is added.
    Behaviour = behaviour;
    _playMode = playMode;

    _machine.AddNode<FsmCheckPrivacy>();
    _machine.AddNode<FsmQuerySDKInfo>();
    _machine.AddNode<FsmQueryAppInfo>();
    _machine.AddNode<FsmCreatePackage>();
    _machine.AddNode<FsmUpdateManifest>();
    _machine.AddNode<FsmCreateDownloader>();
    _machine.AddNode<FsmDownloadWebFiles>();
    _machine.AddNode<FsmResourceDone>();
    _machine.AddNode<FsmClearUnusedFiles>();
    _machine.AddNode<FsmStartGame>();

    _eventGroup
        .AddListener<Resource::UserTryInitialize, Resource::UserBeginDownloadWebFiles, Resource::UserTryUpdateManifest,
                     Resource::UserTryDownloadWebFiles, PrivacyEventDefine::UserAgreePrivacy>(
            {this, &BootManager::OnHandleEventMessage});
}

void BootManager::Run() {
    if (_isRun) return;
    _isRun = true;
    _machine.Run("FsmCheckPrivacy");
}

void BootManager::OnHandleEventMessage(const IEventMessage& message) {
    const std::type_info& kind = typeid(message);
    if (kind == typeid(Resource::UserTryInitialize)) {
        _machine.ChangeState<FsmCreatePackage>();
    } else if (kind == typeid(Resource::UserBeginDownloadWebFiles)) {
        _machine.ChangeState<FsmDownloadWebFiles>();
    } else if (kind == typeid(Resource::UserTryUpdateManifest)) {
        _machine.ChangeState<FsmUpdateManifest>();
    } else if (kind == typeid(Resource::UserTryDownloadWebFiles)) {
        _machine.ChangeState<FsmCreateDownloader>();
    } else if (kind == typeid(PrivacyEventDefine::UserAgreePrivacy)) {
        // `FsmCheckPrivacy` sends this message too when the stored version is the current one, so
        // these steps also run without a click. The SDK hears of the agreement before
        // `FsmQuerySDKInfo` is entered.
        RoleData::privacyChecked = true;
        Framework4Orvex::Instance()->sdkInterface().AgreePrivacy();
        BI::Instance().ReportBi(BIEvents::ENTER_BOOT_SCENE);
        _machine.ChangeState<FsmQuerySDKInfo>();
    } else {
        throw NotImplementedError(Demangle(kind.name()));
    }
}
