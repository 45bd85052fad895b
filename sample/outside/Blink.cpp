// A component of the game's own, which the scene names by its type.

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

/// Shows and hides `Target` in turn.
class Blink final : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> Target;
    float Interval = 0.5f;  ///< Seconds of game time between two changes.

private:
    void Start() override { StartRoutine(Run()); }

    Engine::Routine Run() {
        while (Target) {
            Target->SetActive(!Target->ActiveSelf());
            co_await Engine::Seconds(Interval);
        }
    }
};

ENGINE_REFLECT(Blink) {
    type.Base<Engine::Component>().Field("Target", &Blink::Target).Field("Interval", &Blink::Interval);
}
