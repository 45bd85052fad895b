#pragma once

#include "engine/scene/Frame.h"
#include "shell/action/GActionManager.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/Scenes.h"

/// An object to run actions on, and frames in which the manager is stepped.
class ActionFixture : public testing::Test {
protected:
    using GAction = Fish::GAction;

    static void Step(double seconds = 0) {
        Engine::Frame::Step(seconds);
        Fish::GActionManager::inst().Update();
    }

    /// Runs the action and gives it its first step, at progress 0.
    void Begin(GAction::Ptr action) {
        Fish::GameObjectExtension::RunAction(fish, std::move(action));
        Step();
    }

    /// Runs the action, at uneven frame times, until the manager lets go of it.
    void Finish(GAction::Ptr action) {
        constexpr double FrameTimes[] = {0.016, 0.05, 0.003, 0.21, 0.033};
        const std::weak_ptr<GAction> running = action;
        Begin(std::move(action));
        for (int frame = 0; !running.expired(); ++frame) {
            ASSERT_LT(frame, 1000) << "the action never ends";
            Step(FrameTimes[frame % std::size(FrameTimes)]);
        }
    }

    /// An action that adds the text to `notes`.
    GAction::Ptr Note(std::string text) {
        return GAction::CallFunc([this, text] { notes += text; });
    }

    Engine::Transform& Pose() const { return fish->GetTransform(); }

    Engine::Ref<Engine::SceneObject> fish = Engine::SceneObject::Create("fish");
    std::string notes;
    Support::LogCapture log;
};
