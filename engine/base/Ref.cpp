#include "engine/base/Ref.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::atomic<std::size_t> g_live{0};
}

Ref::Ref() {
    ++g_live;
}

Ref::~Ref() {
    --g_live;
}

void Ref::retain() {
    ENGINE_ASSERT(refs_ > 0, "retain of a released object");
    ++refs_;
}

void Ref::release() {
    if (refs_ == 0) {
        ENGINE_ASSERT(false, "release of an object with no owner");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

std::size_t Ref::liveCount() {
    return g_live.load();
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* obj) {
    if (obj) objects_.push_back(obj);
}

void AutoreleasePool::drain() {
    // Swap into a kept buffer so that releases which autorelease new objects neither invalidate the
    // loop nor allocate in steady state.
    draining_.swap(objects_);
    for (Ref* obj : draining_) obj->release();
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace engine
