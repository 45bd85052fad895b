#include "shell/core/HttpManager.h"

#include <gmock/gmock.h>

#include "support/Scenes.h"
#include "support/TestServer.h"

using namespace Support;
using namespace testing;

namespace {

using Reply = std::pair<int, std::string>;

Reply Await(const std::function<void(HttpManager::Callback)>& send) {
    std::optional<Reply> reply;
    send([&](int code, const std::string& text) { reply = Reply(code, text); });
    EXPECT_FALSE(reply) << "answered within the call";
    EXPECT_TRUE(StepUntil([&] { return reply.has_value(); }));
    return reply.value_or(Reply());
}

}  // namespace

// The two codes were worked out with the openssl command, from the shipped settings.
TEST(HttpManager, SignsTheRawQueryAndSendsItEncoded) {
    const HttpManager::UrlParams params = {
        {"uuid_v4", ""}, {"uuid", "u"}, {"adTraceAid", "a b&=/é"}, {"BIParams", "1"}};
    const std::string query = "BIParams=1&adTraceAid=a+b%26%3D%2F%C3%A9&uuid=u&uuid_v4=";

    EXPECT_EQ(HttpManager::GetUrlParams(params), query + "&code=7781F19DA6885266ABB44116BCF25A94");
    EXPECT_EQ(HttpManager::GetUrlParamsWithCode(params), query + "&code=545731ccce996c4a73b9635ee2270956");
}

TEST(HttpManager, TellsSuccessFromEachKindOfFailure) {
    TestServer server;
    server.Get("/fine", [](const auto&, auto& response) { response.body = "鱼"; });
    server.Get("/stall", [&](const auto&, auto&) { server.Stall(); });
    server.Start();
    const auto manager = Spawn<HttpManager>();

    const struct {
        std::string url;
        int seconds, get, get2;
    } cases[] = {
        {server.Url("/fine"), 60, 0, 0},
        {server.Url("/missing"), 60, -1, -2},
        {TestServer::RefusingUrl(), 60, -1, -1},
        {server.Url("/stall"), 1, -1, -1},
    };
    for (const auto& c : cases) {
        const auto text = c.get == 0 ? Matcher<std::string>("鱼") : Not(IsEmpty());
        EXPECT_THAT(Await([&](auto cb) { manager->HttpGet(c.url, c.seconds, cb); }), Pair(c.get, text)) << c.url;
        EXPECT_THAT(Await([&](auto cb) { manager->HttpGet2(c.url, c.seconds, cb); }), Pair(c.get2, text)) << c.url;
    }
}

TEST(HttpManager, DropsTheRequestsInFlightWhenItIsDestroyed) {
    std::atomic<int> answered = 0;
    TestServer server;
    server.Get("/", [&](const auto&, auto&) { ++answered; });
    server.Start();

    bool called = false;
    const auto doomed = Spawn<HttpManager>();
    doomed->HttpGet(server.Url("/"), 60, [&](int, const std::string&) { called = true; });
    while (answered == 0) {
        std::this_thread::yield();
    }
    Engine::DestroyImmediate(doomed->Owner());

    EXPECT_EQ(Await([&](auto cb) { Spawn<HttpManager>()->HttpGet(server.Url("/"), 60, cb); }).first, 0);
    EXPECT_FALSE(called);
}

TEST(HttpManager, PostsOneUnnamedTextSectionAndTakesAnyFailureForMinusOne) {
    TestServer server;
    // The server's own reader of forms refuses a section without a name, so it is made to see plain bytes.
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        const_cast<httplib::Request&>(request).headers.erase("Content-Type");
        return httplib::Server::HandlerResponse::Unhandled;
    });
    std::mutex mutex;
    std::vector<std::string> bodies;
    server.Post("/log", [&](const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(mutex);
        bodies.push_back(request.body);
        response.body = "ok";
    });
    server.Start();
    const auto manager = Spawn<HttpManager>();

    EXPECT_THAT(Await([&](auto cb) { manager->HttpPost(server.Url("/log"), "鱼 & {\"a\": 1}", 60, cb); }),
                Pair(0, "ok"));
    EXPECT_THAT(Await([&](auto cb) { manager->HttpPost(server.Url("/missing"), "x", 60, cb); }),
                Pair(-1, Not(IsEmpty())));
    manager->HttpPost(server.Url("/log"), "unheard", 60, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        const std::scoped_lock lock(mutex);
        return bodies.size() == 2;
    }));

    const std::scoped_lock lock(mutex);
    EXPECT_THAT(bodies[0], HasSubstr("\r\n\r\n鱼 & {\"a\": 1}\r\n--"));
    EXPECT_THAT(bodies[0], HasSubstr("Content-Disposition: form-data"));
    EXPECT_THAT(bodies[0], Not(HasSubstr("name=")));
    EXPECT_THAT(bodies[1], HasSubstr("unheard"));
}
