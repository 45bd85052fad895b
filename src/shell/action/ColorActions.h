#pragma once

#include "engine/math/Color.h"
#include "shell/action/GAction.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class SpriteRenderer;
}  // namespace Engine

namespace Fish {

/// The base of the two fades. Each has a component that it prefers, and falls back on the target's UI graphic.
/// With neither it changes nothing.
class GActionOpacity : public GActionInterval {
public:
    GActionOpacity(float duration, float alpha) : GActionInterval(duration), endOpacity(alpha) {}

    void StartWithTarget(const Target& go) override;
    void Update(float time) override;

protected:
    float endOpacity;

private:
    /// The alpha of the preferred component; null when there is none, or it is gone.
    virtual float* PreferredAlpha() const = 0;

    float startOpacity = 0;
    float deltaOpacity = 0;
    Engine::Ref<Engine::Graphic> graphic;
};

/// Prefers the sprite renderer.
class GActionFadeTo final : public GActionOpacity {
public:
    using GActionOpacity::GActionOpacity;

    Ptr Clone() const override { return FadeTo(duration, endOpacity); }
    void StartWithTarget(const Target& go) override;

private:
    float* PreferredAlpha() const override;

    Engine::Ref<Engine::SpriteRenderer> sr;
};

/// Prefers the canvas group.
class GActionCanvasGroupAlphaFadeTo final : public GActionOpacity {
public:
    using GActionOpacity::GActionOpacity;

    Ptr Clone() const override { return CanvasGroupAlphaFadeTo(duration, endOpacity); }
    void StartWithTarget(const Target& go) override;

private:
    float* PreferredAlpha() const override;

    Engine::Ref<Engine::CanvasGroup> cg;
};

/// Takes the colour of the target's sprite, if it has one, evenly to an opaque one.
class GActionTintTo final : public GActionInterval {
public:
    GActionTintTo(float duration, float r, float g, float b) : GActionInterval(duration), endColor(r, g, b) {}

    Ptr Clone() const override { return TintTo(duration, endColor.r, endColor.g, endColor.b); }
    void StartWithTarget(const Target& go) override;
    void Update(float time) override;

private:
    Engine::Color startColor, endColor, deltaColor;
    Engine::Ref<Engine::SpriteRenderer> sr;
};

}  // namespace Fish
