#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Value.h"

/// Reports events to the analytics collector, one request each, and never learns what became of them. It sends nothing
/// until the user has agreed to the privacy terms. Main thread only.
class BI {
public:
    static BI& Instance();

    /// `args` are pairs of a name and a text, number or boolean; with an odd count they are all left out. A name that
    /// is taken or is no text, or a value of another kind, is an `ArgumentError`.
    void ReportBi(const std::string& eventName, const Engine::Values& args = {});

    /// Only the first call with a name counts, even when that came before the user's consent and was dropped.
    void ReportJustOnce(const std::string& eventName, const std::vector<std::string>& args = {});

private:
    BI();

    void FetchMissingIds();
    Engine::Json Properties(const Engine::Values& args) const;
    static void SendCallback(int /*code*/, const std::string& /*resContend*/) {}

    std::unordered_set<std::string> _hasSentEventIds;
    std::string _sendUrl;
    std::string _deviceModel;
    std::string _operatingSystem;
    bool _firstRun;
    std::string _clientDeviceId;
    std::string _yidunDeviceId;
    std::string _qarvoDeviceId;
};
