// Calls from the game to static methods of the host's classes.
//
// When the library was loaded by a JVM, its handle (stored at load) is used: the class is looked up
// by name, the static method by name and signature, and called on the current thread (attached to
// the JVM when it is not yet). Otherwise the call goes to the installed NativeHost (the desktop host
// and the tests). With neither, or when the class or method cannot be found, the call does nothing.
#pragma once

#include <string>

#include <jni.h>

namespace tumbleroo {
class NativeHost;
}

class JniHelper {
public:
    // The JVM that loaded the library (null when none); stored by JNI_OnLoad.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The environment of the calling thread, attaching it when needed; null without a JVM.
    static JNIEnv* getEnv();

    // The host used when there is no JVM (not owned; null removes it).
    static void setNativeHost(tumbleroo::NativeHost* host);
    static tumbleroo::NativeHost* getNativeHost();

    // Calls className.method(signature) with an optional string argument and ignores any result.
    // className uses '/' separators. Returns false when nothing was called.
    static bool callStaticMethod(const char* className, const char* method, const char* signature,
                                 const std::string* arg = nullptr);
};
