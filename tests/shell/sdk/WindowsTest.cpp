/*
 * Drives the Windows SDK wrapper against a native library that records the calls made to it, and
 * checks both directions: which native calls a wrapper method causes, and how JSON messages coming
 * back change the stored login, the events and the log. A fixture case ends through Finish, which
 * shuts the SDK down and steps the event bus before the recorded calls are read, so events are
 * checked after it. Two cases run without the fixture: one sets a reader against a writer of the
 * login, the other checks the errors of failed lookups.
 */
#include "engine/base/Preferences.h"
#include "engine/native/NativeLibrary.h"
#include "engine/scene/Screen.h"
#include "shell/sdk/EventLog.h"
#include "shell/sdk/WinSdkHelper.h"
#include "shell/sdk/WindowSdkInfo.h"
#include "shell/sdk/WindowsInterface.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace testing;

namespace {

class WindowsBridge : public Test {
protected:
    // Runs even when an assertion ends a case early. After Finish it is a second unInitSDK, so
    // that call has to bear being repeated.
    ~WindowsBridge() override { WindowsInterface::unInitSDK(); }

    /// Lets the library finish and the bus catch up; answers with the calls that the library saw.
    std::string Finish() {
        WindowsInterface::unInitSDK();
        EventCenter::inst().Update();
        EventCenter::inst().Update();
        return NativeLibrary("QvFish").Find<const char*()>("RecordedCalls")();
    }

    Support::LogCapture log;
    EventLog events{"sdkLogin", "sdkGetToken", "other"};
    WindowsInterface sdk;
    WindowSdkInfo& info = WindowSdkInfo::instance();
};

TEST_F(WindowsBridge, StoresTheLoginAndRefusesItsToken) {
    // The odd width makes rounding matter: 1921 has no whole half, yet showLogon must get whole
    // numbers, 694 and 330.
    Screen::SetSize({1921, 1080});
    sdk.loginByType("360");
    ASSERT_TRUE(Support::StepUntil([&] { return info.userToken() == "second"; }));

    EXPECT_EQ(Finish(), "InitSDK(null);showLogon(694,330,0,0);GettokenAsync();");
    EXPECT_THAT((std::array{info.loginType(), info.loginName(), info.userName(), info.userId(), info.authYId()}),
                ElementsAre("t", "l", "渔夫", "42", "y"));
    // Exactly one event: the token that arrives later posts neither an sdkGetToken nor another
    // sdkLogin, though both names are listened for.
    EXPECT_THAT(events.Take(), ElementsAre(StartsWith(R"(sdkLogin {"cmd":"sdkLogin","oprVal":true,)")));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Game360登录方式已经移除")));
    EXPECT_FALSE(Preferences::HasKey("lastLoginType"));
}

TEST(WinSdkHelper, StoresEachLoginWholeForAReaderOnAnotherThread) {
    WindowSdkInfo& info = WindowSdkInfo::instance();
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            const std::string n = std::to_string(i);
            // All six fields carry the same number, so a reader that sees parts of two logins
            // finds unequal fields, such as 7 beside 8.
            const Json fields = {{"Type", n},   {"LoginName", n}, {"UserName", n},
                                 {"UserID", n}, {"AuthYid", n},   {"UserToken", n}};
            WinSdkHelper::instance().parseCmd(
                {{"cmd", WindowsCmd::SDK_LOGIN}, {WindowsCmd::OPR_VAL, true}, {WindowsCmd::OPR_INFO, fields.dump()}});
        }
        done = true;
    });
    int torn = 0;
    while (!done) {
        const auto [type, name, user, id, auth, token] = info.Read();
        torn += !(type == name && name == user && user == id && id == auth && auth == token);
    }
    writer.join();
    EXPECT_EQ(torn, 0);
}

TEST_F(WindowsBridge, PostsAFailedLoginAndStillAsksForTheToken) {
    sdk.CallNativeCommand(R"({"cmd": "sdkLogin", "oprVal": false})");
    EXPECT_THAT(Finish(), EndsWith("GettokenAsync();"));
    // The event holds the message written anew, without the spaces that the input has after its
    // colons and comma.
    EXPECT_THAT(events.Take(), ElementsAre(R"(sdkLogin {"cmd":"sdkLogin","oprVal":false})"));
    EXPECT_EQ(info.userId(), "");
}

TEST_F(WindowsBridge, DropsBadMessagesAndDeliversTheNext) {
    // The first four are refused with one logged error each; in the fourth, oprInfo is valid JSON
    // but a number. The fifth has a command without special handling and still goes out as an
    // event.
    for (const char* message : {"not JSON", "[]", R"({"cmd": "sdkLogin"})",
                                R"({"cmd": "sdkLogin", "oprVal": true, "oprInfo": "7"})", R"({"cmd": "other"})"}) {
        sdk.CallNativeCommand(message);
    }
    EXPECT_THAT(Finish(), Not(HasSubstr("GettokenAsync")));
    EXPECT_THAT(log.Errors(), SizeIs(4));
    EXPECT_THAT(events.Take(), ElementsAre(R"(other {"cmd":"other"})"));
}

TEST_F(WindowsBridge, BindsTheOtherEntryPointsAndKeepsTheOtherLogins) {
    WindowsInterface::GamePayEx("a", "b", "c", "d");
    WindowsInterface::openProtocol();
    WindowsInterface::openPrivacy();
    EXPECT_EQ(WindowsInterface::GetDistance(1, 2, 4, 6), 5);
    sdk.loginByType("phone");

    // The phone login adds nothing after openPrivacy, unlike the "360" one, and it is remembered
    // in the preferences.
    EXPECT_EQ(Finish(), "InitSDK(null);GamePayEx(a,b,c,d);openProtocol();openPrivacy();");
    EXPECT_EQ(Preferences::GetString("lastLoginType"), "phone");
    EXPECT_EQ(sdk.deviceInfo()->phoneType, "4");
    EXPECT_THAT(std::getenv("PATH"), EndsWith("\\Plugins"));
}

TEST(NativeLibrary, NamesWhatIsMissing) {
    EXPECT_THAT([] { NativeLibrary("Absent"); }, ThrowsMessage<NativeLibraryError>(HasSubstr("\"Absent\"")));
    EXPECT_THAT([] { NativeLibrary("QvFish").Find<void()>("Swim"); },
                ThrowsMessage<NativeLibraryError>(AllOf(HasSubstr("\"QvFish\""), HasSubstr("\"Swim\""))));
}

}  // namespace
