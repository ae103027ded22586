// The interface through which the game calls its host when no JVM is present: the desktop host,
// its headless runner and the tests implement it and install it with tumbleroo::setNativeHost
// (jni/GameHost.h). The bridge JniHelper calls it.
#pragma once

#include <string>

namespace tumbleroo {

// A host reachable without a JVM. className uses '/' separators ("com/vorkane/tumbleroo/tumbleroo");
// signature is spelled as the native interface spells it; arg is null for methods without one.
// Returns false when the host has no such method (the call is then a no-op for the game).
class NativeHost {
public:
    virtual ~NativeHost() = default;
    virtual bool callStatic(const std::string& className, const std::string& method,
                            const std::string& signature, const std::string* arg) = 0;
};

}  // namespace tumbleroo
