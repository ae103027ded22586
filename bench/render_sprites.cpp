// 10,000 textured, rotated, tinted sprites of 4 textures: our batched renderer (sprites visited
// through the scene graph) against one SDL_RenderCopyEx per sprite on the same SDL renderer. The
// batched renderer draws them grouped by texture, interleaved (every sprite's texture differs from
// the one before), and interleaved with the four pictures as frames of one atlas page.
// Both run on the accelerated renderer (SDL_VIDEODRIVER=offscreen unless set otherwise; the label
// says when no accelerated renderer could be made) and on the headless software renderer.
// Each frame ends with a one-pixel read-back so queued GPU work is counted.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kSprites = 10000;
constexpr int kWidth = 1024, kHeight = 768;

// What one sprite looks like, drawn at random once and used by both ways of drawing. The texture
// is an index from 0 to 3 that fits textures, frames and copyTextures alike; y points up, as in
// the scene graph.
struct SpriteData {
    int texture;
    float x, y, rotation, scale;
    Color3B tint;
    uint8_t opacity;
};

// A small picture with a gradient and transparent corners (blending matters).
Texture2D* makeTexture(int seed) {
    Texture2D* t = Texture2D::createSolid(32, 32, 0, 0, 0, 0);
    SDL_Surface* s = t->surface();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Outside a circle of radius 16 around (16, 16): pixel (0, 0) gives 512 and is
            // transparent, (16, 0) gives exactly 256 and stays opaque.
            bool corner = (x - 16) * (x - 16) + (y - 16) * (y - 16) > 256;
            // The sum may pass 255 and wraps round: x = 31 with seed 3 gives 428, stored as 172.
            // That only makes the gradient jump.
            p[0] = uint8_t(x * 8 + seed * 60);
            p[1] = uint8_t(y * 8);
            p[2] = uint8_t(seed * 90);
            p[3] = corner ? 0 : 255;
        }
    return t;
}

enum class Backend { Accelerated, Software };
enum class Order { Grouped, Interleaved, Atlas };

// Everything the benchmarks of one backend share. When no renderer could be made the rest stays
// empty, so ready() has to be asked before anything here is used.
struct World {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<RefPtr<Texture2D>> textures;
    RefPtr<Texture2D> page;                  // the four pictures side by side, 1 pixel apart
    std::vector<RefPtr<Texture2D>> frames;   // and each one's frame of it
    std::vector<SDL_Texture*> copyTextures;  // the same pictures for the one-call-per-sprite path
    RefPtr<Node> grouped, interleaved, atlas;
    std::vector<SpriteData> data;

