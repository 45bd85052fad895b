/*
 * Runs the bridge between C++ and Java against a real Java VM inside the test process, with JNI
 * checking on, so that misuse of JNI is printed and fails the case. The VM starts once, on first
 * use, and a class loader of its own loads the probe class. For each case the fixture calls that
 * class's native openBridge, which installs the bridge that the cases then reach through
 * JavaBridge::Current. The cases make calls, read back what Java recorded, and check conversions,
 * errors, threads and object lifetimes.
 */
#include <gmock/gmock.h>

#include "engine/native/JniBridge.h"
#include "shell/core/EventCenter.h"
#include "shell/core/Global.h"
#include "shell/core/SdkEvents.h"
#include "shell/core/UtilityDevice.h"
#include "shell/sdk/AndroidCalls.h"
#include "shell/sdk/Framework4Orvex.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace testing;

namespace {

constexpr const char* Probe = "probe.Probe";

/// All that the VM prints, such as the complaints of -Xcheck:jni.
std::string vmOutput;

// Stands in for the VM's own vfprintf. Text beyond 1023 characters is cut from the copy, while the
// result is the full length, as vfprintf would give. The copy on stderr keeps the output readable
// when a case fails.
jint JNICALL CaptureOutput(FILE*, const char* format, va_list args) {
    char line[1024];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    vmOutput += line;
    std::fputs(line, stderr);
    return length;
}

JavaVM& StartVm() {
    // The class path leaves out the test's classes: like an app's, they come through a class loader of their own.
    std::string texts[] = {"vfprintf", "-Xcheck:jni", "-XX:+UseSerialGC", "-XX:-UsePerfData", "-Xmx64m"};
    std::vector<JavaVMOption> options;
    // By reference, since each option keeps a pointer into its string; a pointer into a loop copy
    // would dangle by the time the VM reads it.
    for (std::string& text : texts) {
        options.push_back({text.data()});
    }
    // The hook belongs to the option named "vfprintf", so that one has to stay first in the list.
    options[0].extraInfo = reinterpret_cast<void*>(CaptureOutput);
    JavaVMInitArgs args{JNI_VERSION_1_6, static_cast<jint>(options.size()), options.data()};
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) throw JavaError("The Java VM did not start");
    return *vm;
}

// GetEnv succeeds only on a thread attached to the VM. The thread that created the VM is attached
// from the start; a new std::thread is not, and would get the error.
JNIEnv& MainEnv(JavaVM& vm) {
    JNIEnv* env = nullptr;
    if (vm.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) throw JavaError("Not attached");
    return *env;
}

JavaVM& MainVm();

