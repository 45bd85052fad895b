#pragma once

namespace Engine {

template <class T>
struct Reflector;

}  // namespace Engine

/// In a class, lets its `ENGINE_REFLECT` name private members.
#define ENGINE_REFLECTABLE \
    template <class>       \
    friend struct ::Engine::Reflector
