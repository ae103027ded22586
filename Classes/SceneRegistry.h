// Scene classes by name, for jumping straight to a scene (the desktop host's --scene NAME, tests)
// and for scenes that must not depend on each other's headers (the splash opening the home scene).
//
// A scene class registers itself with one line in its source file, after its definitions:
//     REGISTER_SCENE(Main_screen)
// The build collects these lines into the list of registered scenes, so a registration is never
// dropped by the linker.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

class SceneRegistry {
public:
    // A class's static scene(): a new autoreleased scene holding the class's layer.
    using Factory = engine::Scene* (*)();

    // Adds (or replaces) a named factory.
    static void add(const std::string& name, Factory factory);
    // The factory registered under name, or null.
    static Factory find(const std::string& name);
    // A new scene of the named class, or null when no such class is registered.
    static engine::Scene* create(const std::string& name);
    // Registered names, sorted.
    static std::vector<std::string> names();
};

// Defines the registration function the build's scene list calls for Class.
#define REGISTER_SCENE(Class) \
    void tumbleroo_register_scene_##Class() { SceneRegistry::add(#Class, &Class::scene); }