/// The class, loaded from the test's classes by a new class loader whose parent is the system's.
jclass LoadThroughOwnLoader(JNIEnv& env, const char* className) {
    // Hardly any JNI call is allowed while an exception is pending, so results pass through here
    // before they are used, and a Java exception becomes a JavaError that names the class.
    const auto checked = [&](auto result) {
        if (env.ExceptionCheck()) {
            env.ExceptionDescribe();
            throw JavaError(std::string("Cannot load ") + className);
        }
        return result;
    };
    // The steps below make twelve local references, within the 16 asked for here; popping the
    // frame frees them together.
    checked(env.PushLocalFrame(16));
    const jclass file = checked(env.FindClass("java/io/File")), uri = checked(env.FindClass("java/net/URI"));
    const jclass url = checked(env.FindClass("java/net/URL"));
    const jclass loader = checked(env.FindClass("java/net/URLClassLoader"));
    const jobject jar = checked(env.NewObject(file, env.GetMethodID(file, "<init>", "(Ljava/lang/String;)V"),
                                              checked(env.NewStringUTF(TEST_CLASSES))));
    // The path goes through File.toURI rather than straight to a URL, because that escapes
    // characters such as spaces.
    const jobject identifier = checked(env.CallObjectMethod(jar, env.GetMethodID(file, "toURI", "()Ljava/net/URI;")));
    const jobject address =
        checked(env.CallObjectMethod(identifier, env.GetMethodID(uri, "toURL", "()Ljava/net/URL;")));
    const jobjectArray addresses = checked(env.NewObjectArray(1, url, address));
    const jobject classes =
        checked(env.NewObject(loader, env.GetMethodID(loader, "<init>", "([Ljava/net/URL;)V"), addresses));
    const jobject found = checked(
        env.CallObjectMethod(classes, env.GetMethodID(loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;"),
                             checked(env.NewStringUTF(className))));
    // Must come before the frame is popped, which ends the local reference to the class.
    const auto global = static_cast<jclass>(env.NewGlobalRef(found));
    env.PopLocalFrame(nullptr);
    return global;
}

/// `Probe.openBridge`. Made in a native method of the app's class, the bridge finds the app's classes, as on a phone.
void JNICALL OpenBridge(JNIEnv*, jclass) {
    // A C++ exception must not unwind through the Java frames that called this method, so it ends
    // here as a test failure.
    try {
        const std::vector<std::string> classes = {Probe, AndroidInterface::FrameworkClass,
                                                  AndroidInterface::ManagerClass};
        JavaBridge::Install(std::make_shared<JniBridge>(MainVm(), classes));
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

JavaVM& MainVm() {
    // JNI does not support several VMs in one process, so all cases share this one. If the start
    // throws, the static stays uninitialised and the next call tries again.
    static JavaVM& vm = StartVm();
    return vm;
}

jclass ProbeClass() {
    // Done once for the process. The native method has to be registered before the fixture first
    // calls it, or Java would throw an UnsatisfiedLinkError.
    static const jclass probe = [] {
        JNIEnv& env = MainEnv(MainVm());
        const jclass type = LoadThroughOwnLoader(env, Probe);
        const JNINativeMethod open{const_cast<char*>("openBridge"), const_cast<char*>("()V"),
                                   reinterpret_cast<void*>(&OpenBridge)};
        if (env.RegisterNatives(type, &open, 1) != JNI_OK) throw JavaError("Cannot register Probe.openBridge");
        return type;
    }();
    return probe;
}

class Jni : public Test {
protected:
    Jni() {
        JNIEnv& env = MainEnv(Vm());
        // Goes through Java instead of calling OpenBridge directly: FindClass uses the loader of
        // the class whose native method is running, and without one the system's, which does not
        // know the probe class.
        env.CallStaticVoidMethod(ProbeClass(), env.GetStaticMethodID(ProbeClass(), "openBridge", "()V"));
    }
    // The output is never cleared, so one complaint from the VM fails this case and the later ones
    // in the same process; look at the first failure.
    ~Jni() override { EXPECT_EQ(vmOutput, ""); }

    static JavaVM& Vm() { return MainVm(); }

    // The Java return type is derived from a default Result, so the C++ type picks the method:
    // Ask<int64_t>("echo", {1}) looks for echo (I)J. Without a type argument nothing is expected
    // back. std::get throws if the bridge answers with another kind.
    template <class Result = std::monostate>
    static Result Ask(const char* method, const JavaArgs& args = {}) {
        return std::get<Result>(JavaBridge::Current().CallStatic(Probe, method, args, JavaType::KindOf(Result())));
    }

    // Also empties Java's record, so that the next check sees later calls alone.
    static JavaString TakeCalls() { return Ask<JavaString>("takeCalls"); }
};

TEST_F(Jni, CarriesEveryCallOfTheAndroidBridge) {
    const Support::LogCapture log;
    AndroidInterface sdk;
    for (const AndroidCall& call : AndroidCalls()) {
        const auto result = call.Run(sdk);
        EXPECT_EQ(TakeCalls(), call.Java);
        EXPECT_TRUE(result == call.Result) << call.Java << " answered " << result.ToString();
    }
    EXPECT_EQ(Global::clientId, "from getClientId");
    EXPECT_THAT(log.Lines(), ElementsAre("[CrashAgent] exception handler enabled"));
}

TEST_F(Jni, AsksForAnIdentifierUntilThereIsOne) {
    AndroidInterface sdk;
    // A null and an empty answer must not be remembered, so Java is asked again in each round.
    // "id" is remembered, and the calls after the loop no longer reach Java.
    for (const JavaString& answer : {JavaString(), JavaString(""), JavaString("id")}) {
        Ask("answerWith", {answer});
        EXPECT_EQ(sdk.GetOriginalDeviceId(), answer);
        EXPECT_EQ(sdk.GetFingerPointId(), answer);
        EXPECT_EQ(TakeCalls(), "getDeviceId()getFingerPointId()");
    }
    EXPECT_EQ(sdk.GetOriginalDeviceId(), "id");
    EXPECT_EQ(sdk.GetFingerPointId(), "id");
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(Jni, ReadsTheVersionNameThroughObjectsAndFields) {
    EXPECT_EQ(UtilityDevice::GetAndroidSystemVersion(), "8.16 of com.example.game, flags 0");
}

TEST_F(Jni, CarriesAnyTextAndNullBothWays) {
    // The length of 3 keeps the zero byte and what follows it. The fish lies beyond U+FFFF, so
    // Java holds it as two surrogates; 1f41f shows that they arrive as one character.
    const std::pair<JavaString, const char*> cases[] = {
        {std::nullopt, "null"}, {"", ""}, {std::string("a\0b", 3), "61 0 62"}, {"é渔🐟", "e9 6e14 1f41f"}};
    for (const auto& [text, codePoints] : cases) {
        EXPECT_EQ(Ask<JavaString>("codePoints", {text}), codePoints);
        EXPECT_EQ(Ask<JavaString>("echo", {text}), text);
    }
    // A byte that is not UTF-8 becomes U+FFFD and leaves the "a" before it alone. Surrogates
    // without a partner become the same on the way back.
    EXPECT_EQ(Ask<JavaString>("codePoints", {JavaString("a\xFF")}), "61 fffd");
    EXPECT_EQ(Ask<JavaString>("loneSurrogates"), "\uFFFDx\uFFFD");

    // Null and empty must stay distinct. Java's bytes are signed, so 128 and 255 pass through as
    // -128 and -1.
    for (const JavaBytes& bytes : {JavaBytes(), JavaBytes(Bytes()), JavaBytes(Bytes{0, 128, 255})}) {
        EXPECT_EQ(Ask<JavaBytes>("echo", {bytes}), bytes);
    }
    EXPECT_FALSE(Ask<bool>("not", {true}));
}

TEST_F(Jni, TurnsFailuresIntoErrorsAndGoesOn) {
    JavaBridge& java = JavaBridge::Current();
    // Failures from different steps: a Java method that throws, an exception that fails while
    // being described, no method of that signature, no class, no field, and a null object.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { Ask<JavaString>("fail"); },
         "probe.Probe.fail ()Ljava/lang/String;: java.lang.IllegalStateException: 坏了"},
        {[] { Ask("failMutely"); }, "cannot describe itself"},
        {[] { Ask<int64_t>("echo", {1}); }, "probe.Probe.echo (I)J: java.lang.NoSuchMethodError"},
        {[&] { java.New("probe.Absent"); }, "NoClassDefFoundError: probe/Absent"},
        {[&] { java.GetStaticField(Probe, "absent", JavaType::Int); }, "NoSuchFieldError"},
        {[&] { java.Call(nullptr, "toString", {}, JavaType::String); }, "null"},
    };
    for (const auto& [use, message] : cases) {
        EXPECT_THAT(use, ThrowsMessage<JavaError>(HasSubstr(message)));
        // An exception left pending in the VM would spoil this next call.
        EXPECT_TRUE(Ask<bool>("not", {false}));
    }
    // The new thread is not attached to the VM, and a bridge must refuse to be made there.
    std::thread([] { EXPECT_THROW(JniBridge{Vm()}, JavaError); }).join();
}

TEST_F(Jni, DeliversAReplyFromAJavaThreadOnTheMainThread) {
    Framework4Orvex::Instance();
    std::vector<std::string> heard;
    const auto main = std::this_thread::get_id();
    EventCenter::Listen(SdkEvents::MSG_LOGIN_SUCCESS, [&](const Engine::Values& args) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        heard.push_back(args.at(0).ToString());
    });
    Ask("replyFromThread", {JavaString(R"({"cmd": "login_success_ret", "token": "t渔"})")});
    // The call into Java has returned by now, yet the listener may run only while a frame is
    // stepped.
    EXPECT_THAT(heard, IsEmpty()) << "only in a frame";
    ASSERT_TRUE(Support::StepUntil([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre(AllOf(HasSubstr("login_success_ret"), HasSubstr("t渔"))));
}

TEST_F(Jni, HandsJavaOnlyWebPagesToOpen) {
    Framework4Orvex::Instance();
    // Drops the calls that creating the framework may have recorded, which would otherwise spoil
    // the first comparison.
    TakeCalls();
    const Support::LogCapture log;
    // The second address has its scheme in capitals, so the check must ignore case.
    for (const std::string page : {"https://store.example.com/app?id=7", "HTTP://example.com/"}) {
        UtilityDevice::OpenURL(page);
        EXPECT_EQ(TakeCalls(), "openUrl(" + page + ")");
    }
    for (const std::string other : {"intent://scan/#Intent;scheme=zxing;end", "file:///sdcard/a.apk", "market:x"}) {
        UtilityDevice::OpenURL(other);
        Framework4Orvex::Instance()->sdkInterface().openUrl(other);
        EXPECT_EQ(TakeCalls(), "") << other;
    }
    EXPECT_THAT(log.Warnings(), Each(HasSubstr("only http and https")));
    // Three addresses, each tried by two routes, give six warnings.
    EXPECT_THAT(log.Warnings(), SizeIs(6));
}

TEST_F(Jni, ServesAThreadThatNativeCodeStartedAndStillFindsTheClasses) {
    // A thread started by native code has no Java frame, so FindClass there would ask the system's
    // loader and miss the probe class.
    std::thread([] {
        EXPECT_EQ(Ask<JavaString>("echo", {JavaString("from a thread of ours")}), "from a thread of ours");
        EXPECT_TRUE(Ask<bool>("isProbe", {JavaBridge::Current().New(Probe)}));
    }).join();
    EXPECT_EQ(Ask<int32_t>("survivors"), 0);
}

TEST_F(Jni, HoldsAnObjectOnlyForAsLongAsItsHandle) {
    JavaHandle kept = JavaBridge::Current().New(Probe);
    // A hundred rounds of text, bytes, a thrown exception and a temporary object; a reference
    // leaked by one of them could keep a probe alive and raise the count above the one that `kept`
    // holds.
    for (int i = 0; i < 100; ++i) {
        Ask<JavaString>("echo", {JavaString("text")});
        Ask<JavaBytes>("echo", {JavaBytes(Bytes(8))});
        EXPECT_THROW(Ask<JavaString>("fail"), JavaError);
        EXPECT_TRUE(Ask<bool>("isProbe", {JavaBridge::Current().New(Probe)}));
    }
    EXPECT_EQ(Ask<int32_t>("survivors"), 1);
    kept.reset();
    EXPECT_EQ(Ask<int32_t>("survivors"), 0);
}

}  // namespace
