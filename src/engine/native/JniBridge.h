#pragma once

#include <jni.h>

#include "engine/native/JavaBridge.h"

namespace Engine {

/// The Java bridge of a phone: real calls, through JNI, into a VM that is already running. Texts are UTF-8 here and
/// UTF-16 there, and what is not valid in either becomes U+FFFD. No call leaves a reference or an exception behind.
class JniBridge final : public JavaBridge {
public:
    /// The calling thread must be attached to the VM, and stay so for as long as the bridge and its objects live.
    explicit JniBridge(JavaVM& vm);

    JavaHandle New(const std::string& className) override;
    JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args,
                         const JavaType& result) override;
    JavaValue Call(const JavaHandle& object, const std::string& method, const JavaArgs& args,
                   const JavaType& result) override;
    JavaValue GetStaticField(const std::string& className, const std::string& field, const JavaType& type) override;
    JavaValue GetField(const JavaHandle& object, const std::string& field, const JavaType& type) override;

private:
    JNIEnv* _env = nullptr;
};

}  // namespace Engine
