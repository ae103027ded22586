// Intrusive reference counting and the per-frame autorelease pool.
//
// Every engine object derives from Ref. An object starts with one reference owned by whoever made it;
// `create()` factories hand that reference to the autorelease pool, which releases it when the pool
// is drained at the end of the frame. A parent retains its children, a running action its target.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one owner.
    void retain();
    // Drops one owner; the object is deleted when the last one goes. Releasing a dead object asserts.
    void release();
    // Hands one reference to the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    // Number of owners (the pool counts as one while it holds the object).
    unsigned referenceCount() const { return refs_; }

    // Number of Ref objects alive in the process; tests compare it against a baseline.
    static std::size_t liveCount();

private:
    unsigned refs_ = 1;
};

// Objects handed over with autorelease(); drained once per frame by the director's main loop.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    // Takes one reference of obj, released at the next drain.
    void add(Ref* obj);
    // Releases every object added since the last drain (objects added during the drain wait for the next).
    void drain();
    // Whether obj is waiting in the pool.
    bool contains(const Ref* obj) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Retains a pointer while it is held; the owner-side smart pointer for engine objects.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

}  // namespace engine
