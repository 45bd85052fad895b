#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/reflect/TypeRegistry.h"

/// Why the game did not start: the entry point at which it failed, and what whoever ships the game can do about it.
struct GameStartError : Engine::Error {
    GameStartError(std::string entryPoint, const std::string& reason, std::string wayOut)
        : Error(reason), EntryPoint(std::move(entryPoint)), WayOut(std::move(wayOut)) {}

    std::string EntryPoint;  ///< Such as "DozaRovi.Main.Start".
    std::string WayOut;
};

/// The host of the game logic: it loads the game's module, starts it, forwards the frames to it, and reaches its types
/// and the host's by name. Main thread only.
///
/// In the look-ups, `className` is a full name such as "DozaRovi.Main", and `isMainAssemblyType` picks the host's types
/// in place of the game's. `bindingFlags` holds bits of `Engine::BindingFlags`; 0 or less finds the public members. A
/// static member takes a null target. A miss writes an error line and answers false. A member that has been found once
/// answers for its name from then on, whatever the flags. A wrong target or argument is an exception, and so is one
/// that the member throws.
class CLRManager {
public:
    using CheckReleaseDelegate = Engine::Delegate<bool()>;
    using SetOrvexDefineDelegate = Engine::Delegate<void(const std::string& define)>;
    using TypeList = std::vector<std::type_index>;

    /// Where the fish package holds the module.
    static constexpr const char* GameAssemblyPath = "Assets/GameRes/Game/game_data.bytes";

    static CLRManager& Instance();

    /// The entry method that tells a release build; the release check fails when it answers false.
    static constexpr const char* ReleaseCheck = "DozaRovi.Main.CheckReleaseDLL";

    /// Loads the module and calls `DozaRovi.Main.Start`. False, with an error line, when it is no release build; its
    /// types are then withdrawn, so that no scene reaches them. A module that is missing, cannot be loaded, lacks one
    /// of the five entry methods, declares one otherwise than it is called, or throws from one is a `GameStartError`;
    /// one that cannot be loaded is not registered. The way out of a throw that a setting or a file of the content
    /// caused names that setting or file.
    bool StartGame();

    /// Only makes the module's types known, for scenes that are opened without starting the game. A `GameStartError`
    /// when the module is missing or cannot be loaded.
    void LoadGameAssembly();

    /// Nothing until a game has started. What the game throws is logged with the name of the entry method.
    void UpdateGame();
    void LateUpdateGame();

    /// Holds a `const Engine::Type*`.
    Engine::Value GetType(const std::string& className, bool isMainAssemblyType);

    Engine::Value GetFieldValue(const Engine::Value& target, const std::string& className, const std::string& filedName,
                                int bindingFlags, bool isMainAssemblyType);
    bool SetFieldValue(const Engine::Value& target, const std::string& className, const std::string& filedName,
                       const Engine::Value& para, int bindingFlags, bool isMainAssemblyType);

    Engine::Value GetPropertyValue(const Engine::Value& target, const std::string& className,
                                   const std::string& propertyName, int bindingFlags, bool isMainAssemblyType);
    bool SetPropertyValue(const Engine::Value& target, const std::string& className, const std::string& propertyName,
                          const Engine::Value& para, int bindingFlags, bool isMainAssemblyType);

    /// With `useParamsType`, the overload whose parameters are exactly `paramTypes`. Without it, a name that has
    /// overloads is an `AmbiguousMatchError`.
    Engine::Value InvokeMethod(const Engine::Value& target, const std::string& className, const std::string& methodName,
                               int bindingFlags, bool isMainAssemblyType, bool useParamsType,
                               const TypeList& paramTypes, const Engine::Values& paras);

private:
    struct Query;
    using MethodKey = std::pair<std::string, std::optional<TypeList>>;

    CLRManager() = default;

    static void CallFrame(const char* name, const Engine::Delegate<void()>& call);
    const Engine::Type* FindClass(const std::string& className, bool isMainAssemblyType) const;
    const Engine::Variable* FindField(const Query& query);
    const Engine::Variable* FindProperty(const Query& query);

    template <class Cache, class Find>
    typename Cache::mapped_type FindMember(Cache& cache, const typename Cache::key_type& key, const char* kind,
                                           const Query& query, Find find);

    const Engine::TypeRegistry* _gameAssembly = nullptr;
    Engine::Delegate<void()> _startFun;
    Engine::Delegate<void()> _updateFun;
    Engine::Delegate<void()> _lateUpdateFun;
    CheckReleaseDelegate _checkReleaseFun;
    SetOrvexDefineDelegate _setOrvexDefineFun;
    bool _inited = false;
    std::map<MethodKey, const Engine::Method*> _methodCache;
    std::map<std::string, const Engine::Variable*> _propertyCache;
    std::map<std::string, const Engine::Variable*> _fieldCache;
};
