/*
 * Drives the world through one frame at a time in a fixed order, with hooks between the stages.
 * Game time is gathered into fixed steps, so a frame may run several of them or none. Shutdown
 * takes the same world apart, objects first and threads afterwards.
 */
#include "engine/scene/Frame.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

bool isPaused = false;
double unsteppedTime = 0;  ///< Game time that the fixed steps have not covered yet.

void Raise(FramePhase phase) {
    Log::Guard(Frame::Hook(phase));
}

void RunFixedSteps(World& world) {
    // With a fixed step of 0.02, say, a frame of 0.05 runs two steps and leaves 0.01 for the next
    // one.
    for (unsteppedTime += Time::DeltaTime(); unsteppedTime >= Time::FixedDeltaTime;
         unsteppedTime -= Time::FixedDeltaTime) {
        world.RunFixedUpdates();
        Raise(FramePhase::Physics);
    }
}

}  // namespace

void Frame::Step(double realSeconds) {
    World& world = World::Get();
    Time::Advance(realSeconds);

    Input::BeginFrame();
    Scene::DeliverMessages();
    Raise(FramePhase::Input);

    world.RunStarts();
    RunFixedSteps(world);
    world.RunUpdates();
    Wait::ResumeDue();
    MainThread::Completions().Run();
    Raise(FramePhase::Animation);
    world.RunLateUpdates();
    world.DestroyDoomed();

    Raise(FramePhase::CanvasRebuild);
    Raise(FramePhase::Draw);
    world.FreeDead();
}

Event<>& Frame::Hook(FramePhase phase) {
    // Sized by the last phase, so Draw must stay at the end of the enumeration.
    static auto& hooks = *new std::array<Event<>, static_cast<size_t>(FramePhase::Draw) + 1>;
    return hooks.at(static_cast<size_t>(phase));
}

void Frame::SetPaused(bool paused) {
    if (paused == isPaused) return;
    // Set before the components are told, so that IsPaused already gives the new answer in their
    // callbacks.
    isPaused = paused;
    World::Get().NotifyPause(paused);
    if (paused) Preferences::Save();  // A phone may end a paused app without another word.
}

bool Frame::IsPaused() {
    return isPaused;
}

void Frame::Shutdown() {
    World& world = World::Get();
    world.NotifyQuit();
    // Twice, for the services that an `OnDestroy` of the first round brought back to life.
    for (int round = 0; round < 2; ++round) {
        for (const auto& root : Scene::Roots()) {
            DestroyImmediate(root);
        }
    }
    world.FreeDead();

    Log::Guard(Application::ShuttingDown());
    WorkerPool::Shutdown();
    // Cleared after the workers have ended, so that none of them can add another.
    MainThread::Completions().Clear();
    Preferences::Save();
}

}  // namespace Engine
