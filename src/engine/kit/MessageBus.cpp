/*
 * Keeps a list of listeners for each exact message class and calls those of a message's own class.
 * An `EventGroup` notes what it adds, so that it can take all of it off the bus at once. Both work
 * on the same lists, even while a message is being sent.
 */
#include "engine/kit/MessageBus.h"

#include <algorithm>
#include <ranges>
#include <unordered_map>

namespace Engine {

namespace {

std::vector<MessageListener>& ListenersOf(std::type_index messageClass) {
    static auto& listeners = *new std::unordered_map<std::type_index, std::vector<MessageListener>>;
    return listeners[messageClass];
}

bool IsListening(std::type_index messageClass, const MessageListener& listener) {
    return std::ranges::count(ListenersOf(messageClass), listener) > 0;
}

}  // namespace

void MessageBus::AddListener(std::type_index messageClass, MessageListener listener) {
    if (!IsListening(messageClass, listener)) ListenersOf(messageClass).push_back(std::move(listener));
}

void MessageBus::RemoveListener(std::type_index messageClass, const MessageListener& listener) {
    std::erase(ListenersOf(messageClass), listener);
}

void MessageBus::Send(const IEventMessage& message) {
    const std::type_index messageClass = typeid(message);
    // A copy, because listeners may add or remove others meanwhile. Of A, B and C, C runs first;
    // if it removes B, A is next. One that is added now waits for the next message.
    const auto listeners = ListenersOf(messageClass);
    for (const auto& listener : std::views::reverse(listeners)) {
        if (listener && IsListening(messageClass, listener)) listener(message);
    }
}

void EventGroup::Add(std::type_index messageClass, const MessageListener& listener) {
    MessageBus::AddListener(messageClass, listener);
    _registrations.emplace_back(messageClass, listener);
}

void EventGroup::RemoveAllListeners() {
    // The member is emptied before the loop, so a second call, such as the destructor's, finds
    // nothing to remove.
    for (const auto& [messageClass, listener] : std::exchange(_registrations, {})) {
        MessageBus::RemoveListener(messageClass, listener);
    }
}

}  // namespace Engine
