#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Routine.h"

/// Stands in for the user, with the steps of a script file; `docs/formats.md` lists them. A step that fails, or waits
/// too long, ends the run with 1. After the last step the app runs on.
class Script {
public:
    /// Listens to the log from now on. A line that is no step is a `FormatError` that names it.
    explicit Script(const Engine::Path& file);

    /// The steps then go on with the frames.
    void Start() { _routines.Start(Play()); }

private:
    using Step = std::function<Engine::Routine()>;

    Step ParseStep(std::string_view line);
    Engine::Routine Play();
    Engine::Routine Until(std::string text);
    bool TakeLogUpTo(const std::string& text);

    std::vector<std::pair<std::string, Step>> _steps;  ///< Each with its place in the file.

    std::mutex _logMutex;
    std::deque<std::string> _unmatchedLines;
    int _untilsAhead = 0;  ///< With none, the log need not be kept.
    Engine::LogSink _sink;

    Engine::RoutineGroup _routines;
};
