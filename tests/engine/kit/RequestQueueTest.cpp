/*
 * Checks that the queue runs no more than MaxRunning requests at once and starts a waiting one
 * when a place comes free. A local server stalls the first requests to keep the places taken.
 */
#include "engine/kit/RequestQueue.h"

#include <gmock/gmock.h>

#include "support/Scenes.h"
#include "support/TestServer.h"

using namespace Engine;
using namespace Support;

TEST(RequestQueue, HoldsARequestBackUntilOneBeforeItEndsOrIsDropped) {
    // The handlers run on the server's threads, hence the atomic; it is declared before the server
    // so that it outlives it.
    std::atomic<int> stalled = 0;
    TestServer server;
    server.Get("/stall", [&](auto&, auto&) {
        ++stalled;
        server.Stall();
    });
    server.Post("/echo", [](auto& request, auto& response) {
        response.set_content(request.get_header_value("Content-Type") + " " + request.body, "text/plain");
    });
    server.Start();
    // The server makes its static tables at the first request, in a way that the thread sanitizer cannot follow.
    Http::SendAndWait({.Url = server.Url("/")});

    RequestQueue::Initialize();
    std::vector<Task<HttpResponse>> running;
    for (int i = 0; i < RequestQueue::MaxRunning; ++i) {
        running.push_back(RequestQueue::Get(server.Url("/stall"), 0));
    }
    const auto waiting = RequestQueue::Post(server.Url("/echo"), "null", 60);
    const auto impatient = RequestQueue::Get(server.Url("/stall"), 1);
    int frames = 0;
    // Twenty frames more, once the places are full, give the waiting request time to start if the
    // queue let it.
    ASSERT_TRUE(StepUntil([&] { return stalled == RequestQueue::MaxRunning && ++frames > 20; }));
    EXPECT_FALSE(waiting.IsDone());

    // Dropping the task gives up its request, which frees a place.
    running.pop_back();
    ASSERT_TRUE(StepUntil([&] { return waiting.IsDone() && impatient.IsDone(); }));
    EXPECT_EQ(waiting.Result().Body, "application/x-www-form-urlencoded null");
    EXPECT_EQ(impatient.Result().Outcome, HttpOutcome::TransportError);
}
