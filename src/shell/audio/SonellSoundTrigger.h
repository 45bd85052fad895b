#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace SonellSound {

enum class ESonellEvent {
    Play_ui_click_close,
    Play_ui_click_error,
    Play_ui_click_list,
    Play_ui_click_select,
    Play_ui_click_switch,
    Play_ui_click_tag,
    Play_ui_game_begin,
};

/// Announces every click on its button or toggle, interactable or not, for the game logic to play a sound: it raises
/// `Events::PLAY_UI_BTN_CLICK_SOUND` with the name of `EventName`. On any other object it removes itself.
class SonellSoundTrigger final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    ESonellEvent EventName = ESonellEvent::Play_ui_click_select;

    void OnPointerClick(const Engine::PointerEventData& eventData) override;

private:
    void Awake() override;
};

}  // namespace SonellSound
