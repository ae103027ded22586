// Scene classes by name, for jumping straight to a scene (the desktop host's --scene NAME, tests)
// and for scenes that must not depend on each other's headers (the splash opening the home scene).
//
// A scene class registers itself with one line in its source file, after its definitions:
//     REGISTER_SCENE(Main_screen)
// The build collects these lines into the list of registered scenes, so a registration is never
// dropped by the linker.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

class SceneRegistry {
public:
    // A class's static scene(): a new autoreleased scene holding the class's layer.
    using Factory = engine::Scene* (*)();

    // Adds (or replaces) a named factory.
    static void add(const std::string& name, Factory factory);
    // Drops a name (tests that stand in for a scene).
    static void remove(const std::string& name);
    // The factory registered under name, or null.
    static Factory find(const std::string& name);
    // A new scene of the named class, or null when no such class is registered.
    static engine::Scene* create(const std::string& name);
    // Registered names, sorted.
    static std::vector<std::string> names();

    // Class name of a node ("Main_screen"); for a scene built by a scene class, the class of its
    // layer; a transition gives its own class. Empty for null.
    static std::string sceneClassName(const engine::Node* scene);
    static std::string className(const engine::Node* node);
    // The unqualified name of a class ("P5_water_view").
    static std::string className(const std::type_info& type);
};

// Defines the registration function the build's scene list calls for Class.
#define REGISTER_SCENE(Class)                      \
    void tumbleroo_register_scene_##Class() {      \
        SceneRegistry::add(#Class, &Class::scene); \
    }
