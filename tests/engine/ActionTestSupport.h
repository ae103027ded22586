// A small fixture for action tests: one node on a private action manager, stepped on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/action/Actions.h"
#include "engine/base/Ref.h"

namespace actiontest {

// An interval action that records what the runner does to it.
class Probe : public engine::ActionInterval {
public:
    static Probe* create(float duration) {
        auto* p = new Probe(duration);
        p->autorelease();
        return p;
    }
    explicit Probe(float duration) : ActionInterval(duration) {}
    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void update(float t) override { lastT = t; }
    void stop() override {
        ActionInterval::stop();
        ++stops;
    }
    Probe* clone() const override { return create(duration_); }
    Probe* reverse() const override { return create(duration_); }

    int starts = 0;
    int stops = 0;
    float lastT = -1;
};

class ActionFixture : public testing::Test {
protected:
    void SetUp() override {
        baseline_ = engine::Ref::liveCount();
        manager_ = std::make_unique<engine::ActionManager>();
        node_ = engine::Node::create();
        node_->retain();
    }
    void TearDown() override {
        manager_.reset();
        node_->release();
        engine::AutoreleasePool::instance().drain();
        EXPECT_EQ(engine::Ref::liveCount(), baseline_) << "actions or nodes leaked";
    }
    engine::Action* run(engine::Action* action) { return run(action, node_); }
    engine::Action* run(engine::Action* action, engine::Node* target) {
        manager_->addAction(action, target, false);
        return action;
    }
    // Runs n frames of dt seconds; returns the virtual time after them.
    float frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            manager_->update(dt);
            now_ += dt;
        }
        return now_;
    }
    int running() const { return manager_->runningActionCount(); }

    std::unique_ptr<engine::ActionManager> manager_;
    engine::Node* node_ = nullptr;
    float now_ = 0;

private:
    std::size_t baseline_ = 0;
};

}  // namespace actiontest
