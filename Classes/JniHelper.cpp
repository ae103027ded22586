/*
 * Routes static calls to Java when a JVM is stored and to the installed NativeHost otherwise.
 * callStaticMethod makes that choice; getEnv supplies the environment for the current thread, and
 * callThroughJvm does the lookup, the call and the clean-up. Both handles are atomic, so they can
 * be set and read from different threads without a lock.
 */
#include "Classes/JniHelper.h"

#include <atomic>

#include "Classes/NativeHost.h"
#include "engine/base/Log.h"

namespace {

std::atomic<JavaVM*> javaVM{nullptr};
std::atomic<tumbleroo::NativeHost*> nativeHost{nullptr};

// Clears a pending Java exception after a failed lookup; true when there was one.
bool clearException(JNIEnv* env) {
    // JNI forbids most calls while an exception is pending, so it has to be cleared before the
    // next lookup or call.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The return type of a method signature: the text after ')'.
char returnKind(const char* signature) {
    // "(Ljava/lang/String;)V" gives 'V' and "()Ljava/lang/String;" gives 'L'. A signature without
    // ')' counts as void.
    const char* close = signature;
    while (*close && *close != ')') ++close;
    return *close == ')' ? close[1] : 'V';
}

bool callThroughJvm(JNIEnv* env, const char* className, const char* method, const char* signature,
                    const std::string* arg) {
    jclass cls = env->FindClass(className);
    if (clearException(env) || !cls) {
        engine::log("JniHelper: class %s not found", className);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (clearException(env) || !id) {
        engine::log("JniHelper: static method %s.%s%s not found", className, method, signature);
        env->DeleteLocalRef(cls);
        return false;
    }
    jstring text = arg ? env->NewStringUTF(arg->c_str()) : nullptr;
    // Any kind other than 'V' is called as returning an object, so signatures must end in V or an
    // object type. They must also declare a string parameter exactly when arg is given.
    if (returnKind(signature) == 'V') {
        if (text)
            env->CallStaticVoidMethod(cls, id, text);
        else
            env->CallStaticVoidMethod(cls, id);
    } else {
        jobject result =
            text ? env->CallStaticObjectMethod(cls, id, text) : env->CallStaticObjectMethod(cls, id);
        if (result) env->DeleteLocalRef(result);
    }
    // A method that throws was still called, so the result stays true.
    if (clearException(env)) engine::log("JniHelper: %s.%s threw", className, method);
    // Local references are otherwise freed only on return to Java, which a natively created thread
    // may never do.
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    return true;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

JNIEnv* JniHelper::getEnv() {
    // Read once, so that the null check and the use see the same pointer.
    JavaVM* vm = javaVM;
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    // A natively created thread starts detached. Attaching fills env, and later calls on that
    // thread get JNI_OK straight away.
    if (status == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
            engine::log("JniHelper: cannot attach the thread to the JVM");
            return nullptr;
        }
    } else if (status != JNI_OK) {
        engine::log("JniHelper: no JNI environment (%d)", static_cast<int>(status));
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

void JniHelper::setNativeHost(tumbleroo::NativeHost* host) {
    nativeHost = host;
}

tumbleroo::NativeHost* JniHelper::getNativeHost() {
    return nativeHost;
}

bool JniHelper::callStaticMethod(const char* className, const char* method, const char* signature,
                                 const std::string* arg) {
    // A stored JVM takes precedence: if its call fails, the NativeHost is not tried.
    if (javaVM) {
        JNIEnv* env = getEnv();
        return env && callThroughJvm(env, className, method, signature, arg);
    }
    if (tumbleroo::NativeHost* host = nativeHost) return host->callStatic(className, method, signature, arg);
    return false;
}
