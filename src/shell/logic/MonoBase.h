#pragma once

#include "engine/scene/Component.h"

/// Stands in a scene for a component of the game module, and replaces itself by one when it wakes. The new component
/// wakes first, and then gets the values of the public fields that a subclass of the placeholder has registered.
/// If the module has no such class, the miss is logged and the placeholder stays.
class MonoBase : public Engine::Component {
public:
    std::string hotLogic;  ///< The full name of the game's class, such as "DozaRovi.Cannon".

protected:
    void Awake() override;

private:
    void CopyFieldsTo(const Engine::Value& logic, const Engine::Type& logicType);
};
