#include "engine/base/Object.h"

#include "engine/base/Errors.h"

namespace Engine {

void Detail::ThrowNullReference(const std::type_info& type, bool destroyed) {
    const std::string name = Demangle(type.name());
    throw NullReferenceError(destroyed ? "The " + name + " has been destroyed but is still being used"
                                       : "A reference to a " + name + " is not set");
}

}  // namespace Engine
