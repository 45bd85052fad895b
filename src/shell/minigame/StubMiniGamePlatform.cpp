/*
 * Supplies the stub host's fixed client id, starts both packages in web mode and logs page
 * requests instead of opening them.
 */
#include "shell/minigame/StubMiniGamePlatform.h"

#include "engine/base/Log.h"

using namespace Engine;

namespace MiniGame::Platform::Stub {

std::string StubMiniGamePlatform::ClientId() const {
    return "Android_8.16_qvGuest,qvAccount,yidunloginV2.alipay,yinlian,jingdong.0-hall20999.official.brelkakpl";
}

Task<OperationResult> StubMiniGamePlatform::InitializeFishPackage(ResourcePackage& resourcePackage) {
    return resourcePackage.InitializeAsync({.Mode = PlayMode::Web});
}

Task<OperationResult> StubMiniGamePlatform::InitializeRawPackage(ResourcePackage& resourcePackage) {
    return resourcePackage.InitializeAsync({.Mode = PlayMode::Web});
}

// Cuts at the first question mark. Without one, `find` gives `npos`, and `substr` then keeps the
// whole text.
void StubMiniGamePlatform::OpenURL(const std::string& url) {
    // The query of an account page holds the login's token.
    Log::Info("openurl " + url.substr(0, url.find('?')));
}

}  // namespace MiniGame::Platform::Stub
