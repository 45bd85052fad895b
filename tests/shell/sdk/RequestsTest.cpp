/*
 * Checks the requests that the SDK classes and the analytics send, using local HTTP servers in
 * place of the real ones. The login server verifies the signature of a request before it answers,
 * records the parameters, and replies with whatever body the test has set for that path. Handlers
 * run outside the test's thread, so what they share with it is guarded by a mutex, and the tests
 * step frames until an event or a record arrives. Other tests cover signed links, the masking of
 * secrets and the rules for analytics arguments.
 */
#include "app/SubstituteSdk.h"
#include "engine/base/Application.h"
#include "engine/base/Preferences.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "shell/core/Global.h"
#include "shell/core/RoleData.h"
#include "shell/core/UtilityEncode.h"
#include "shell/core/UtilityTime.h"
#include "shell/sdk/BI.h"
#include "shell/sdk/EventLog.h"
#include "shell/sdk/PlaceholderInterfaces.h"
#include "shell/sdk/SecretMask.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"
#include "support/TestServer.h"

using namespace Engine;
using namespace testing;

namespace {

using Params = std::map<std::string, std::string>;

/// The parameters of a query, less its signature; nothing when that is wrong.
std::optional<Params> Verify(const std::string& url, const char* signatureName) {
    Params params;
    // Without a question mark `find` gives `npos`, and adding 1 wraps it to 0, so a bare query is
    // read from its start.
    for (const std::string_view pair : Split(std::string_view(url).substr(url.find('?') + 1), '&')) {
        const auto sides = Split(pair, '=');
        // The last argument turns a plus sign into a space. A real plus therefore has to arrive as
        // `%2B`, which the token "hush+1" puts to the test.
        params[std::string(sides.at(0))] = httplib::detail::decode_url(std::string(sides.at(1)), true);
    }
    // A missing signature reads as empty here and fails the comparison below. It must be erased
    // before the text is rebuilt, since it does not sign itself.
    const std::string signature = params[signatureName];
    params.erase(signatureName);
    std::string raw;
    // The map goes through its keys in order, so the signed text does not depend on the order in
    // the address: `b=2&a=1` is rebuilt as `&a=1&b=2`, and dropping the first character gives
    // `a=1&b=2`. The values are signed in their decoded form.
    for (const auto& [key, value] : params) {
        raw += "&" + key + "=" + value;
    }
    if (signature != UtilityEncode::GetMd5(UtilityEncode::DesNicaiAndBase64(raw.substr(1)))) return std::nullopt;
    return params;
}

class SdkServer : public Test {
protected:
    static constexpr const char* Guest = "user/ios/creategt";
    static constexpr const char* Token = "user/ios/lbtoken";
    static constexpr const char* Charge = "pay/charge";
    static constexpr const char* Order = "sk/ios/order";

    SdkServer() {
        _server.Get("/open/v4/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(_mutex);
            const std::optional<Params> params = Verify(request.target, "code");
            // The group in the pattern is the path after `/open/v4/`, the same text that the
            // constants above hold. A path without an answer gets an empty entry, which leads to
            // status 500.
            const std::optional<std::string> body = _bodies[request.matches[1]];
            if (params) _requests[request.matches[1]].push_back(*params);
            // A wrong signature gives 403 and is not recorded, so it also shows up as a missing
            // request. A request that is signed well is recorded even when the server then fails
            // with 500.
            response.status = !params ? 403 : body ? 200 : 500;
            response.set_content(body.value_or(""), "application/json");
        });
        _server.Start();
        Global::SetServerUrl(_server.Url("/"));
        // The comma and the space have to survive the encoding of the address, and the user id
        // below exceeds 32 bits, so a narrower type on the way would change it.
        Global::clientId = "a,b c";
        RoleData::userId = 5'000'000'001;
        Support::Spawn<HttpManager>();
    }

    /// Without a body, the server fails.
    void Answer(const char* path, std::optional<std::string> body) {
        const std::scoped_lock lock(_mutex);
        _bodies[path] = std::move(body);
    }

    std::vector<Params> Requests(const char* path) {
        const std::scoped_lock lock(_mutex);
        return _requests[path];
    }

    std::vector<std::string> Outcome() {
        // An expectation that fails does not leave the function, so after a timeout the caller
        // compares an empty list.
        EXPECT_TRUE(Support::StepUntil([&] { return !_events.IsEmpty(); }));
        return _events.Take();
    }

