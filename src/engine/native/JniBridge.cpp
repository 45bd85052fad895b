/*
 * Carries calls and field reads into Java through JNI. A public method derives the JNI signature
 * from the C++ arguments and the wanted result, then makes a `MemberUse`, which opens a frame for
 * local references, finds the class and member, converts the arguments, makes the call and turns
 * the result back. A pending Java exception becomes a `JavaError` on the way. What must outlive
 * the frame is copied or held by a global reference. Classes are cached by name in the bridge. In
 * the other direction, `SendMessage` is registered as a native method and posts texts to the
 * scene.
 */
#include "engine/native/JniBridge.h"

#include <fmt/format.h>
#include <utf8.h>

#include <algorithm>
#include <functional>

#include "engine/base/Text.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

/// The calling thread's view of the VM, attaching a thread of our own for as long as it lives.
JNIEnv& EnvOf(JavaVM& vm) {
    JNIEnv* env = nullptr;
    // A thread that is attached already is left as it is, and is not detached at its end.
    if (vm.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return *env;
    struct Attachment {
        JavaVM* Vm = nullptr;
        ~Attachment() {
            if (Vm) Vm->DetachCurrentThread();
        }
    };
    // Its destructor runs when the thread ends, as the VM requires a native thread to detach
    // before it exits.
    thread_local Attachment attachment;
    if (vm.AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        throw JavaError("This thread cannot be attached to the Java VM");
    }
    // Set after success, so that a failed attachment is not followed by a detachment.
    attachment.Vm = &vm;
    return *env;
}

class JniObject final : public JavaObject {
public:
    // Takes a global reference, because the local one ends with the frame of the `MemberUse` that
    // made it. The local one stays the caller's.
    JniObject(JavaVM& vm, JNIEnv& env, jobject local, std::string className)
        : JavaObject(std::move(className)), _vm(vm), _global(env.NewGlobalRef(local)) {}
    // A copy would delete the same global reference a second time.
    JniObject(const JniObject&) = delete;
    JniObject& operator=(const JniObject&) = delete;
    // Looks the environment up anew: a `JNIEnv` belongs to one thread, and the last handle may go
    // on another.
    ~JniObject() override { EnvOf(_vm).DeleteGlobalRef(_global); }

    jobject Get() const { return _global; }

private:
    JavaVM& _vm;
    jobject _global;
};

const JniObject& Unwrap(const JavaHandle& handle, const std::string& usedFor) {
    // The cast gives null for a null handle as well as for an object of another bridge, so one
    // check covers both.
    const auto* object = dynamic_cast<const JniObject*>(handle.get());
    if (!object) throw JavaError(usedFor + ": the Java object is null, or belongs to another bridge");
    return *object;
}

// JNI writes "android.app.Activity" as "android/app/Activity".
std::string WithSlashes(std::string className) {
    std::ranges::replace(className, '.', '/');
    return className;
}

// The table follows the order of `JavaType::Kind` and has no entry for `Object`, which is put
// together from its class name: "java.lang.Object" becomes "Ljava/lang/Object;".
std::string Descriptor(const JavaType& type) {
    constexpr const char* builtIn[] = {"V", "Z", "I", "J", "Ljava/lang/String;", "[B"};
    return type.Of == JavaType::Object ? "L" + WithSlashes(type.ClassName) + ";" : builtIn[type.Of];
}

// An object counts as the class it was asked for as, not as its actual one, because JNI matches
// signatures exactly. A null handle has no class to offer and fits a parameter declared as
// `Object`; a null text or byte array keeps its type through the variant.
JavaType TypeOf(const JavaValue& value) {
    const auto* object = std::get_if<JavaHandle>(&value);
    if (!object) return JavaType::KindOf(value);
    return JavaType::Class(*object ? (*object)->ClassName() : "java.lang.Object");
}

// A text and an int with a boolean result give "(Ljava/lang/String;I)Z".
std::string Signature(const JavaArgs& args, const JavaType& result) {
    std::string signature = "(";
    for (const JavaValue& arg : args) {
        signature += Descriptor(TypeOf(arg));
    }
    return signature + ")" + Descriptor(result);
}

/// Java's texts may hold half a surrogate pair, which UTF-8 cannot.
std::u16string WithoutLoneSurrogates(std::u16string text) {
    // The upper six bits tell the halves apart: D800 to DBFF lead, DC00 to DFFF trail.
    const auto isLead = [&](size_t i) { return (text[i] & 0xFC00) == 0xD800; };
    const auto isTrail = [&](size_t i) { return (text[i] & 0xFC00) == 0xDC00; };
    for (size_t i = 0; i < text.size(); ++i) {
        // At the last unit, `i + 1` reads the string's terminating zero, which is no trail. Of
        // D83D DE00 DE00 the first two stay as a pair, and the third becomes FFFD.
        if (isLead(i) && isTrail(i + 1)) {
            // Steps over the trail, which would be taken for a lone one in the next round.
            ++i;
        } else if (isLead(i) || isTrail(i)) {
            text[i] = u'\uFFFD';
        }
    }
    return text;
}

/// A text of Java's, or empty for null.
std::string TextOf(JNIEnv& env, jstring text) {
    if (!text) return {};
    // The length is in UTF-16 units, not characters. The region is copied, so nothing has to be
    // released to Java afterwards.
    std::u16string units(env.GetStringLength(text), u'\0');
    env.GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf8::utf16to8(WithoutLoneSurrogates(std::move(units)));
}

/// JNI's functions for one way to reach a member, by the type of the result.
template <class Target, class... Member>
struct Accessors {
    template <class Result>
    using Function = Result (JNIEnv::*)(Target, Member...);

    Function<jboolean> boolean;
    Function<jint> int32;
    Function<jlong> int64;
    Function<jobject> object;
    // Fields have no void form, so their tables leave this null; a field must not be read as
    // `Void`.
    Function<void> none = nullptr;
};

// The entries go by position: boolean, int, long, object, void. The functions ending in "A" take
// the arguments as an array, so one pointer type serves any number of them.
constexpr Accessors<jclass, jmethodID, const jvalue*> StaticMethods = {
    &JNIEnv::CallStaticBooleanMethodA, &JNIEnv::CallStaticIntMethodA, &JNIEnv::CallStaticLongMethodA,
    &JNIEnv::CallStaticObjectMethodA, &JNIEnv::CallStaticVoidMethodA};
constexpr Accessors<jobject, jmethodID, const jvalue*> Methods = {&JNIEnv::CallBooleanMethodA, &JNIEnv::CallIntMethodA,
                                                                  &JNIEnv::CallLongMethodA, &JNIEnv::CallObjectMethodA,
                                                                  &JNIEnv::CallVoidMethodA};
constexpr Accessors<jclass, jfieldID> StaticFields = {&JNIEnv::GetStaticBooleanField, &JNIEnv::GetStaticIntField,
                                                      &JNIEnv::GetStaticLongField, &JNIEnv::GetStaticObjectField};
constexpr Accessors<jobject, jfieldID> Fields = {&JNIEnv::GetBooleanField, &JNIEnv::GetIntField, &JNIEnv::GetLongField,
                                                 &JNIEnv::GetObjectField};

/// One use of one Java member. It owns the local references made on the way, and names the member in its errors.
class MemberUse {
public:
    using FindClass = std::function<jclass(JNIEnv&, const std::string&)>;

    MemberUse(JavaVM& vm, FindClass findClass, const std::string& className, std::string name, std::string signature)
        : _vm(vm),
          _env(EnvOf(vm)),
          _findClass(std::move(findClass)),
          _className(className),
          _name(std::move(name)),
          _signature(std::move(signature)) {
        // A signature is longer than its list of arguments, each of which takes one reference at most.
        constexpr size_t otherReferences = 8;
        // If the frame cannot be made, this throws out of the constructor. The destructor then
        // does not run, and no frame is popped that was never pushed.
        Checked(_env.PushLocalFrame(static_cast<jint>(_signature.size() + otherReferences)));
    }
    MemberUse(const MemberUse&) = delete;
    MemberUse& operator=(const MemberUse&) = delete;
    // Frees the local references made since the constructor, also when an error is thrown. Results
    // must have been copied or made global by then.
    ~MemberUse() { _env.PopLocalFrame(nullptr); }

    JNIEnv& Env() const { return _env; }
    // For uses that were given a finder. `Call` and `GetField` pass none, and take the class from
    // the object.
    jclass Class() { return Checked(_findClass(_env, _className)); }

    template <class Id>
    Id Find(Id (JNIEnv::*lookUp)(jclass, const char*, const char*), jclass owner) {
        // Methods and fields are looked up by functions of the same shape. A missing member raises
        // a Java exception, which `Checked` turns into an error that names it.
        return Checked((_env.*lookUp)(owner, _name.c_str(), _signature.c_str()));
    }

    std::vector<jvalue> Arguments(const JavaArgs& args) {
        std::vector<jvalue> values;
        for (const JavaValue& arg : args) {
            // The alternative held by the variant picks the overload of `ToJava`. References in
            // the values are valid as long as this use lives.
            values.push_back(std::visit([this](const auto& value) { return ToJava(value); }, arg));
        }
        return values;
    }

    JavaValue Reach(const auto& accessors, const JavaType& type, auto... member) {
        // Each result is checked before it is converted, since after an exception it means
        // nothing. Texts, byte arrays and objects all arrive as `jobject` and part ways in
        // `FromJava`.
        switch (type.Of) {
            case JavaType::Void: (_env.*accessors.none)(member...); return Checked(JavaValue());
            case JavaType::Boolean: return Checked((_env.*accessors.boolean)(member...)) != JNI_FALSE;
            case JavaType::Int: return int32_t{Checked((_env.*accessors.int32)(member...))};
            case JavaType::Long: return int64_t{Checked((_env.*accessors.int64)(member...))};
            default: return FromJava(Checked((_env.*accessors.object)(member...)), type);
        }
    }

    /// Passes on what a JNI call answered, unless that call raised a Java exception.
    template <class T>
    T Checked(T result) {
        // The exception is cleared as it is described, so the thread can go on using JNI after the
        // error.
        if (_env.ExceptionCheck()) throw JavaError(Description() + ": " + TakeException());
        return result;
    }

private:
    std::string Description() const { return fmt::format("{}.{} {}", _className, _name, _signature); }

    std::string TakeException() {
        const jthrowable exception = _env.ExceptionOccurred();
        // Has to come before the next calls, as JNI forbids them while an exception is pending.
        // The reference to the exception remains usable.
        _env.ExceptionClear();
        const jmethodID toString = _env.GetMethodID(_env.GetObjectClass(exception), "toString", "()Ljava/lang/String;");
        const jobject text = toString ? _env.CallObjectMethod(exception, toString) : nullptr;
        // `toString` may be missing or throw in its turn; that second exception must not stay
        // pending either.
        _env.ExceptionClear();
        return text ? ReadText(static_cast<jstring>(text)) : "a Java exception that cannot describe itself";
    }

    // An empty value stands for a void result and cannot be passed.
    jvalue ToJava(std::monostate) { throw JavaError(Description() + ": an argument has no value"); }
    jvalue ToJava(bool value) { return {.z = value}; }
    jvalue ToJava(int32_t value) { return {.i = value}; }
    jvalue ToJava(int64_t value) { return {.j = value}; }
    jvalue ToJava(const JavaHandle& object) { return {.l = object ? Unwrap(object, Description()).Get() : nullptr}; }

    // Texts travel as UTF-16, because JNI's "UTF" writes U+0000 and everything above U+FFFF in a way of its own.
    jvalue ToJava(const JavaString& text) {
        if (!text) return {.l = nullptr};
        // Repaired first, because `utf8to16` throws on malformed text. The length is taken after
        // the conversion, in UTF-16 units.
        const std::u16string units = utf8::utf8to16(RepairUtf8(*text));
        const auto length = static_cast<jsize>(units.size());
        return {.l = Checked(_env.NewString(reinterpret_cast<const jchar*>(units.data()), length))};
    }

    jvalue ToJava(const JavaBytes& bytes) {
        if (!bytes) return {.l = nullptr};
        const auto length = static_cast<jsize>(bytes->size());
        // Checked before it is filled, as a failed allocation answers null.
        const jbyteArray array = Checked(_env.NewByteArray(length));
        // Java's bytes are signed, but the bits stay the same: 0xFF arrives there as -1.
        _env.SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(bytes->data()));
        return {.l = Checked(array)};
    }

    JavaValue FromJava(jobject object, const JavaType& type) {
        switch (type.Of) {
            case JavaType::String: return object ? JavaString(ReadText(static_cast<jstring>(object))) : std::nullopt;
            case JavaType::ByteArray:
                return object ? JavaBytes(ReadBytes(static_cast<jbyteArray>(object))) : std::nullopt;
            default:
                // Remembers the class that the caller named, which later decides the signature
                // when the object is passed as an argument.
                return JavaHandle(object ? std::make_shared<JniObject>(_vm, _env, object, type.ClassName) : nullptr);
        }
    }

    std::string ReadText(jstring text) { return TextOf(_env, text); }

    Bytes ReadBytes(jbyteArray array) {
        Bytes bytes(_env.GetArrayLength(array));
        _env.GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
        return bytes;
    }

    JavaVM& _vm;
    JNIEnv& _env;
    FindClass _findClass;
    std::string _className;
    std::string _name;
    std::string _signature;
};

