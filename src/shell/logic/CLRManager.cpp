#include "shell/logic/CLRManager.h"

#include "engine/assets/AssetManager.h"
#include "engine/loader/ModuleAbi.h"
#include "engine/loader/ModuleLoader.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"

using namespace Engine;

namespace {

constexpr const char* EntryClass = "DozaRovi.Main";

/// "Instance, Public"; the plain number where a bit has no name.
std::string FlagsText(int flags) {
    constexpr std::array names{"IgnoreCase", "DeclaredOnly", "Instance",        "Static",
                               "Public",     "NonPublic",    "FlattenHierarchy"};
    if (flags == 0) return "Default";
    if (flags >> names.size() != 0) return std::to_string(flags);

    std::vector<const char*> set;
    for (size_t bit = 0; bit < names.size(); ++bit) {
        if (flags >> bit & 1) set.push_back(names[bit]);
    }
    return fmt::format("{}", fmt::join(set, ", "));
}

template <class Result, class... Parameters>
Delegate<Result(const Parameters&...)> BindEntry(const TypeRegistry& module, const char* name) {
    const Type* entry = module.Find(EntryClass);
    const CLRManager::TypeList parameterTypes{typeid(Parameters)...};
    const Method* method =
        entry ? entry->FindMethod(name, BindingFlags::Static | BindingFlags::Public, parameterTypes) : nullptr;
    if (!method) {
        throw GameStartError(fmt::format("{}.{}", EntryClass, name),
                             fmt::format("the game module has no public static method {}.{}", EntryClass, name),
                             fmt::format("give {} the public static methods Start, Update, LateUpdate, CheckReleaseDLL "
                                         "and SetOrvexDefine, and publish the module again",
                                         EntryClass));
    }

    return [method](const Parameters&... arguments) {
        const Value result = method->Invoke({}, {Value(arguments)...});
        if constexpr (!std::is_void_v<Result>) return result.As<Result>();
    };
}

/// Calls an entry method of the game, and turns whatever it throws into a `GameStartError` that names it.
template <class Call>
auto CallEntry(const char* name, Call call) {
    try {
        return call();
    } catch (...) {
        throw GameStartError(fmt::format("{}.{}", EntryClass, name), DescribeCaught().Text,
                             fmt::format("mend the failure in {}.{} and publish the module again", EntryClass, name));
    }
}

}  // namespace

struct CLRManager::Query {
    const std::string& ClassName;
    const std::string& MemberName;
    int Flags;
    bool IsMainAssemblyType;

    std::string Key() const { return ClassName + "." + MemberName; }
};

CLRManager& CLRManager::Instance() {
    static auto& instance = *new CLRManager;
    return instance;
}

bool CLRManager::StartGame() {
    const TypeRegistry* previous = _gameAssembly;
    LoadGameAssembly();
    _startFun = BindEntry<void>(*_gameAssembly, "Start");
    auto update = BindEntry<void>(*_gameAssembly, "Update");
    auto lateUpdate = BindEntry<void>(*_gameAssembly, "LateUpdate");
    _checkReleaseFun = BindEntry<bool>(*_gameAssembly, "CheckReleaseDLL");
    _setOrvexDefineFun = BindEntry<void, std::string>(*_gameAssembly, "SetOrvexDefine");

    if (!CallEntry("CheckReleaseDLL", [&] { return _checkReleaseFun(); })) {
        GameLogger::LogError("ModuleLoader : 请使用Release版本程序集！");
        TypeRegistry::Withdraw(*_gameAssembly);
        _gameAssembly = previous;
        return false;
    }
    for (const char* define : {"ORVEX_ANDROID", "ENABLE_PMON", "UPGRADE_PROTOCOL"}) {
        CallEntry("SetOrvexDefine", [&] { _setOrvexDefineFun(define); });
    }
    CallEntry("Start", [&] { _startFun(); });

    // Only now, or after an earlier start the frames would go to a module that has been turned away.
    _updateFun = std::move(update);
    _lateUpdateFun = std::move(lateUpdate);
    _inited = true;
    return true;
}

void CLRManager::LoadGameAssembly() {
    _methodCache.clear();
    _propertyCache.clear();
    _fieldCache.clear();
    for (const auto& image : Resources::LoadAll<TextAsset>("metadata")) {
        ModuleLoader::LoadMetadata(image->Content(), ModuleLoader::MetadataMode::SuperSet);
    }

    std::shared_ptr<TextAsset> image;
    try {
        const AssetHandle handle =
            AssetManager::GetPackage(Global::FishPackageName).LoadAssetSync<TextAsset>(GameAssemblyPath);
        image = handle.AssetObject<TextAsset>();
        handle.Release();
    } catch (...) {
        throw GameStartError(
            GameAssemblyPath, DescribeCaught().Text,
            fmt::format("ship the game module in {} and publish the content again", Global::FishPackageName));
    }

    if (image->Content().empty()) {
        throw GameStartError(
            GameAssemblyPath, "程序集为空！",
            fmt::format("ship the game module in {} and publish the content again", Global::FishPackageName));
    }
    try {
        _gameAssembly = &ModuleLoader::Load(image->Content());
    } catch (const ModuleLoader::LoadError& error) {
        throw GameStartError(ModuleAbi::EntryName, error.what(),
                             "build the module with tideshell_add_game_module against this app's SDK, and publish it "
                             "again");
    }
}

