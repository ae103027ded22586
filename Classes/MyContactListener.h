// A contact recorder: the fixture pairs that touch now, in the order in which they began.
//
// Installed with b2World::SetContactListener (not owned by the world). The pairs are weak pointers:
// they are valid while the fixtures live, and a fixture destroyed while touching ends its contacts
// first, so it leaves the list.
#pragma once

#include <vector>

#include <box2d/box2d.h>

// One contact as Box2D reports it: fixture A and fixture B, in that order.
struct MyContact {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    bool operator==(const MyContact& other) const {
        return fixtureA == other.fixtureA && fixtureB == other.fixtureB;
    }
};

class MyContactListener : public b2ContactListener {
public:
    ~MyContactListener() override = default;
    // Appends the contact's pair.
    void BeginContact(b2Contact* contact) override;
    // Erases the first equal pair, keeping the order of the others; nothing when none is equal.
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override {}
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {}

    // The pairs touching now, oldest first.
    const std::vector<MyContact>& contacts() const { return contacts_; }

private:
    std::vector<MyContact> contacts_;
};
