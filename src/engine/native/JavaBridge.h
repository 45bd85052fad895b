#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Errors.h"

namespace Engine {

/// A Java exception, or a class, method or field that does not exist.
struct JavaError : Error {
    using Error::Error;
};

/// A Java object, released when the last handle to it goes. Each bridge derives its own.
class JavaObject {
public:
    explicit JavaObject(std::string className) : _className(std::move(className)) {}
    virtual ~JavaObject() = default;

    /// The class as which it was asked for, with dots: "android.app.Activity".
    const std::string& ClassName() const { return _className; }

private:
    std::string _className;
};

using JavaHandle = std::shared_ptr<JavaObject>;
using JavaString = std::optional<std::string>;
using JavaBytes = std::optional<Bytes>;

/// An argument or a result: nothing (void), boolean, int, long, String, byte[] or an object. The last three may be
/// null.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, JavaString, JavaBytes, JavaHandle>;
using JavaArgs = std::vector<JavaValue>;

/// The type of a result or a field, which Java needs to find the member.
struct JavaType {
    /// In the order of the alternatives of `JavaValue`.
    enum Kind { Void, Boolean, Int, Long, String, ByteArray, Object };

    static Kind KindOf(const JavaValue& value) { return static_cast<Kind>(value.index()); }

    JavaType(Kind kind) : Of(kind) {}
    static JavaType Class(std::string name) {
        JavaType type(Object);
        type.ClassName = std::move(name);
        return type;
    }

    Kind Of;
    std::string ClassName;  ///< For an object.
};

/// The way into Java. A method is chosen by its name, the types of the arguments and the type of the result, and
/// answers with a value of that type. Every failure is a `JavaError`. Main thread only.
class JavaBridge {
public:
    /// The Java class of the engine, whose static field "currentActivity" holds the app's activity.
    static constexpr const char* PlayerClass = "org.tideshell.Player";

    virtual ~JavaBridge() = default;

    /// The bridge that the app installed at start-up; a `JavaError` when it has none.
    static JavaBridge& Current();
    static void Install(std::shared_ptr<JavaBridge> bridge);

    /// By the constructor without parameters.
    virtual JavaHandle New(const std::string& className) = 0;

    virtual JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args,
                                 const JavaType& result) = 0;
    virtual JavaValue Call(const JavaHandle& object, const std::string& method, const JavaArgs& args,
                           const JavaType& result) = 0;

    virtual JavaValue GetStaticField(const std::string& className, const std::string& field, const JavaType& type) = 0;
    virtual JavaValue GetField(const JavaHandle& object, const std::string& field, const JavaType& type) = 0;
};

}  // namespace Engine