void CLRManager::UpdateGame() {
    if (_inited) CallFrame("Update", _updateFun);
}

void CLRManager::LateUpdateGame() {
    if (_inited) CallFrame("LateUpdate", _lateUpdateFun);
}

void CLRManager::CallFrame(const char* name, const Delegate<void()>& call) {
    try {
        call();
    } catch (...) {
        GameLogger::LogError(fmt::format("{}.{} failed: {}", EntryClass, name, DescribeCaught().Text));
    }
}

const Type* CLRManager::FindClass(const std::string& className, bool isMainAssemblyType) const {
    const TypeRegistry* registry = isMainAssemblyType ? &TypeRegistry::Host() : _gameAssembly;
    const Type* type = registry ? registry->Find(className) : nullptr;
    if (!type) GameLogger::LogError("not found class " + className);
    return type;
}

template <class Cache, class Find>
typename Cache::mapped_type CLRManager::FindMember(Cache& cache, const typename Cache::key_type& key, const char* kind,
                                                   const Query& query, Find find) {
    if (const auto cached = cache.find(key); cached != cache.end()) return cached->second;

    const Type* type = FindClass(query.ClassName, query.IsMainAssemblyType);
    if (!type) return nullptr;
    if (const auto* member = find(*type, query.Flags > 0 ? BindingFlags{query.Flags} : BindingFlags::Default)) {
        return cache[key] = member;
    }
    GameLogger::LogErrorFormat("not found class {0} {1} {2} {3}", kind, query.ClassName, query.MemberName,
                               FlagsText(query.Flags));
    return nullptr;
}

const Variable* CLRManager::FindField(const Query& query) {
    return FindMember(_fieldCache, query.Key(), "field", query,
                      [&](const Type& type, BindingFlags flags) { return type.FindField(query.MemberName, flags); });
}

const Variable* CLRManager::FindProperty(const Query& query) {
    return FindMember(_propertyCache, query.Key(), "property", query,
                      [&](const Type& type, BindingFlags flags) { return type.FindProperty(query.MemberName, flags); });
}

Value CLRManager::GetType(const std::string& className, bool isMainAssemblyType) {
    const Type* type = FindClass(className, isMainAssemblyType);
    return type ? Value(type) : Value(false);
}

Value CLRManager::GetFieldValue(const Value& target, const std::string& className, const std::string& filedName,
                                int bindingFlags, bool isMainAssemblyType) {
    const Variable* field = FindField({className, filedName, bindingFlags, isMainAssemblyType});
    return field ? field->Get(target) : Value(false);
}

bool CLRManager::SetFieldValue(const Value& target, const std::string& className, const std::string& filedName,
                               const Value& para, int bindingFlags, bool isMainAssemblyType) {
    const Variable* field = FindField({className, filedName, bindingFlags, isMainAssemblyType});
    if (field) field->Set(target, para);
    return field != nullptr;
}

Value CLRManager::GetPropertyValue(const Value& target, const std::string& className, const std::string& propertyName,
                                   int bindingFlags, bool isMainAssemblyType) {
    const Variable* property = FindProperty({className, propertyName, bindingFlags, isMainAssemblyType});
    return property ? property->Get(target) : Value(false);
}

bool CLRManager::SetPropertyValue(const Value& target, const std::string& className, const std::string& propertyName,
                                  const Value& para, int bindingFlags, bool isMainAssemblyType) {
    const Variable* property = FindProperty({className, propertyName, bindingFlags, isMainAssemblyType});
    if (property) property->Set(target, para);
    return property != nullptr;
}

Value CLRManager::InvokeMethod(const Value& target, const std::string& className, const std::string& methodName,
                               int bindingFlags, bool isMainAssemblyType, bool useParamsType,
                               const TypeList& paramTypes, const Values& paras) {
    const Query query{className, methodName, bindingFlags, isMainAssemblyType};
    const MethodKey key{query.Key(), useParamsType ? std::optional(paramTypes) : std::nullopt};
    const Method* method = FindMember(_methodCache, key, "method", query, [&](const Type& type, BindingFlags flags) {
        return useParamsType ? type.FindMethod(methodName, flags, paramTypes) : type.FindMethod(methodName, flags);
    });
    return method ? method->Invoke(target, paras) : Value(false);
}
