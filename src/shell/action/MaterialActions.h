#pragma once

#include "engine/gfx/SpriteRenderer.h"
#include "shell/action/GAction.h"

/// These give the renderers materials of their own, and then work through the property blocks of single slots.
namespace Fish {

/// Takes the alpha of every enabled renderer at and below the target evenly to one value: a sprite's colour, or a
/// material's "_Alpha", "_Color" or "_TintColor". The standard fish materials become transparent for it, and stay so.
class GActionBlendTo final : public GActionInterval {
public:
    GActionBlendTo(float duration, float a) : GActionInterval(duration), endAlpha(a) {}

    Ptr Clone() const override { return BlendTo(duration, endAlpha); }
    void StartWithTarget(const Target& go) override;
    void Update(float time) override;

private:
    struct PropertiesValue {
        float startAlpha = 0;
        Engine::Color color;
    };

    struct MaterialSlot {
        Engine::Ref<Engine::Renderer> renderer;
        int index;
        Engine::PropertyId property;
        PropertiesValue value;
    };

    void AddMaterialsOf(Engine::Renderer& renderer);

    std::vector<MaterialSlot> MeshRenderers;
    std::vector<std::pair<Engine::Ref<Engine::SpriteRenderer>, PropertiesValue>> SpriteRenderers;
    float endAlpha;
};

/// Shows a hit: the overlay of each material of the target's renderer that has "_HitColor" and "_HitMultiple" goes to
/// those values, and from there to white at its usual strength.
class GActionFlash final : public GActionInterval {
public:
    GActionFlash() : GActionInterval(0.4f) {}

    Ptr Clone() const override { return Flash(); }
    void StartWithTarget(const Target& go) override;
    void Update(float time) override;

private:
    struct hitEffectInfo {
        Engine::Color hitColor;
        float hitMultiple;
        float srcMultipleValue;
        Engine::Color srcColor;
        int32_t MatIndex;
    };

    std::vector<hitEffectInfo> matDic;
    Engine::Ref<Engine::Renderer> renderer;
};

}  // namespace Fish