    static Params WithCommon(Params params) {
        // `insert` keeps the entries that are already there, so a test may give its own value for
        // a common parameter. `BIParams` is compared as text, which makes its spaces and the order
        // of its members count.
        params.insert({{"appId", "95687"},
                       {"clientId", "a,b c"},
                       {"original_deviceid", ""},
                       {"adTraceNamespace", ""},
                       {"adTraceAid", ""},
                       {"sdk_yidun_device_id", ""},
                       {"BIParams", R"({"imei1": "", "imei2": "", "google_id": "", "oaid": "", )"
                                    R"("original_deviceid": "", "idfv": "", "idfa": ""})"}});
        return params;
    }

    Support::LogCapture log;
    MacInterface sdk;

private:
    EventLog _events{"login_success_ret", "login_failed_ret", "fisin_charge_success", "fisin_charge_failed"};
    std::mutex _mutex;
    std::map<std::string, std::optional<std::string>> _bodies;
    std::map<std::string, std::vector<Params>> _requests;
    // Declared last and so destroyed first, while the mutex and the maps that its handler uses
    // still exist.
    Support::TestServer _server;
};

// Replies from which no numeric `result.code` can be read, for example because they are not JSON,
// are an array, or have a number for `result` or a text for the code.
const std::string Unreadable[] = {"<html>", "", "[0]", "{}", R"({"result":0})", R"({"result":{"code":"x"}})"};

TEST_F(SdkServer, LogsAGuestInWithTheTokenThatItIsGiven) {
    // A guest login takes two requests: the first reply brings "hush+1", which is sent with the
    // second, and the event carries the result of the second with "hush2".
    Answer(Guest, R"({"result":{"code":0,"token":"hush+1"}})");
    Answer(Token, R"({"result":{"code":0,"token":"hush2","id":7}})");
    sdk.loginByType("qvGuest");
    // Read before any frame is stepped: the type is "qvGuest" as soon as the call returns, and
    // becomes "qvAccount" once the login has succeeded.
    EXPECT_EQ(Preferences::GetString("lastLoginType"), "qvGuest");
    EXPECT_THAT(Outcome(), ElementsAre(R"(login_success_ret {"code":0,"token":"hush2","id":7})"));

    const std::string uuid = Preferences::GetString("device_uuid");
    // One stored identifier fills three parameters, `uuid`, `uuid_v4` and `mac`. The second
    // request repeats all of these and adds the token.
    Params expected = WithCommon({{"idfa", ""}, {"uuid", uuid}, {"uuid_v4", uuid}, {"phoneType", "3"}, {"mac", uuid}});
    EXPECT_THAT(Requests(Guest), ElementsAre(expected));
    expected["token"] = "hush+1";
    EXPECT_THAT(Requests(Token), ElementsAre(expected));
    EXPECT_EQ(Preferences::GetString("lastLoginType"), "qvAccount");
    // The whole log is compared, so it also shows that the token is masked while the code and the
    // id stay readable.
    EXPECT_THAT(log.Lines(), ElementsAre(R"(loginByToken return {"result":{"code":0,"token":"***","id":7}} code=0)"));
}

TEST_F(SdkServer, FailsAGuestLoginThatBringsNoToken) {
    // No answer is set yet, so the server fails and the event has no argument. The replies in the
    // loop do arrive, and their text goes along with the event.
    sdk.loginByGuest();
    EXPECT_THAT(Outcome(), ElementsAre("login_failed_ret"));

    // A token does not help when the code is not 0, and code 0 does not help without a token.
    for (const std::string body : {R"({"result":{"code":5,"token":"t"}})", R"({"result":{"code":0}})", "<html>"}) {
        Answer(Guest, body);
        sdk.loginByGuest();
        EXPECT_THAT(Outcome(), ElementsAre("login_failed_ret '" + body + "'"));
    }
    // None of the failures may go on to the second request.
    EXPECT_THAT(Requests(Token), IsEmpty());
}

