#pragma once

#include <jni.h>

#include <functional>
#include <map>
#include <mutex>

#include "engine/native/JavaBridge.h"

namespace Engine {

/// The Java bridge of a phone: real calls, through JNI, into a VM that is already running. Texts are UTF-8 here and
/// UTF-16 there, and what is not valid in either becomes U+FFFD. No call leaves a reference or an exception behind.
///
/// Java reaches the engine through the native method that the bridge registers on `PlayerClass`:
/// `static native void sendMessage(String objectName, String methodName, String message)`. It may be called from any
/// Java thread, and the message is delivered on the main thread at the start of a frame, as `Scene::PostMessage` does.
///
/// Any thread may call the bridge: one that is not attached to the VM is attached for as long as it lives. Classes are
/// kept once found, so such a thread, whose class loader knows only the system's classes, still reaches the app's.
class JniBridge final : public JavaBridge {
public:
    /// The calling thread must be attached to the VM, and know the app's classes: on a phone, the main thread. The
    /// bridge finds `PlayerClass` and `classes` now, and registers the native method.
    explicit JniBridge(JavaVM& vm, const std::vector<std::string>& classes = {});
    ~JniBridge() override;

    JavaHandle New(const std::string& className) override;
    JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args,
                         const JavaType& result) override;
    JavaValue Call(const JavaHandle& object, const std::string& method, const JavaArgs& args,
                   const JavaType& result) override;
    JavaValue GetStaticField(const std::string& className, const std::string& field, const JavaType& type) override;
    JavaValue GetField(const JavaHandle& object, const std::string& field, const JavaType& type) override;

private:
    JNIEnv& Env() const;
    std::function<jclass(JNIEnv&, const std::string&)> ClassFinder();

    /// A global reference, found once, with dots in the name. Null with the Java exception pending on a miss.
    jclass ClassOf(JNIEnv& env, const std::string& className);

    JavaVM& _vm;
    std::mutex _classesMutex;
    std::map<std::string, jclass> _classes;
};

}  // namespace Engine
