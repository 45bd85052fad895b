/*
 * Runs the HTTP client against real servers on loopback, covering ranges, streaming, limits,
 * redirects, stalls, holding, cancelling and broken answers. The fixture registers common routes
 * and starts a fresh server for each test; some tests add routes of their own. Requests go out
 * through SendAndWait, through Send with stepped frames, or through Start with a callback, and
 * promises and atomics carry signals between the threads involved.
 */
#include "engine/net/Http.h"

#include <gmock/gmock.h>

#include <curl/curlver.h>

#include <future>
#include <thread>

#include "TlsRedirector.h"
#include "support/Scenes.h"
#include "support/TestServer.h"

using namespace Engine;
using namespace testing;

class HttpClient : public Test {
protected:
    void SetUp() override {
        server.Get("/digits", [](const auto& request, auto& response) {
            // The client's own port tells connections apart: two answers with the same number came
            // over the same one.
            response.set_header("X-Port", std::to_string(request.remote_port));
            response.set_content("0123456789", "text/plain");
        });
        server.Get("/to",
                   [](const auto& request, auto& response) { response.set_redirect(request.get_param_value("url")); });
        server.Post("/form", [](const auto& request, auto& response) { response.body = request.get_param_value("b"); });
        server.Get("/stall", [this](const auto&, auto&) {
            // Tells the test that the request has arrived, before the handler blocks.
            stalling.set_value();
            server.Stall();
        });
        server.Get("/trickle", [](const auto&, auto& response) {
            // Two bytes a second of a long body, until the client leaves.
            response.set_content_provider(1 << 20, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                // Half a second between bytes is shorter than the stall time of one second used
                // below, so the line never falls silent for that long.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return sink.write("x", 1);
            });
        });
        server.Get("/tenKiB",
                   [](const auto&, auto& response) { response.set_content(std::string(10240, 'x'), "a/b"); });
        server.Start();
    }

    // A promise can be set once, so a test may request "/stall" a single time. It stands before
    // the server so that it outlives the handler using it.
    std::promise<void> stalling;
    Support::TestServer server;
};

TEST_F(HttpClient, FetchesRangesAndPostsFormsOverOneConnection) {
    const auto whole = Http::SendAndWait({.Url = server.Url("/digits")});
    // Both ends are included, so 2 to 4 is three bytes.
    const auto part = Http::SendAndWait({.Url = server.Url("/digits"), .Range = HttpRequest::ByteRange{2, 4}});
    EXPECT_EQ(part.Status, 206);
    EXPECT_EQ(part.Body, "234");
    EXPECT_EQ(part.Headers.at("x-port"), whole.Headers.at("x-port"));

    const auto posted = Http::Send({.Url = server.Url("/form"), .Body = HttpRequest::Form{"a=1&b=two"}});
    // An ASSERT, because the next line reads a result that has to be there.
    ASSERT_TRUE(Support::StepUntil([&] { return posted.IsDone(); }));
    EXPECT_EQ(posted.Result().Body, "two");
}

TEST_F(HttpClient, StreamsOnlyASuccessfulBodyAndKeepsToTheLimit) {
    std::string streamed;
    const auto keep = [&](const HttpResponse&, ByteView piece) { return !streamed.append(AsText(piece)).empty(); };
    // No route matches, so the server answers 404. If the body of that answer were streamed, the
    // comparison of `streamed` below would fail.
    EXPECT_EQ(Http::SendAndWait({.Url = server.Url("/missing"), .OnData = keep}).Outcome, HttpOutcome::HttpError);
    // What went to OnData is not kept in Body as well.
    EXPECT_EQ(Http::SendAndWait({.Url = server.Url("/digits"), .OnData = keep}).Body, "");
    EXPECT_EQ(streamed, "0123456789");

    // The limit itself is still allowed: ten bytes pass with 10 and fail with 9.
    EXPECT_TRUE(Http::SendAndWait({.Url = server.Url("/digits"), .MaxBodyBytes = 10}).Succeeded());
    EXPECT_EQ(Http::SendAndWait({.Url = server.Url("/digits"), .MaxBodyBytes = 9}).Outcome,
              HttpOutcome::TransportError);
}

TEST_F(HttpClient, SpeaksOnlyHttpAlsoWhenRedirected) {
    EXPECT_EQ(Http::SendAndWait({.Url = server.Url("/to?url=/digits")}).Body, "0123456789");
    // The file is named once directly and once by a redirect, since a check of the first address
    // alone would miss the second.
    for (const std::string url : {std::string("file:///etc/passwd"), server.Url("/to?url=file:///etc/passwd")}) {
        const auto response = Http::SendAndWait({.Url = url});
        EXPECT_EQ(response.Outcome, HttpOutcome::TransportError) << url;
        EXPECT_EQ(response.Body, "") << url;
    }
}