TEST_F(SdkServer, ForgetsTheLoginOnlyWhenTheTokenIsRefused) {
    sdk.loginByToken("t");
    EXPECT_THAT(Outcome(), ElementsAre("login_failed_ret 'HTTP status 500'"));
    // The code is logged as -1 when the reply gives none.
    EXPECT_EQ(log.Count("loginByToken return HTTP status 500 code=-1"), 1);
    EXPECT_TRUE(Preferences::HasKey("lastLoginType"));

    // A reply that cannot be understood says nothing about the token, so the stored login must
    // outlast it, as it does a failing server.
    for (const std::string& body : Unreadable) {
        Answer(Token, body);
        sdk.loginByToken("t");
        EXPECT_THAT(Outcome(), ElementsAre("login_failed_ret '" + body + "'"));
        EXPECT_TRUE(Preferences::HasKey("lastLoginType"));
    }

    Answer(Token, R"({"result":{"code":2}})");
    sdk.loginByToken("t");
    // Stored after the call and before frames are stepped, so it has to be the refusal in the
    // reply that removes it.
    Preferences::SetString("lastLoginToken", "t");
    EXPECT_THAT(Outcome(), ElementsAre(R"(login_failed_ret '{"result":{"code":2}}')"));
    EXPECT_FALSE(Preferences::HasKey("lastLoginType") || Preferences::HasKey("lastLoginToken"));
}

TEST_F(SdkServer, ChargesOrSaysWhyNot) {
    // Sets the answer, charges and waits for the one event that results, so each charge is
    // finished before the next begins.
    const auto charge = [&](std::optional<std::string> body) {
        Answer(Charge, std::move(body));
        sdk.doCharge("p1", "name", "6", "o1", 3);
        return Outcome();
    };
    EXPECT_THAT(charge(R"({"result":{"code":0}})"), ElementsAre(R"(fisin_charge_success {"result":{"code":0}})"));
    // The product name, the price and the order number given to the call are not among the
    // parameters; its last argument, 3, arrives as `fish_vip_level`.
    EXPECT_THAT(Requests(Charge), ElementsAre(WithCommon({{"userId", "5000000001"},
                                                          {"packageName", "com.qarvo.reel3d.official"},
                                                          {"prodId", "p1"},
                                                          {"prodCount", "1"},
                                                          {"fish_vip_level", "3"}})));
    EXPECT_THAT(charge(R"({"result":{"code":9,"info":"限额"}})"), ElementsAre("fisin_charge_failed '限额'"));

    // The server's own words are shown only if it gave some, as with "限额" above. A failing server,
    // a code without a text and an unreadable reply all end in this general request to try again.
    const auto asksToRetry = ElementsAre("fisin_charge_failed '充值失败，请稍后重试'");
    EXPECT_THAT(charge(std::nullopt), asksToRetry);
    EXPECT_THAT(charge(R"({"result":{"code":9}})"), asksToRetry);
    for (const std::string& body : Unreadable) {
        EXPECT_THAT(charge(body), asksToRetry) << body;
    }
}

TEST_F(SdkServer, OrdersForBothKindsOfPurchase) {
    sdk.payDiamond("p1", "60", "name", "6", "info", "o1", 0, 1);
    sdk.buyCoinDirect("p1", "name", "60", "6", "info", "o1", 0, 1);
    // No event tells that an order has arrived, so the test waits for the requests themselves.
    // Both calls must send the same parameters.
    ASSERT_TRUE(Support::StepUntil([&] { return Requests(Order).size() == 2; }));
    EXPECT_THAT(Requests(Order), Each(WithCommon({{"userId", "5000000001"},
                                                  {"packageName", "ios.qarvo.reel3d.qvfx"},
                                                  {"prodId", "p1"},
                                                  {"prodCount", "1"},
                                                  {"prodOrderId", "o1"}})));
}

TEST(SdkFacade, RefusesToLogInWithoutDeviceInfo) {
    IOSInterface sdk;
    Preferences::SetString("lastLoginToken", "kept");
    EXPECT_THAT([&] { sdk.loginByGuest(); }, ThrowsMessage<InvalidOperationError>(HasSubstr("deviceInfo")));
    EXPECT_THROW(sdk.loginByToken("t"), InvalidOperationError);
    // The refusal must come before anything is changed, or a failed attempt would cost the user
    // the stored login.
    EXPECT_EQ(Preferences::GetString("lastLoginToken"), "kept");
}

TEST(SdkFacade, AnswersFromTheBuiltInConfiguration) {
    SDKInterface sdk;
    EXPECT_EQ(sdk.GetCdnUrl(), "https://cdn.example.com/kpl/release/8.16n/android/");
    EXPECT_EQ(sdk.GetCdnManifestVerForTest(), std::nullopt);
    EXPECT_EQ(sdk.GetNeedPassAntiAddiction(), "false");
}

