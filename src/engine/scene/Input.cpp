/*
 * Queues key, move and scroll reports and applies them to a snapshot that the getters read for a
 * whole frame. BeginFrame clears the part that lasts one frame, then hands the queued reports in
 * order to State::Take until one is refused. The refused report and those behind it stay queued
 * for the next frame. Held keys and the pointer's position carry over.
 */
#include "engine/scene/Input.h"

#include <bitset>
#include <deque>

#include "engine/reflect/Reflect.h"

namespace Engine {
namespace {

using KeySet = std::bitset<static_cast<size_t>(KeyCode::MouseMiddle) + 1>;

struct KeyReport {
    size_t key;
    bool down;
};
struct MoveReport {
    Vector2 position;
    Vector2 movement;
};
struct ScrollReport {
    float notches;
};

struct State {
    std::deque<std::variant<KeyReport, MoveReport, ScrollReport>> reports;
    Vector2 reportedPosition;
    KeySet held, pressed, released;
    Vector2 position, movement;
    float scroll = 0;

    // Each answers false when the report has to wait for the next frame.
    bool Take(KeyReport report) {
        // Down, up, down in one frame: the first two are taken and leave the key both pressed and
        // released, the third waits and counts as a press in the next frame.
        if (released[report.key]) return false;
        // Only a change of state counts, so a repeated down of a held key is no new press.
        if (held[report.key] != report.down) (report.down ? pressed : released).set(report.key);
        held[report.key] = report.down;
        return true;
    }
    bool Take(MoveReport report) {
        // The UI must see a press or a release at the place where it happened.
        if ((pressed | released)[static_cast<size_t>(KeyCode::MouseLeft)]) return false;
        position = report.position;
        movement += report.movement;
        return true;
    }
    bool Take(ScrollReport report) {
        scroll += report.notches;
        return true;
    }
};

State& TheState() {
    static auto& state = *new State;
    return state;
}

bool Has(const KeySet& keys, KeyCode key) {
    // A negative code turns into a huge size_t and fails the bound, which the bitset's own
    // operator does not check.
    return static_cast<size_t>(key) < keys.size() && keys[static_cast<size_t>(key)];
}

}  // namespace

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    const auto number = FindType(typeid(KeyCode))->FindEnumerator(name);
    return number ? std::optional(static_cast<KeyCode>(*number)) : std::nullopt;
}

bool Input::GetKey(KeyCode key) {
    return Has(TheState().held, key);
}

bool Input::GetKeyDown(KeyCode key) {
    return Has(TheState().pressed, key);
}

bool Input::GetKeyUp(KeyCode key) {
    return Has(TheState().released, key);
}

Vector2 Input::MousePosition() {
    return TheState().position;
}

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") return TheState().movement.x / 10;
    if (name == "Mouse Y") return TheState().movement.y / 10;
    if (name == "Mouse ScrollWheel") return TheState().scroll / 10;
    throw ArgumentError(fmt::format("There is no input axis \"{}\"", name));
}

void Input::ReportKey(KeyCode key, bool down) {
    // Take indexes the key sets unchecked, so codes outside them are dropped here.
    if (key <= KeyCode::None || key > KeyCode::MouseMiddle) return;
    TheState().reports.emplace_back(KeyReport{static_cast<size_t>(key), down});
}

void Input::ReportMouseMove(Vector2 position) {
    // Measured from the last report, even one still queued, so that moves add up: 10 to 14 to 20
    // gives 4 + 6 = 10.
    ReportMouseMove(position, position - TheState().reportedPosition);
}

void Input::ReportMouseMove(Vector2 position, Vector2 movement) {
    TheState().reportedPosition = position;
    TheState().reports.emplace_back(MoveReport{position, movement});
}

void Input::ReportScroll(float notches) {
    TheState().reports.emplace_back(ScrollReport{notches});
}

void Input::BeginFrame() {
    State& state = TheState();
    state.pressed = state.released = {};
    state.movement = {};
    state.scroll = 0;
    // With the sets just cleared the first report is taken for certain, so a waiting queue moves
    // on.
    while (!state.reports.empty() &&
           std::visit([&](auto report) { return state.Take(report); }, state.reports.front())) {
        state.reports.pop_front();
    }
}

// The names must keep the order of the enumeration.
ENGINE_REFLECT(KeyCode) {
    // clang-format off
    type.EnumeratorsInOrder({
        "None",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
        "Space", "Return", "Escape", "Tab", "Backspace", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
        "MouseLeft", "MouseRight", "MouseMiddle"});
    // clang-format on
}

}  // namespace Engine
