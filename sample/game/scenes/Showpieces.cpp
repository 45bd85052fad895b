// What drives the scenes "effects" and "widgets", as game logic would.

#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"
#include "shell/effects/CustomBulletEmitter.h"
#include "shell/widgets/SlicedFilledImage.h"
#include "shell/widgets/ToggleExt.h"
#include "shell/widgets/WindowExpandCollapse.h"

using namespace Engine;

/// Swings its object about its starting place, on each axis at a pace of its own.
class Swing final : public Component {
public:
    Vector3 Reach;
    Vector3 Pace;             ///< Radians a second.
    Vector3 Phase;            ///< Radians.
    Vector3 Spin;             ///< Degrees a second.
    bool FacesAhead = false;  ///< Turns +X along the way, in place of spinning.

private:
    void Awake() override {
        _centre = GetTransform().LocalPosition();
        Update();
    }

    void Update() override {
        const auto time = static_cast<float>(Time::GameTime());
        const Vector3 angle = Pace * time + Phase;
        GetTransform().SetLocalPosition(_centre + Reach * glm::sin(angle));
        GetTransform().SetLocalRotation(FacesAhead
                                            ? LookRotation(Reach * Pace * glm::cos(angle)) * FromEuler({0, -90, 0})
                                            : FromEuler(Spin * time));
    }

    Vector3 _centre;
};

/// Starts the emitter beside it on the objects that the scene has given it.
class EmitterStarter final : public Component {
    void Start() override {
        const auto emitter = GetComponent<CustomBulletEmitter>();
        emitter->StartRunTime(emitter->Fury, emitter->BulletPrefab);
    }
};

class WidgetsPanel final : public Component {
public:
    Ref<Button> WindowButton;
    Ref<WindowExpandCollapse> Window;
    Ref<ToggleExt> Running;
    std::vector<Ref<SlicedFilledImage>> Gauges;

private:
    void Start() override {
        WindowButton->OnClick.Add({this, [this] { Window->Toggle(); }});
    }

    void Update() override {
        if (Running->IsOn()) _seconds += Time::DeltaTime();
        for (size_t i = 0; i < Gauges.size(); ++i) {
            Gauges[i]->SetFillAmount(0.55f + 0.45f * std::sin(_seconds + 1.1f * i));
        }
    }

    float _seconds = 0;
};

ENGINE_REFLECT(Swing) {
    type.Base<Component>()
        .Field("Reach", &Swing::Reach)
        .Field("Pace", &Swing::Pace)
        .Field("Phase", &Swing::Phase)
        .Field("Spin", &Swing::Spin)
        .Field("FacesAhead", &Swing::FacesAhead);
}

ENGINE_REFLECT(EmitterStarter) {
    type.Base<Component>();
}

ENGINE_REFLECT(WidgetsPanel) {
    type.Base<Component>()
        .Field("WindowButton", &WidgetsPanel::WindowButton)
        .Field("Window", &WidgetsPanel::Window)
        .Field("Running", &WidgetsPanel::Running)
        .Field("Gauges", &WidgetsPanel::Gauges);
}
