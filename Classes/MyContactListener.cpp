/*
 * Box2D drives both methods: a begin adds one entry and an end removes one, so equal pairs are
 * counted individually.
 */
#include "Classes/MyContactListener.h"

#include <algorithm>

void MyContactListener::BeginContact(b2Contact* contact) {
    contacts_.push_back({contact->GetFixtureA(), contact->GetFixtureB()});
}

void MyContactListener::EndContact(b2Contact* contact) {
    const MyContact ended{contact->GetFixtureA(), contact->GetFixtureB()};
    auto it = std::find(contacts_.begin(), contacts_.end(), ended);
    if (it != contacts_.end()) contacts_.erase(it);
}
