/*
 * Turns clicks on a button or toggle into an event on the bus that carries the name of the chosen
 * sound, and plays nothing itself.
 */
#include "shell/audio/SonellSoundTrigger.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Controls.h"
#include "shell/core/EventCenter.h"
#include "shell/core/Events.h"

using namespace Engine;
using SonellSound::SonellSoundTrigger;

void SonellSoundTrigger::Awake() {
    if (!GetComponent<Button>() && !GetComponent<Toggle>()) Destroy(this);
}

void SonellSoundTrigger::OnPointerClick(const PointerEventData&) {
    EventCenter::Trigger(Events::PLAY_UI_BTN_CLICK_SOUND, {EnumName(EventName)});
}

// The names go by position, so they must follow the enum's order: Play_ui_click_select has value 3
// and takes the fourth name.
ENGINE_REFLECT(SonellSound::ESonellEvent) {
    type.EnumeratorsInOrder({"Play_ui_click_close", "Play_ui_click_error", "Play_ui_click_list", "Play_ui_click_select",
                             "Play_ui_click_switch", "Play_ui_click_tag", "Play_ui_game_begin"});
}

ENGINE_REFLECT(SonellSound::SonellSoundTrigger) {
    type.Base<Component>().Field("EventName", &SonellSoundTrigger::EventName);
}
