// A Renderer that draws nothing and counts what it was given.
//
// For hosts and tools that run the scene without a screen, and for tests and benchmarks that want
// the draw steps without pixels. Subclasses may override a draw function to look at what arrives;
// calling the base keeps the counts.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    // How many of each submission arrived.
    struct Counts {
        int quads = 0;
        int triangleBatches = 0;
        int triangleVertices = 0;
        int triangleIndices = 0;
        int lines = 0;
        int polys = 0;
        int solidPolys = 0;
        int points = 0;
    };

    int framesBegun = 0;
    int framesEnded = 0;

    // Counts the frame and resets the per-frame counts; the colour is ignored.
    void beginFrame(Color4B) override {
        ++framesBegun;
        frame_ = {};
    }
    // Counts the frame; nothing is presented.
    void endFrame() override { ++framesEnded; }

    // Counts one quad; the corners are not kept.
    void drawQuad(Texture2D*, BlendMode, const Vertex[4]) override { add(&Counts::quads); }
    // Counts one batch and its vertices and indices; nothing is kept.
    void drawTriangles(Texture2D*, BlendMode, const Vertex*, int vertexCount, const int*,
                       int indexCount) override {
        add(&Counts::triangleBatches);
        add(&Counts::triangleVertices, vertexCount);
        add(&Counts::triangleIndices, indexCount);
    }
    // Counts one line.
    void drawLine(Vec2, Vec2, Color4F, float) override { add(&Counts::lines); }
    // Counts one outline polygon.
    void drawPoly(const Vec2*, int, bool, Color4F, float) override { add(&Counts::polys); }
    // Counts one filled polygon.
    void drawSolidPoly(const Vec2*, int, Color4F) override { add(&Counts::solidPolys); }
    // Counts one point.
    void drawPoint(Vec2, float, Color4F) override { add(&Counts::points); }

    // Every submission since beginFrame() counts as one call (nothing is batched).
    int drawCallsThisFrame() const override {
        return frame_.quads + frame_.triangleBatches + frame_.lines + frame_.polys + frame_.solidPolys +
               frame_.points;
    }
    // There is no picture to write: always false, without a log line.
    bool screenshot(const std::string&) override { return false; }

    // What arrived since the last beginFrame() (since construction before the first frame).
    const Counts& frameCounts() const { return frame_; }
    // What arrived since construction, over all frames.
    const Counts& totalCounts() const { return total_; }

private:
    void add(int Counts::*field, int n = 1) {
        frame_.*field += n;
        total_.*field += n;
    }

    Counts frame_;
    Counts total_;
};

}  // namespace engine
