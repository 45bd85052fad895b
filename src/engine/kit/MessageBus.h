#pragma once

#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"

namespace Engine {

/// A message on the bus. Its class is its key.
class IEventMessage {
public:
    virtual ~IEventMessage() = default;
};

using MessageListener = Delegate<void(const IEventMessage&)>;

/// Carries typed messages between parts of the app that do not know each other. Main thread only.
namespace MessageBus {

/// A listener that the class already has is not added again.
void AddListener(std::type_index messageClass, MessageListener listener);
void RemoveListener(std::type_index messageClass, const MessageListener& listener);

/// Calls the listeners of the message's class before it returns, the newest first. One that is removed meanwhile is
/// skipped. An exception ends the call and reaches the sender.
void Send(const IEventMessage& message);

}  // namespace MessageBus

/// Registrations on the bus that end together, at the latest with the group.
class EventGroup {
public:
    EventGroup() = default;
    EventGroup(const EventGroup&) = delete;
    EventGroup& operator=(const EventGroup&) = delete;
    ~EventGroup() { RemoveAllListeners(); }

    /// Registers the listener for each of the classes, in order.
    template <class... Messages>
    void AddListener(const MessageListener& listener) {
        (Add(typeid(Messages), listener), ...);
    }

    void RemoveAllListeners();

private:
    void Add(std::type_index messageClass, const MessageListener& listener);

    std::vector<std::pair<std::type_index, MessageListener>> _registrations;
};

}  // namespace Engine
