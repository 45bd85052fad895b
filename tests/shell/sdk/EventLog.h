/*
 * Turns chosen events into lines of text that a test can compare in order. The log passes itself
 * as owner when it subscribes, because its callbacks hold `this`, and taking the lines empties it
 * for the next step of the test.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "shell/core/EventCenter.h"

/// Writes down the events of some names, each as its name and its arguments: `login_failed_ret {"code":1}`.
class EventLog : public Engine::Object {
public:
    EventLog(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            EventCenter::Listen(name, {this, [this, name](const Engine::Values& args) { Add(name, args); }});
        }
    }

    bool IsEmpty() const { return _lines.empty(); }

    /// Those since the last call.
    std::vector<std::string> Take() { return std::exchange(_lines, {}); }

private:
    void Add(std::string line, const Engine::Values& args) {
        for (const Engine::Value& arg : args) {
            if (const auto* json = arg.Find<Engine::Json>()) {
                line += " " + Engine::WriteJson(*json);
            } else if (arg.Is<std::string>()) {
                line += " '" + arg.ToString() + "'";
            } else {
                // Whatever is not JSON, text or null is read as a 32-bit integer, which is how a
                // pause becomes `APPLICATION_PAUSE 1`.
                line += " " + (arg.IsNull() ? "null" : std::to_string(arg.As<int32_t>()));
            }
        }
        _lines.push_back(line);
    }

    std::vector<std::string> _lines;
};
