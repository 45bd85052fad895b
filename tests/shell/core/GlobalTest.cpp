#include "shell/core/Global.h"

#include <gmock/gmock.h>

#include "engine/base/Settings.h"
#include "shell/core/GameLogger.h"
#include "support/LogCapture.h"

using namespace Engine;
using namespace testing;

TEST(Global, TakesItsRootsFromTheHostsOfTheSettings) {
    Settings::Overlay({{"hosts",
                        {{"app", "https://app.test"},
                         {"cdn", "https://cdn.test"},
                         {"download", "https://dl.test"},
                         {"sdk", "https://sdk.test"}}}});
    EXPECT_EQ(Global::webUrl, "https://app.test/kpl/web/");
    EXPECT_EQ(Global::cdnUrl1, "https://cdn.test/kpl/release/");
    EXPECT_EQ(Global::cdnUrl2, "https://app.test/kpl/release/");
    EXPECT_EQ(Global::PrivacyUrl, "https://dl.test/agreement/qv/newPrivacy.html");
    EXPECT_EQ(Global::sdkUrl, "https://sdk.test/");
    EXPECT_EQ(Global::srvUrl, "https://sdk.test/");
}

TEST(Global, WritesBothServerRootsAndNothingElse) {
    const std::string web = Global::webUrl, cdn = Global::cdnUrl1, privacy = Global::PrivacyUrl;
    Global::SetServerUrl("https://other.test/");
    EXPECT_EQ(Global::sdkUrl, "https://other.test/");
    EXPECT_EQ(Global::srvUrl, "https://other.test/");
    EXPECT_THAT((std::vector{Global::webUrl, Global::cdnUrl1, Global::PrivacyUrl}), ElementsAre(web, cdn, privacy));
}

TEST(GameLogger, WritesEachLineAsItIsAtItsLevel) {
    const Support::LogCapture log;
    GameLogger::Info("x");
    GameLogger::Log("x");
    GameLogger::LogWarningFormat("{1} of {0}", 3, true);
    GameLogger::LogErrorFormat("{0}", "e");
    EXPECT_THAT(log.Lines(LogLevel::Info), ElementsAre("x", "x"));
    EXPECT_THAT(log.Warnings(), ElementsAre("True of 3"));
    EXPECT_THAT(log.Errors(), ElementsAre("e"));
}
