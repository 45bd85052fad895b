// What the developer-tool scenes do on their keys and their mouse, where the tools themselves take none.

#include "engine/anim/PlayableDirector.h"
#include "engine/base/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/kit/Tween.h"
#include "engine/plugins/SoundMiddleware.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Input.h"
#include "engine/ui/Text.h"
#include "shell/devtools/GOControl.h"
#include "shell/devtools/SmallTesters.h"

using namespace Engine;

/// Works the `GOControlDelate` beside it.
class StrippingKeys final : public Component {
    void Start() override { GetComponent<GOControlDelate>()->CreatNextFish(); }

    void Update() override {
        GOControlDelate& tool = *GetComponent<GOControlDelate>();
        if (Input::GetKeyDown(KeyCode::N)) tool.CreatNextFish();
        if (Input::GetKeyDown(KeyCode::F)) tool.HideAllFish();
        if (Input::GetKeyDown(KeyCode::C)) tool.HideAllPaoTai();
        if (Input::GetKeyDown(KeyCode::O)) tool.Open();
        if (Input::GetKeyDown(KeyCode::X)) tool.CustomScene();
    }
};

/// Spins the wheel of the `PanController` beside it, by its settings. Fields count anticlockwise, from 1 at the top.
class WheelKeys final : public Component {
    void Update() override {
        if (!Input::GetKeyDown(KeyCode::W)) return;
        StopAllRoutines();
        StartRoutine(Spin(GetComponent<PanController>()));
    }

    static Routine Spin(Ref<PanController> wheel) {
        const float turns = wheel->RotateRound + (wheel->ResultNumber - 1.0f) / wheel->SplitCount;
        for (float seconds = 0; seconds < wheel->RotateTime;) {
            co_await NextFrame();
            seconds += Time::DeltaTime();
            const float progress = wheel->Curve.Evaluate(seconds / wheel->RotateTime);
            wheel->RotateObject->SetLocalEulerAngles({0, 0, -360 * turns * progress});
        }
    }
};

/// Writes what the audio middleware knows of an emitter into the text beside it.
class EmitterReadout final : public Component {
public:
    Ref<SceneObject> Emitter;

private:
    void LateUpdate() override {
        if (const auto sound = Emitter->GetComponent<SoundEmitter>()) {
            GetComponent<Text>()->SetText(fmt::format("Its sound faces\n{}", sound->Forward));
        }
    }
};

/// Shows one of its pages, chosen with the number keys, and advances the tween module for the shake testers on them.
class ShakePages final : public Component {
public:
    std::vector<std::shared_ptr<Template>> Pages;

private:
    void Start() override { Show(0); }

    void Update() override {
        for (int page = 0; page < std::ssize(Pages); ++page) {
            if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + page))) Show(page);
        }
        Tween::Update();
    }

    void Show(int page) {
        DestroyImmediate(_shown);
        Time::SetScale(1);
        _shown = Pages.at(page)->Instantiate();
    }

    Ref<SceneObject> _shown;
};

/// Pauses and rewinds the director beside it.
class DirectorKeys final : public Component {
    void Update() override {
        PlayableDirector& director = *GetComponent<PlayableDirector>();
        if (Input::GetKeyDown(KeyCode::Space)) director.IsPlaying() ? director.Pause() : director.Play();
        if (Input::GetKeyDown(KeyCode::R)) director.SetTime(0);
    }
};

/// Follows the mouse while its left button is held, at its own distance from the main camera.
class MouseFollower final : public Component {
    void Update() override {
        if (!Input::GetKey(KeyCode::MouseLeft)) return;
        const Camera& camera = *Camera::Main();
        const float distance = camera.WorldToScreenPoint(GetTransform().Position()).z;
        GetTransform().SetPosition(camera.ScreenToWorldPoint({Input::MousePosition(), distance}));
    }
};

ENGINE_REFLECT(StrippingKeys) {
    type.Base<Component>();
}

ENGINE_REFLECT(WheelKeys) {
    type.Base<Component>();
}

ENGINE_REFLECT(EmitterReadout) {
    type.Base<Component>().Field("Emitter", &EmitterReadout::Emitter);
}

ENGINE_REFLECT(ShakePages) {
    type.Base<Component>().Field("Pages", &ShakePages::Pages);
}

ENGINE_REFLECT(DirectorKeys) {
    type.Base<Component>();
}

ENGINE_REFLECT(MouseFollower) {
    type.Base<Component>();
}
