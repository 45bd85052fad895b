#include "shell/logic/CLRManager.h"

#include "engine/assets/AssetManager.h"
#include "engine/base/Settings.h"
#include "engine/loader/ModuleAbi.h"
#include "engine/loader/ModuleLoader.h"
#include "engine/reflect/DataNode.h"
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

std::string TypeName(std::type_index type) {
    return type == typeid(std::string) ? "std::string" : Demangle(type.name());
}

/// As C++ would declare it, such as "static void Start(int)".
std::string Declaration(bool isStatic, std::type_index result, const std::string& name,
                        const CLRManager::TypeList& parameters) {
    std::vector<std::string> names;
    std::ranges::transform(parameters, std::back_inserter(names), TypeName);
    return fmt::format("{}{} {}({})", isStatic ? "static " : "", TypeName(result), name, fmt::join(names, ", "));
}

/// The entry method `name` with its wanted signature; the result only counts where the app reads it.
template <class Result, class... Parameters>
const Method* FindEntry(const TypeRegistry& module, const char* name) {
    const Type* entry = module.Find(EntryClass);
    const CLRManager::TypeList parameterTypes{typeid(Parameters)...};
    const std::string fullName = fmt::format("{}.{}", EntryClass, name);
    const std::vector<const Method*> declared =
        entry ? entry->Methods(name, BindingFlags::Any) : std::vector<const Method*>{};
    const auto fits = [&](const Method* method) {
        return method->IsStatic && method->IsPublic && method->ParameterTypes == parameterTypes &&
               (std::is_void_v<Result> || method->ResultType == typeid(Result));
    };
    if (const auto found = std::ranges::find_if(declared, fits); found != declared.end()) return *found;

    if (declared.empty()) {
        throw GameStartError(fullName, fmt::format("the game module has no public static method {}", fullName),
                             fmt::format("give {} the public static methods Start, Update, LateUpdate, CheckReleaseDLL "
                                         "and SetOrvexDefine, and publish the module again",
                                         EntryClass));
    }
    const std::string wanted = Declaration(true, typeid(Result), name, parameterTypes);
    std::vector<std::string> found;
    for (const Method* method : declared) {
        found.push_back(Declaration(method->IsStatic, method->ResultType, name, method->ParameterTypes));
    }
    throw GameStartError(fullName,
                         fmt::format("the game module declares {} as {}, where the app calls {}", fullName,
                                     fmt::join(found, " and "), wanted),
                         fmt::format("declare it as public {}, and publish the module again", wanted));
}

template <class Result, class... Parameters>
Delegate<Result(const Parameters&...)> BindEntry(const TypeRegistry& module, const char* name) {
    const Method* method = FindEntry<Result, Parameters...>(module, name);

    return [method](const Parameters&... arguments) {
        const Value result = method->Invoke({}, {Value(arguments)...});
        if constexpr (!std::is_void_v<Result>) return result.As<Result>();
    };
}

/// What whoever ships the game can do about the exception being handled, which the entry method `name` threw: mend the
/// setting or the content file where the fault lies, else the method. Only inside a `catch` block.
std::string WayOutOfCaught(const char* name) {
    try {
        throw;
    } catch (const SettingError& error) {
        return fmt::format("mend the setting \"{}\" in the app's settings", error.Key);
    } catch (const MissingAssetError& error) {
        return fmt::format("ship \"{}\" in {} and publish the content again", error.Location, error.Package);
    } catch (const DataError& error) {
        return fmt::format("mend {} in the content and publish the content again", error.File);
    } catch (...) {
        return fmt::format("mend the failure in {}.{} and publish the module again", EntryClass, name);
    }
}

/// Calls an entry method of the game, and turns whatever it throws into a `GameStartError` that names it.
template <class Call>
auto CallEntry(const char* name, Call call) {
    try {
        return call();
    } catch (...) {
        throw GameStartError(fmt::format("{}.{}", EntryClass, name), DescribeCaught().Text, WayOutOfCaught(name));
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
