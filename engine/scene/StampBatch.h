// One picture stamped at many points: a node holding a flat array of points, each drawn as the
// picture would be drawn by a sprite placed there (centred on the point, uniformly scaled), in the
// order the points were added, all in one pass over the array.
//
// Every stamp shares the picture, the scale and the node's displayed colour and opacity; the node
// itself sits at the origin of its parent, so the points are in the parent's space. Where many
// sprites of one picture would come and go together (a trail of paint), one batch replaces them: no
// node per stamp to visit, transform and sort, and one run of quads for the renderer to merge.
//
// The batch holds at most its capacity of points; adding past it is refused.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class StampBatch : public Node {
public:
    // Stamps of the picture file, resolved as a sprite of it would be (missing: the placeholder),
    // at most `capacity` of them. Autoreleased; null when the capacity is negative.
    static StampBatch* create(const std::string& file, int capacity);
    // Stamps of the rectangle rect of the texture (texture pixels, top-left origin). Autoreleased.
    static StampBatch* createWithTexture(Texture2D* texture, const Rect& rect, int capacity);
    StampBatch();
    ~StampBatch() override;

    bool initWithFile(const std::string& file, int capacity);
    bool initWithTexture(Texture2D* texture, const Rect& rect, int capacity);

    // The scale of every stamp (the node's own scale stays 1).
    void setStampScale(float scale) { stampScale_ = scale; }
    float getStampScale() const { return stampScale_; }

    // Adds a stamp centred on the point (parent space); false, and nothing added, when full.
    bool add(Vec2 point);
    // Removes every stamp.
    void clear() { points_.clear(); }
    // Sets the most stamps the batch may hold. Only while it is empty; false otherwise.
    bool setCapacity(int capacity);

    int count() const { return static_cast<int>(points_.size()); }
    int capacity() const { return capacity_; }
    // The point of stamp i, in the order added.
    Vec2 pointAt(int i) const { return points_[static_cast<std::size_t>(i)]; }
    Texture2D* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;  // texture pixels from the top-left, as a sprite's texture rectangle
    float stampScale_ = 1;
    int capacity_ = 0;
    std::vector<Vec2> points_;
    std::vector<Vertex> scratch_;  // the corners of one run of stamps, handed to the renderer
};

}  // namespace engine
