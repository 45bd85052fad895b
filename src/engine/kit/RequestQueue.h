#pragma once

#include "engine/net/Http.h"

/// Sends HTTP requests in the order in which they come, a few at a time. A time-out counts from the moment at which
/// its request is sent. Dropping a task takes its request out of the queue, or cancels it. Main thread only.
namespace Engine::RequestQueue {

constexpr int MaxRunning = 8;

/// Comes before the first request; a second call does nothing.
void Initialize();

Task<HttpResponse> Get(std::string url, int timeoutSeconds);

/// `form` is form-encoded already.
Task<HttpResponse> Post(std::string url, std::string form, int timeoutSeconds);

}  // namespace Engine::RequestQueue
