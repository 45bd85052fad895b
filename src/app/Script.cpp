/*
 * Plays a file of user steps against the running app. The constructor parses every line into a
 * bound routine before anything plays, and `Play` then awaits them one by one. Meanwhile the log
 * sink queues lines for the `until` steps; the queue and the count of those steps still ahead are
 * shared under `_logMutex`.
 */
#include "app/Script.h"

#include <utility>

#include "engine/base/Application.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/gfx/Device.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"

using namespace Engine;

namespace {

constexpr double PatienceSeconds = 30;

// The condition is tested before the deadline, so one that holds at last still passes. Real time
// is used, whatever game time does.
Routine WaitUntil(std::function<bool()> done) {
    const double deadline = Time::RealTime() + PatienceSeconds;
    while (!done()) {
        if (Time::RealTime() > deadline) throw Error(fmt::format("still waiting after {} s", PatienceSeconds));
        co_await NextFrame();
    }
}

Routine WaitFrames(int count) {
    for (; count > 0; --count) {
        co_await NextFrame();
    }
}

// Press and release fall in separate frames, so that a frame runs with the key down.
Routine Tap(KeyCode key) {
    for (const bool down : {true, false}) {
        Input::ReportKey(key, down);
        co_await NextFrame();
    }
}

/// `pixel` counts from the top left, as in a picture.
Routine ClickPixel(Vector2 pixel) {
    // Aims at the pixel's centre and flips y: at height 720, pixel (10, 20) becomes (10.5, 699.5).
    Input::ReportMouseMove({pixel.x + 0.5f, Screen::Height() - pixel.y - 0.5f});
    return Tap(KeyCode::MouseLeft);
}

Routine ClickObject(std::string name) {
    // Seen in two frames running, it has been laid out and drawn.
    Ref<SceneObject> object;
    // `exchange` returns the previous find, so the first sighting fails and the next passes if it
    // is the same object. Two misses also compare equal, hence the last test.
    const auto isShown = [&] { return std::exchange(object, Scene::Find(name)) == object && object; };
    co_await WaitUntil(isShown);
    Input::ReportMouseMove(ScreenCentreOf(*object));
    co_await Tap(KeyCode::MouseLeft);
}

Routine Shoot(Path file) {
    co_await NextFrame();  // What the steps so far have brought about is drawn at the end of this frame.
    Files::Write(file, Device::Current()->CaptureScreen()->ToPng());
}

Routine Quit() {
    Application::Quit();
    // The main loop sees the request before it steps another frame, so later steps do not run.
    co_await NextFrame();
}

std::optional<Vector2> ParsePixel(std::string_view text) {
    const size_t space = text.find(' ');
    if (space == text.npos) return std::nullopt;
    const auto x = ParseNumber<int>(text.substr(0, space)), y = ParseNumber<int>(text.substr(space));
    return x && y ? std::optional(Vector2(*x, *y)) : std::nullopt;
}

}  // namespace

Script::Script(const Path& file)
    : _sink([this](LogLevel, std::string_view line) {
          const std::scoped_lock lock(_logMutex);
          if (_untilsAhead > 0) _unmatchedLines.emplace_back(line);
      }) {
    const std::string text = Files::ReadText(file);
    int number = 0;
    for (std::string_view line : Split(text, '\n')) {
        line = Trim(line);
        const std::string place = fmt::format("{}, line {} (\"{}\")", file.string(), ++number, line);
        if (line.empty() || line.starts_with('#')) continue;
        const Step step = ParseStep(line);
        if (!step) throw FormatError(place + ": expected click, key, wait, until, shot or quit, with what it takes");
        _steps.emplace_back(place, step);
    }
}

Script::Step Script::ParseStep(std::string_view line) {
    const std::string_view verb = line.substr(0, line.find(' '));
    const std::string rest(Trim(line.substr(verb.size())));
    if (rest.empty()) return verb == "quit" ? Step(Quit) : nullptr;

    // Two whole numbers are a pixel; anything else after `click` is an object's name.
    if (const auto pixel = ParsePixel(rest); verb == "click" && pixel) return std::bind(ClickPixel, *pixel);
    if (verb == "click") return std::bind(ClickObject, rest);
    if (const auto key = ParseKeyCode(rest); verb == "key" && key) return std::bind(Tap, *key);
    // An empty optional compares less than 0, so this also turns away what is not a number.
    if (const auto frames = ParseNumber<int>(rest); verb == "wait" && frames >= 0)
        return std::bind(WaitFrames, *frames);
    if (verb == "shot") return std::bind(Shoot, rest);
    if (verb != "until") return nullptr;

    const std::scoped_lock lock(_logMutex);
    // Counted while parsing, so that lines logged before the step is reached are already kept.
    ++_untilsAhead;
    return std::bind(&Script::Until, this, rest);
}

Routine Script::Play() {
    co_await NextFrame();
    for (const auto& [place, step] : _steps) {
        try {
            co_await step();
        } catch (const std::exception& error) {
            // The first failure ends the script, and the app exits with code 1.
            Log::Error(fmt::format("{}: {}", place, error.what()));
            Application::Quit(1);
            co_return;
        }
    }
}

Routine Script::Until(std::string text) {
    return WaitUntil([this, text] { return TakeLogUpTo(text); });
}

// Discards lines up to and including the match. With A, B, C queued, `until B` leaves C, and a
// following `until A` waits for a new A.
bool Script::TakeLogUpTo(const std::string& text) {
    const std::scoped_lock lock(_logMutex);
    while (!_unmatchedLines.empty()) {
        const bool matches = _unmatchedLines.front().find(text) != std::string::npos;
        _unmatchedLines.pop_front();
        if (!matches) continue;
        --_untilsAhead;
        return true;
    }
    return false;
}
