#include "engine/scene/StampBatch.h"

#include <algorithm>
#include <array>

#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Stamps handed to the renderer per call: the corners of a run stay in the cache, and the renderer
// merges consecutive runs of one texture into one draw call.
constexpr int kRun = 1024;

// Two triangles per stamp over its four corners (bottom-left, bottom-right, top-right, top-left).
const std::array<int, 6 * kRun>& runIndices() {
    static const std::array<int, 6 * kRun> indices = [] {
        std::array<int, 6 * kRun> out{};
        for (int q = 0; q < kRun; ++q) {
            const int corner[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; ++k) out[static_cast<std::size_t>(6 * q + k)] = 4 * q + corner[k];
        }
        return out;
    }();
    return indices;
}
}  // namespace

StampBatch::StampBatch() = default;
StampBatch::~StampBatch() = default;

namespace {
template <class Init>
StampBatch* make(Init init) {
    auto* batch = new StampBatch();
    if (!init(batch)) {
        batch->release();
        return nullptr;
    }
    batch->autorelease();
    return batch;
}
}  // namespace

StampBatch* StampBatch::create(const std::string& file, int capacity) {
    return make([&](StampBatch* b) { return b->initWithFile(file, capacity); });
}

StampBatch* StampBatch::createWithTexture(Texture2D* texture, const Rect& rect, int capacity) {
    return make([&](StampBatch* b) { return b->initWithTexture(texture, rect, capacity); });
}

bool StampBatch::initWithFile(const std::string& file, int capacity) {
    // The picture as a sprite of the file shows it: the same texture and rectangle.
    const Sprite* picture = Sprite::create(file);
    return picture && initWithTexture(picture->getTexture(), picture->getTextureRect(), capacity);
}

bool StampBatch::initWithTexture(Texture2D* texture, const Rect& rect, int capacity) {
    if (!init() || capacity < 0) return false;
    texture_ = texture;
    rect_ = rect;
    capacity_ = capacity;
    return true;
}

bool StampBatch::add(Vec2 point) {
    if (count() >= capacity_) return false;
    points_.push_back(point);
    return true;
}

bool StampBatch::setCapacity(int capacity) {
    if (!points_.empty() || capacity < 0) return false;
    capacity_ = capacity;
    return true;
}

void StampBatch::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (points_.empty() || !texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
    const float u0 = rect_.getMinX() / tw, u1 = rect_.getMaxX() / tw;
    const float v0 = rect_.getMinY() / th, v1 = rect_.getMaxY() / th;  // v0 is the top edge
    const Color4B colour(getDisplayedColor(), getDisplayedOpacity());

    // A stamp is the picture as a sprite centred on the point draws it: the sprite's transform
    // (scale s about the centre of a w x h picture) followed by this node's. The linear part and
    // each corner's offset from the transformed origin are the same for every stamp; the arithmetic
    // is the sprite's, in its order, so a stamp lands on the very corners the sprite would.
    const float w = rect_.size.width, h = rect_.size.height, s = stampScale_;
    AffineTransform stamp;
    stamp.a = s;
    stamp.b = -0.0f * s;
    stamp.c = 0.0f * s;
    stamp.d = s;
    const Vec2 pivot(w * 0.5f, h * 0.5f);
    const float pivotX = stamp.a * pivot.x + stamp.c * pivot.y;
    const float pivotY = stamp.b * pivot.x + stamp.d * pivot.y;
    const AffineTransform linear = nodeToWorld * stamp;  // its tx, ty are replaced per stamp
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    Vec2 offset[4];
    for (int k = 0; k < 4; ++k)
        offset[k] = Vec2(linear.a * corners[k].x + linear.c * corners[k].y,
                         linear.b * corners[k].x + linear.d * corners[k].y);

    // Colour and texture coordinates are the same for every stamp: the run's buffer gets them once
    // per frame, and each stamp writes only its four corners.
    const std::array<int, 6 * kRun>& indices = runIndices();
    scratch_.resize(static_cast<std::size_t>(4 * std::min(count(), kRun)));
    for (std::size_t v = 0; v < scratch_.size(); ++v) scratch_[v] = Vertex{Vec2(), colour, uvs[v % 4]};
    for (int first = 0; first < count(); first += kRun) {
        const int n = std::min(kRun, count() - first);
        Vertex* out = scratch_.data();
        for (int i = first; i < first + n; ++i, out += 4) {
            const Vec2 p = points_[static_cast<std::size_t>(i)];
            const float tx = p.x - pivotX, ty = p.y - pivotY;
            const Vec2 origin(nodeToWorld.a * tx + nodeToWorld.c * ty + nodeToWorld.tx,
                              nodeToWorld.b * tx + nodeToWorld.d * ty + nodeToWorld.ty);
            for (int k = 0; k < 4; ++k) out[k].pos = Vec2(offset[k].x + origin.x, offset[k].y + origin.y);
        }
        renderer.drawTriangles(texture_.get(), BlendMode::Normal, scratch_.data(), 4 * n, indices.data(),
                               6 * n);
    }
}

}  // namespace engine