TEST(SdkFacade, OpensTheAccountPageWithSignedParameters) {
    // Static, so the function can use it without a capture and it still exists if the opener is
    // called after this test.
    static std::string opened;
    Application::SetUrlOpener([](const std::string& url) { opened = url; });
    // Unless the ampersand is encoded, it would split the value in two, and `Verify` would fail on
    // the part without an equals sign.
    Global::token = "a&b";
    SDKInterface().DeleteAccount();

    EXPECT_THAT(opened, StartsWith("https://account.example.com/appCancel/note.html?appid="));
    const Params expected = {{"sdkurl", "https://sdk.example.com"},
                             {"appid", "95687"},
                             {"clientid", Global::clientId},
                             {"uid", "0"},
                             {"roleid", "0"},
                             {"gameid", "95687"},
                             {"cloudid", "160"},
                             {"gamename", "潮汐渔场"},
                             {"certification", "1"},
                             {"ischannel", "1"},
                             {"qvsdktoken", "a&b"}};
    EXPECT_EQ(Verify(opened, "sign"), expected);

    Global::realNameSdk = "qarvo";
    // `ischannel` was 1 above and turns to 0 for this value of `realNameSdk`.
    EXPECT_THAT(SDKInterface().GetDeleteAccountParams(), HasSubstr("&ischannel=0&"));
}

TEST(SdkFacade, AddsTheResultsOfChecksToParameters) {
    Params params;
    // The track id comes first and the captcha id second: "a" ends up in `yidunCaptchaTrackId` and
    // "b" in `yidunCaptchaId`. The expected text is in the order of the map's keys, not that of
    // the calls.
    SDKInterface::YidunCaptchaCodeInfo("a", "b", "c").UpdateParamDict(params);
    SDKInterface::YidunLiveFaceInfo("d", "e").UpdateParamDict(params);
    EXPECT_EQ(HttpManager::GetUrlParamsWithoutNicai(params),
              "dun_token=e&sdk_yidun_face_track_id=d&yidunCaptchaId=b&yidunCaptchaTrackId=a&yidunValidate=c");
}

TEST(SecretMask, HidesSecretsWhereverTheyAre) {
    // A value is hidden whole, be it a number, an object or a text with JSON inside, when its key
    // or its content gives it away. Keys match inside longer names and in capitals. The secret
    // "hush" is hidden under a harmless key too, but a text that merely speaks of a token is kept.
    // If the body cannot be parsed, only its length is shown: `{"token":"cut o` has 15 bytes.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"code":0,"name":"渔夫"})", R"({"code":0,"name":"渔夫"})"},
        {R"({"list":[{"userPwd":123456,"jwtToken":"a"}]})", R"({"list":[{"userPwd":"***","jwtToken":"***"}]})"},
        {R"({"PASSWORD":{"old":"a"}})", R"({"PASSWORD":"***"})"},
        {R"({"data":"{\"token\":\"a\"}"})", R"({"data":"***"})"},
        {R"({"info":"hush has expired"})", R"({"info":"***"})"},
        {R"({"info":"the token has expired"})", R"({"info":"the token has expired"})"},
        {R"({"token":"cut o)", "(15 bytes that cannot be read)"},
    };
    for (const auto& [body, shown] : cases) {
        EXPECT_EQ(MaskSecrets(body, "hush"), shown);
    }
}

class Analytics : public Test {
protected:
    Analytics() {
        // The server's own reader of forms refuses a section without a name, so it is made to see plain bytes.
        _server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
            const_cast<httplib::Request&>(request).headers.erase("Content-Type");
            return httplib::Server::HandlerResponse::Unhandled;
        });
        _server.Post("/api/bilog5/ga", [this](const httplib::Request& request, httplib::Response&) {
            const std::scoped_lock lock(_mutex);
            const size_t start = request.body.find('{');
            // Cuts the record out of the form around it, from the first opening brace to the last
            // closing one. In `x{"a":{}}y` these stand at 1 and 8, so 8 + 1 - 1 = 8 characters are
            // taken, which is `{"a":{}}`.
            _records.push_back(request.body.substr(start, request.body.rfind('}') + 1 - start));
        });
        _server.Start();
        // The address of the running server replaces the configured host before the first report
        // is made.
        Settings::Overlay({{"hosts", {{"analytics", _server.Url()}}}});
        SubstituteSdk::Install(true);
        Support::Spawn<HttpManager>();
    }

    /// All that have arrived, once there are `count`.
    std::vector<std::string> Records(size_t count) {
        std::vector<std::string> records;
        EXPECT_TRUE(Support::StepUntil([&] {
            const std::scoped_lock lock(_mutex);
            // Copies the whole list and not just `count` records, so a test that compares all of
            // them also notices one too many.
            records = _records;
            return records.size() >= count;
        }));
        return records;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _records;
    Support::TestServer _server;
};

