// A game module that makes, at the fault that the environment names, a mistake that no exception reports.

#include "FaultyGame.h"

#include <climits>
#include <stdexcept>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/reflect/Reflect.h"

namespace {

std::string_view Fault() {
    const char* fault = getenv(Support::FaultyGameFault);
    return fault ? fault : "";
}

const bool initialised = [] {
    if (Fault() == "initialiser") throw std::runtime_error("The faulty game's initialiser throws");
    return true;
}();

}  // namespace

namespace DozaRovi {

struct Main {
    static bool CheckReleaseDLL() { return true; }
    static void SetOrvexDefine(const std::string&) {}

    static void Start() {
        Engine::Log::Info("Faulty game starts");
        if (Fault() == "null") WriteThroughNull();
        if (Fault() == "hang") Hang();
        if (Fault() == "overflow") Engine::WorkerPool::Submit([] { OverflowTheStack(0); });
        if (Fault() == "stuck") Engine::WorkerPool::Submit(Hang);
    }

    [[noreturn]] static void Hang() {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }

    static int OverflowTheStack(int depth) {
        volatile char frame[256] = {};  // Volatile, so that each call keeps its frame.
        return depth == INT_MAX ? 0 : OverflowTheStack(depth + 1) + frame[depth % 256];
    }

    static void Update() {}
    static void LateUpdate() {}

    static void WriteThroughNull() {
        int* volatile target = nullptr;  // Volatile, or the compiler would make this a trap of its own.
        *target = 1;
    }
};

}  // namespace DozaRovi

ENGINE_REFLECT(DozaRovi::Main) {
    using Game = DozaRovi::Main;
    type.Method("Start", &Game::Start).Method("Update", &Game::Update).Method("LateUpdate", &Game::LateUpdate);
    type.Method("CheckReleaseDLL", &Game::CheckReleaseDLL).Method("SetOrvexDefine", &Game::SetOrvexDefine);
}
