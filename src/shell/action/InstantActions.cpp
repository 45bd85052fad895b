/*
 * Toggles the sprite's mirror flags, so a second run undoes the first; a target without a
 * SpriteRenderer is left alone.
 */
#include "shell/action/InstantActions.h"

#include "engine/gfx/SpriteRenderer.h"

using namespace Engine;

namespace Fish {

void GActionFlipX::Update(float /*time*/) {
    if (auto* sprite = target->FindComponent<SpriteRenderer>()) sprite->FlipX = !sprite->FlipX;
}

void GActionFlipY::Update(float /*time*/) {
    if (auto* sprite = target->FindComponent<SpriteRenderer>()) sprite->FlipY = !sprite->FlipY;
}

}  // namespace Fish