TEST_F(Analytics, IsSilentUntilConsentAndThenSendsTheRecordInOrder) {
    const Support::LogCapture log;
    BI::Instance().ReportBi("BOOT_STEPS");
    EXPECT_THAT(log.Warnings(), ElementsAre("Privacy not agree and ignore report : BOOT_STEPS"));
    EXPECT_FALSE(Preferences::HasKey("device_uuid")) << "the SDK has not been started";

    RoleData::privacyChecked = true;
    RoleData::userId = 42;
    const int64_t before = UtilityTime::GetTimeStampMs();
    // The arguments alternate between names and values. 2^40 does not fit into 32 bits, and 0.1f
    // has to be written as 0.1, without the extra digits that widening it to a double would show.
    BI::Instance().ReportBi("ENTER_BOOT_SCENE", {"step", "海", "n", int64_t{1} << 40, "f", 0.1f, "b", false});
    const std::vector<std::string> records = Records(1);
    ASSERT_THAT(records, SizeIs(1));

    const Json record = ParseJson(records[0]);
    // The time and the network cannot be known beforehand. They are checked for plausible values
    // first, then put into the expected text, so that the rest can be compared exactly, including
    // the order of the members.
    EXPECT_THAT(record["event_time"].get<int64_t>(), AllOf(Ge(before), Le(UtilityTime::GetTimeStampMs())));
    EXPECT_THAT(JsonText(record["properties"]["network"]), AnyOf("WIFI", "MOBILE", "NotReachable"));
    EXPECT_EQ(
        records[0],
        Format(R"({{"project_id":95687,"client_id":"{0}","event_time":{1},"event":"EVTC_ENTER_BOOT_SCENE",)"
               R"("type":"track","device_id":"{2}","user_id":"42","lib":{{}},"properties":{{"phone_number":"",)"
               R"("phone_model":"{3}","phone_maker":"{3}","network":"{4}","os_name":"{5}","os_version":"{5}",)"
               R"("proj_first_run":true,"sdk_yidun_device_id":"","proj_client_device_id":"{6}",)"
               R"("step":"海","n":1099511627776,"f":0.1,"b":false}}}})",
               Global::clientId, record["event_time"], Application::DeviceIdentifier(), Application::DeviceModel(),
               record["properties"]["network"], Application::OperatingSystem(), Preferences::GetString("device_uuid")));
}

TEST_F(Analytics, ReportsOnceCountingACallThatWasDropped) {
    // Dropped for want of consent, yet it uses up the one report of this name, so the same call
    // below sends nothing either.
    BI::Instance().ReportJustOnce("EARLY");
    RoleData::privacyChecked = true;
    BI::Instance().ReportJustOnce("EARLY");
    BI::Instance().ReportJustOnce("ONCE", {"k", "v"});
    BI::Instance().ReportJustOnce("ONCE");
    // Waits for "ONCE" to arrive before the next report is made, so the order of the two is
    // certain. "LAST" then closes the list: a repeated "ONCE" or an "EARLY" would stand beside the
    // two expected records.
    Records(1);
    BI::Instance().ReportBi("LAST");
    EXPECT_THAT(Records(2), ElementsAre(EndsWith(R"("k":"v"}})"), HasSubstr("EVTC_LAST")));
}

TEST_F(Analytics, RefusesBadPairsAndLeavesOutAnOddList) {
    RoleData::privacyChecked = true;
    // In turn: a name that the record already uses, a name given twice, a number as a name, and a
    // null value.
    const Engine::Values cases[] = {{"network", "x"}, {"a", 1, "a", 2}, {1, 2}, {"a", nullptr}};
    for (const auto& args : cases) {
        EXPECT_THROW(BI::Instance().ReportBi("BAD", args), ArgumentError);
    }
    // Three arguments do not form pairs. The record is still sent, but without any of them,
    // whereas the bad pairs above send nothing.
    BI::Instance().ReportBi("ODD", {"extra", 1, "more"});
    EXPECT_THAT(Records(1), ElementsAre(AllOf(HasSubstr("EVTC_ODD"), Not(HasSubstr("extra")))));
}

}  // namespace
