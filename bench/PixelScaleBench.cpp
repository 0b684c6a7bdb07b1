// The whole-factor enlargement that the scaled present sends changed rectangles through:
// the vector kernels for 2x and 3x against the plain pixel loop and against SDL_BlitScaled
// doing the same nearest-pixel enlargement, for the whole 640 x 480 picture (an expose) and
// for a 64 x 64 changed rectangle (a cursor move).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "graphics/PixelScale.h"

namespace {

using Vela::ConstPixelBlock;
using Vela::PixelBlock;

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

// A picture and a target of the window's size at the factor, as the present has them.
struct Scene {
    explicit Scene(int factor)
        : factor(factor),
          picture(size_t(kPictureWidth) * kPictureHeight),
          window(picture.size() * size_t(factor) * size_t(factor)) {
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint32_t(i * 2654435761u) >> 8;
    }
    ConstPixelBlock Source() const { return {picture.data(), size_t(kPictureWidth) * 4}; }
    PixelBlock Target() { return {window.data(), size_t(kPictureWidth) * factor * 4}; }

    int factor;
    std::vector<uint32_t> picture;
    std::vector<uint32_t> window;
};

int Side(const benchmark::State& state, bool wide) {
    return wide ? 0 : int(state.range(1));
}

void Report(benchmark::State& state, int width, int height) {
    state.SetItemsProcessed(state.iterations() * int64_t(width) * height);
    state.counters["factor"] = double(state.range(0));
}

// range(0): the factor; range(1): the side of the square changed, 0 for the whole picture.
void BM_ScaleVector(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    const int side = Side(state, state.range(1) == 0);
    const int w = side ? side : kPictureWidth, h = side ? side : kPictureHeight;
    for (auto _ : state) {
        Vela::ScalePixels(scene.Source(), scene.Target(), w, h, scene.factor);
        benchmark::DoNotOptimize(scene.window.data());
    }
    Report(state, w, h);
}

void BM_ScalePlainLoop(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    const int side = Side(state, state.range(1) == 0);
    const int w = side ? side : kPictureWidth, h = side ? side : kPictureHeight;
    for (auto _ : state) {
        Vela::ScalePixelsPlain(scene.Source(), scene.Target(), w, h, scene.factor);
        benchmark::DoNotOptimize(scene.window.data());
    }
    Report(state, w, h);
}

void BM_ScaleSdlBlitScaled(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    const int side = Side(state, state.range(1) == 0);
    const int w = side ? side : kPictureWidth, h = side ? side : kPictureHeight;
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(scene.picture.data(), kPictureWidth, kPictureHeight, 32,
                                           kPictureWidth * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
        scene.window.data(), kPictureWidth * scene.factor, kPictureHeight * scene.factor, 32,
        kPictureWidth * scene.factor * 4, SDL_PIXELFORMAT_RGB888);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect from{0, 0, w, h};
    for (auto _ : state) {
        SDL_Rect to{0, 0, w * scene.factor, h * scene.factor};
        SDL_BlitScaled(source, &from, target, &to);
        benchmark::DoNotOptimize(scene.window.data());
    }
    SDL_FreeSurface(target);
    SDL_FreeSurface(source);
    Report(state, w, h);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"factor", "side"});
    for (int factor : {2, 3})
        for (int side : {0, 64}) b->Args({factor, side});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ScaleVector)->Apply(Sizes);
BENCHMARK(BM_ScalePlainLoop)->Apply(Sizes);
BENCHMARK(BM_ScaleSdlBlitScaled)->Apply(Sizes);

}  // namespace
