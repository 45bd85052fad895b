/*
 * Registers the marker's two strings for access by name.
 */
#include "shell/logic/EventMaker.h"

#include "engine/reflect/Reflect.h"

ENGINE_REFLECT(EventMaker) {
    type.Base<Engine::Marker>().Field("EventName", &EventMaker::EventName).Field("EventParam", &EventMaker::EventParam);
}