    explicit World(Backend backend) {
        setLogToStderr(false);
        Director::getInstance()->getView()->setFrameSize(Size(kWidth, kHeight));
        Director::getInstance()->getView()->setDesignResolutionSize(kWidth, kHeight,
                                                                    ResolutionPolicy::ExactFit);
        if (backend == Backend::Accelerated) {
            // The 0 keeps a driver already set in the environment. It has to be set before the
            // video subsystem starts, which is when SDL reads it.
            SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
                window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
            if (window) renderer = std::make_unique<SdlRenderer>(window);
        } else {
            renderer = std::make_unique<SdlRenderer>(kWidth, kHeight);
        }
        if (!renderer || !renderer->isValid()) return;
        for (int i = 0; i < 4; ++i) {
            textures.emplace_back(makeTexture(i));
            copyTextures.push_back(
                SDL_CreateTextureFromSurface(renderer->sdlRenderer(), textures[i]->surface()));
            SDL_SetTextureBlendMode(copyTextures.back(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(copyTextures.back(), SDL_ScaleModeLinear);  // as our textures
        }
        // The pictures begin at x = 0, 33, 66 and 99. The transparent column after each keeps
        // linear filtering from mixing in the neighbour's edge.
        page = Texture2D::createSolid(4 * 33, 32, 0, 0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            SDL_Surface* from = textures[i]->surface();
            // Without blending the blit copies colour and alpha as they are. Blended, the
            // transparent corners would leave the page black there, and filtering would darken the
            // rims of the discs.
            SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
            SDL_Rect to{i * 33, 0, 32, 32};
            SDL_BlitSurface(from, nullptr, page->surface(), &to);
            frames.emplace_back(Texture2D::createFrame(page.get(), Rect(float(i * 33), 0, 32, 32)));
        }
        // The same seed for each World gives both backends the same sprites, so their times can be
        // compared.
        seedRandom(7);
        for (int i = 0; i < kSprites; ++i) {
            SpriteData d;
            d.texture = i % 4;
            d.x = random01() * kWidth;
            d.y = random01() * kHeight;
            d.rotation = random01() * 360;
            // Scales from 0.5 to 1.5 make sprites of 16 to 48 pixels.
            d.scale = 0.5f + random01();
            d.tint = Color3B{uint8_t(random32()), uint8_t(random32()), uint8_t(random32())};
            // The opacity runs from 128 to 255, so nearly all sprites are translucent and have to
            // be blended.
            d.opacity = uint8_t(128 + random32() % 128);
            data.push_back(d);
        }
        grouped = Node::create();
        interleaved = Node::create();
        atlas = Node::create();
        // Four passes over the data, each adding the 2500 sprites of one texture, so neighbours
        // share a texture except where a pass ends. The other two nodes keep the order of the
        // data, in which the texture changes with every sprite.
        for (int pass = 0; pass < 4; ++pass)
            for (const SpriteData& d : data)
                if (d.texture == pass) grouped->addChild(makeSprite(d, textures));
        for (const SpriteData& d : data) interleaved->addChild(makeSprite(d, textures));
        for (const SpriteData& d : data) atlas->addChild(makeSprite(d, frames));
    }

    // Builds a sprite from the single pictures or from their frames on the page, depending on the
    // list passed; the index means the same picture in both.
    Sprite* makeSprite(const SpriteData& d, const std::vector<RefPtr<Texture2D>>& from) {
        Sprite* s = Sprite::createWithTexture(from[d.texture].get());
        s->setPosition(d.x, d.y);
        s->setRotation(d.rotation);
        s->setScale(d.scale);
        s->setColor(d.tint);
        s->setOpacity(d.opacity);
        return s;
    }

    // SDL textures belong to their renderer and are freed with it, so they have to be destroyed
    // while it still exists. The window goes last because the renderer draws into it.
    ~World() {
        for (SDL_Texture* t : copyTextures) SDL_DestroyTexture(t);
        grouped.reset();
        interleaved.reset();
        atlas.reset();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }

    void sync() {
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        // Reading from the target makes SDL carry out what it has queued and wait for the result;
        // without it the loop would time little more than the queuing. The last argument is the
        // row length in bytes, one pixel of 4.
        SDL_RenderReadPixels(renderer->sdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
};

// Builds a backend's World on first use and keeps it until the program ends. The library may call
// a benchmark several times while it looks for an iteration count, and the 30,000 sprites should
// not be made anew each time.
World& world(Backend backend) {
    static std::unique_ptr<World> accelerated, software;
    auto& slot = backend == Backend::Accelerated ? accelerated : software;
    if (!slot) slot = std::make_unique<World>(backend);
    return *slot;
}

bool ready(benchmark::State& state, World& w, Backend backend) {
    if (!w.renderer || !w.renderer->isValid()) {
        state.SkipWithError("no renderer could be created");
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer->sdlRenderer(), &info);
    // SDL may hand out a software renderer for the window as well. The benchmark still runs then,
    // but its label says so, lest the figures pass for those of a GPU.
    if (backend == Backend::Accelerated && !w.renderer->isAccelerated())
        state.SetLabel(std::string("NO accelerated renderer, fell back to ") + info.name);
    else
        state.SetLabel(info.name);
    return true;
}

void BM_Batched(benchmark::State& state, Backend backend, Order order) {
    World& w = world(backend);
    if (!ready(state, w, backend)) return;
    Node* root = order == Order::Grouped       ? w.grouped.get()
                 : order == Order::Interleaved ? w.interleaved.get()
                                               : w.atlas.get();
    int calls = 0;
    for (auto _ : state) {
        w.renderer->beginFrame(Color4B(0, 0, 0, 255));
        root->visit(w.renderer.get(), AffineTransform::identity());
        w.renderer->endFrame();
        w.sync();
        // Read after endFrame, when the frame is complete. The scene does not change, so the last
        // frame's count stands for them all.
        calls = w.renderer->drawCallsThisFrame();
    }
    state.counters["draw_calls"] = calls;
    // The library multiplies this by the iterations and divides by the time: at 5 ms a frame,
    // 10,000 sprites come out as 2 million a second.
    state.counters["sprites_per_s"] =
        benchmark::Counter(double(kSprites), benchmark::Counter::kIsIterationInvariantRate);
}

// The comparison: one SDL call per sprite on the World's own SDL renderer, past the batching. It
// takes the sprites in the order of the data, so Interleaved is the batched run that matches it.
void BM_CopyExEach(benchmark::State& state, Backend backend) {
    World& w = world(backend);
    if (!ready(state, w, backend)) return;
    SDL_Renderer* r = w.renderer->sdlRenderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const SpriteData& d : w.data) {
            SDL_Texture* t = w.copyTextures[d.texture];
            // Tint and opacity are state of the texture, not of the call, and 2500 sprites share
            // each texture. They have to be set before every copy, or the sprite would take the
            // look of the one before.
            SDL_SetTextureColorMod(t, d.tint.r, d.tint.g, d.tint.b);
            SDL_SetTextureAlphaMod(t, d.opacity);
            float size = 32 * d.scale;
            // SDL wants the top left corner with y pointing down, while the data holds a centre
            // with y pointing up. At y = 700 and scale 1 the top edge is 768 - 700 - 16 = 52.
            SDL_FRect dst{d.x - size / 2, float(kHeight) - d.y - size / 2, size, size};
            SDL_RenderCopyExF(r, t, nullptr, &dst, d.rotation, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
        w.sync();
    }
    state.counters["sprites_per_s"] =
        benchmark::Counter(double(kSprites), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// The second argument becomes part of the name, as in BM_Batched/accelerated_grouped, which is
// what a benchmark filter matches.
BENCHMARK_CAPTURE(BM_Batched, accelerated_grouped, Backend::Accelerated, Order::Grouped)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Batched, accelerated_interleaved, Backend::Accelerated, Order::Interleaved)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Batched, accelerated_atlas, Backend::Accelerated, Order::Atlas)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CopyExEach, accelerated, Backend::Accelerated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Batched, software_grouped, Backend::Software, Order::Grouped)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Batched, software_interleaved, Backend::Software, Order::Interleaved)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Batched, software_atlas, Backend::Software, Order::Atlas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CopyExEach, software, Backend::Software)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