/// `PlayerClass.sendMessage`, on whichever Java thread calls it.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring objectName, jstring methodName, jstring message) {
    // The texts are copied before the call returns, as Java's references end with it. A null one
    // becomes empty.
    Scene::PostMessage(TextOf(*env, objectName), TextOf(*env, methodName), TextOf(*env, message));
}

}  // namespace

JniBridge::JniBridge(JavaVM& vm, const std::vector<std::string>& classes) : _vm(vm) {
    JNIEnv* env = nullptr;
    // Does not attach the thread itself: on a thread attached by native code, `FindClass` looks
    // through the system's class loader, which does not know the app's own classes.
    if (vm.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        throw JavaError("This thread is not attached to the Java VM: attach it before making the bridge");
    }
    const auto findClass = ClassFinder();
    for (const std::string& name : classes) {
        // Fills the cache while the app's classes can be found, so later uses on other threads get
        // them from there. The empty name and signature appear in error texts at most.
        MemberUse(vm, findClass, name, "", "").Class();
    }
    MemberUse use(vm, findClass, PlayerClass, "sendMessage",
                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    const JNINativeMethod entry{const_cast<char*>("sendMessage"),
                                const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                                reinterpret_cast<void*>(&SendMessage)};
    // Raises a Java exception if the class declares no such native method, and the constructor
    // then fails.
    use.Checked(env->RegisterNatives(use.Class(), &entry, 1));
}

JniBridge::~JniBridge() {
    JNIEnv& env = Env();
    // The cache owns a global reference to each class, and they are given back here.
    for (const auto& [name, type] : _classes) {
        env.DeleteGlobalRef(type);
    }
}

JNIEnv& JniBridge::Env() const {
    return EnvOf(_vm);
}

std::function<jclass(JNIEnv&, const std::string&)> JniBridge::ClassFinder() {
    // Holds `this`, so the finder must not outlive the bridge; the uses that receive it are locals
    // of the bridge's own methods.
    return [this](JNIEnv& env, const std::string& name) { return ClassOf(env, name); };
}

jclass JniBridge::ClassOf(JNIEnv& env, const std::string& className) {
    // Held during the lookup too, so that two threads cannot both add a global reference for one
    // class.
    const std::scoped_lock lock(_classesMutex);
    if (const auto found = _classes.find(className); found != _classes.end()) return found->second;
    const jclass local = env.FindClass(WithSlashes(className).c_str());
    // Leaves the Java exception pending for `Checked` to report. The failure is not cached, and
    // the next use looks again.
    if (!local) return nullptr;
    // The cached class has to outlast the current frame and serve other threads, which a local
    // reference can do neither of.
    const auto global = static_cast<jclass>(env.NewGlobalRef(local));
    env.DeleteLocalRef(local);
    return _classes[className] = global;
}

JavaHandle JniBridge::New(const std::string& className) {
    // JNI's name for a constructor, whose result counts as void.
    MemberUse use(_vm, ClassFinder(), className, "<init>", "()V");
    const jclass type = use.Class();
    const jobject object = use.Checked(use.Env().NewObject(type, use.Find(&JNIEnv::GetMethodID, type)));
    // The handle takes its global reference before `use` is destroyed and the local one goes with
    // it.
    return std::make_shared<JniObject>(_vm, use.Env(), object, className);
}

JavaValue JniBridge::CallStatic(const std::string& className, const std::string& method, const JavaArgs& args,
                                const JavaType& result) {
    MemberUse use(_vm, ClassFinder(), className, method, Signature(args, result));
    // Kept in a variable, because the call reads the array through a bare pointer.
    const std::vector<jvalue> values = use.Arguments(args);
    const jclass type = use.Class();
    return use.Reach(StaticMethods, result, type, use.Find(&JNIEnv::GetStaticMethodID, type), values.data());
}

JavaValue JniBridge::Call(const JavaHandle& object, const std::string& method, const JavaArgs& args,
                          const JavaType& result) {
    // Throws for a null handle before any JNI call is made.
    const jobject target = Unwrap(object, method).Get();
    MemberUse use(_vm, nullptr, object->ClassName(), method, Signature(args, result));
    const std::vector<jvalue> values = use.Arguments(args);
    // Searches the object's actual class, so a method that is missing from the class it was asked
    // for as is found too. The class name above serves the error texts.
    const jmethodID id = use.Find(&JNIEnv::GetMethodID, use.Env().GetObjectClass(target));
    return use.Reach(Methods, result, target, id, values.data());
}

JavaValue JniBridge::GetStaticField(const std::string& className, const std::string& field, const JavaType& type) {
    // A field's signature is its bare type, such as "I", without parentheses.
    MemberUse use(_vm, ClassFinder(), className, field, Descriptor(type));
    const jclass owner = use.Class();
    return use.Reach(StaticFields, type, owner, use.Find(&JNIEnv::GetStaticFieldID, owner));
}

JavaValue JniBridge::GetField(const JavaHandle& object, const std::string& field, const JavaType& type) {
    const jobject target = Unwrap(object, field).Get();
    MemberUse use(_vm, nullptr, object->ClassName(), field, Descriptor(type));
    // As in `Call`, the actual class of the object is searched, including the fields it inherits.
    return use.Reach(Fields, type, target, use.Find(&JNIEnv::GetFieldID, use.Env().GetObjectClass(target)));
}

}  // namespace Engine