TEST_F(HttpClient, FailsATrickleAsItFailsAStall) {
    const auto stalled = Http::SendAndWait({.Url = server.Url("/stall"), .StallSeconds = 1});
    const auto trickled = Http::SendAndWait({.Url = server.Url("/trickle"), .StallSeconds = 1});
    EXPECT_EQ(stalled.Outcome, HttpOutcome::TransportError);
    EXPECT_EQ(trickled.Outcome, HttpOutcome::TransportError);
    // The same text for both shows that the trickle ended by the stall rule and not by some other
    // failure.
    EXPECT_EQ(trickled.Error, stalled.Error);
}

TEST_F(HttpClient, HoldsATransferWithoutCountingItAsAStall) {
    std::atomic<bool> hasRoom = false;
    std::promise<void> held;
    std::string streamed;
    HttpRequest request{.Url = server.Url("/tenKiB"), .StallSeconds = 1};
    request.OnData = [&](const HttpResponse&, ByteView piece) { return !streamed.append(AsText(piece)).empty(); };
    request.HasRoom = [&, asked = false]() mutable {
        // HasRoom may be asked repeatedly, but setting the promise a second time would throw.
        if (!std::exchange(asked, true)) held.set_value();
        return hasRoom.load();
    };
    std::promise<HttpResponse> answer;
    auto transfer = Http::Start(std::move(request), [&](HttpResponse response) { answer.set_value(response); });

    held.get_future().wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // Longer than the stall time.
    EXPECT_EQ(streamed, "");
    // Set before Resume, so that the client finds room when it asks again.
    hasRoom = true;
    transfer.Resume();
    // Waits for the end of the transfer; `streamed` is complete only after that.
    EXPECT_TRUE(answer.get_future().get().Succeeded());
    EXPECT_EQ(streamed, std::string(10240, 'x'));
}

TEST_F(HttpClient, NeverCallsBackACancelledTransfer) {
    std::atomic<bool> called = false;
    auto transfer = Http::Start({.Url = server.Url("/stall")}, [&](HttpResponse) { called = true; });
    // Makes sure that the server is already handling the request, so that Cancel meets a transfer
    // under way.
    stalling.get_future().wait();
    transfer.Cancel();

    // A whole further transfer gives a callback that was wrongly kept time to run before `called`
    // is read.
    EXPECT_TRUE(Http::SendAndWait({.Url = server.Url("/digits")}).Succeeded());
    EXPECT_FALSE(called);
}

TEST_F(HttpClient, NeverFollowsARedirectFromHttpsToHttp) {
    std::atomic<int> reached = 0;
    server.Get("/secret", [&](const auto&, auto& response) {
        ++reached;
        response.set_content("leaked", "text/plain");
    });
    const TlsRedirector secure(server.Url("/secret?token=t0k3n"));
    Http::TrustOnly(secure.Certificate());
    // Without this check, the failures below could come from a refused certificate instead of the
    // redirect.
    EXPECT_EQ(Http::SendAndWait({.Url = secure.Url("/ok")}).Body, "secure") << "the certificate is trusted";

    // The second address starts with http, moves to https and is then sent back to http, so the
    // rule has to look at every step and not just at the first address.
    for (const std::string url : {secure.Url("/away"), server.Url("/to?url=" + secure.Url("/away"))}) {
        const auto response = Http::SendAndWait({.Url = url});
        EXPECT_EQ(response.Outcome, HttpOutcome::TransportError) << url;
        EXPECT_EQ(response.Error, "A redirect from https to http is refused") << url;
        EXPECT_EQ(response.Body, "") << url;
    }
    // The error alone would not show whether the plain request had gone out before being refused.
    EXPECT_EQ(reached, 0);
    // The trusted certificate is set for Http as a whole and not for one request, so an early
    // return above this line would carry it into later tests.
    Http::TrustOnly("");
}

TEST_F(HttpClient, SaysWhatTheServerDidWrong) {
    server.Get("/longHeader", [](const auto&, auto& response) {
        // 200 KiB, twice the limit that the error names.
        response.set_header("X-Long", std::string(200 << 10, 'x'));
        response.set_content("body", "text/plain");
    });
    server.Get("/shortLength", [](const auto&, auto& response) {
        response.set_content_provider(4, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            // These four bytes complete the announced length, so the client takes the answer as
            // finished, and the six that follow are left over on the connection.
            sink.write("0123", 4);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // Once the client has taken the answer.
            return sink.write("456789", 6);
        });
    });
    EXPECT_EQ(Http::SendAndWait({.Url = server.Url("/longHeader")}).Error,
              "The server sent a header line longer than 100 KiB");
    // Where libcurl keeps the connection, the rest of that body is read as the next answer; libcurl 8 closes it.
    EXPECT_EQ(Http::SendAndWait({.Url = server.Url("/shortLength")}).Body, "0123");
    // Longer than the server's pause of 100 ms, so the surplus bytes have arrived before the next
    // request.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto next = Http::SendAndWait({.Url = server.Url("/digits")});
    // Before libcurl 8 the error is required; from 8 on, either the error or a proper answer
    // passes.
    if (LIBCURL_VERSION_NUM < 0x080000 || !next.Error.empty()) {
        EXPECT_EQ(next.Error,
                  "The server answered without a status line: an earlier answer on the connection may have been "
                  "longer than its Content-Length");
    } else {
        EXPECT_EQ(next.Body, "0123456789");
    }
}
