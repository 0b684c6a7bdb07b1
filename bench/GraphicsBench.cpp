// Software blitter benchmarks. Each one runs the memory-image operation and pixman doing
// the same work on the same pixels, interleaved in one loop, and reports both times and
// their ratio (vela / pixman), so the figure holds on a noisy machine.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

namespace Vela {
namespace {

// This thread's CPU time: on a shared machine, time spent descheduled is not counted.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// A round sprite: an opaque core, a soft ring fading out, transparent corners.
std::vector<uint32_t> RoundSprite(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    const double outer = std::min(width, height) / 2.0, inner = outer * 0.6;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double r = std::hypot(x - cx, y - cy);
            const double coverage =
                r <= inner ? 1.0 : (r >= outer ? 0.0 : (outer - r) / (outer - inner));
            const uint32_t a = static_cast<uint32_t>(coverage * 255 + 0.5);
            const uint32_t rgb =
                static_cast<uint32_t>((x * 255 / width) | (y * 255 / height) << 8 | 0x60 << 16);
            pixels[static_cast<size_t>(y) * width + x] = a << 24 | rgb;
        }
    return pixels;
}

std::vector<uint32_t> OpaquePicture(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    return pixels;
}

std::unique_ptr<MemoryImage> MakeImage(int width, int height, const std::vector<uint32_t>& pixels) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetBits(pixels.data(), width, height);
    return image;
}

uint32_t Premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    auto channel = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
    return a << 24 | channel(16) | channel(8) | channel(0);
}

// pixman's view of a pixel array: 0xAABBGGRR words are PIXMAN_a8b8g8r8.
pixman_image_t* PixmanImage(std::vector<uint32_t>& pixels, int width, int height) {
    return pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, pixels.data(), width * 4);
}

// The pixels both sides draw from and into: a sprite or picture, premultiplied for pixman,
// and an opaque screen-sized destination for each side.
struct Scene {
    int width = 0;
    int height = 0;
    std::unique_ptr<MemoryImage> source;
    std::unique_ptr<MemoryImage> screen;
    std::vector<uint32_t> pixmanSourcePixels;
    std::vector<uint32_t> pixmanScreenPixels;
    pixman_image_t* pixmanSource = nullptr;
    pixman_image_t* pixmanScreen = nullptr;

    Scene(int w, int h, const std::vector<uint32_t>& pixels) : width(w), height(h) {
        source = MakeImage(w, h, pixels);
        const std::vector<uint32_t> background = OpaquePicture(SCREEN_WIDTH, SCREEN_HEIGHT);
        screen = MakeImage(SCREEN_WIDTH, SCREEN_HEIGHT, background);
        for (uint32_t p : pixels) pixmanSourcePixels.push_back(Premultiply(p));
        pixmanScreenPixels = background;
        pixmanSource = PixmanImage(pixmanSourcePixels, w, h);
        pixmanScreen = PixmanImage(pixmanScreenPixels, SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    ~Scene() {
        pixman_image_unref(pixmanSource);
        pixman_image_unref(pixmanScreen);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

enum class Size { Sprite, Picture };

Scene MakeScene(Size size, bool opaque = false) {
    const int w = size == Size::Sprite ? 40 : 467;
    const int h = size == Size::Sprite ? 40 : 480;
    return Scene(w, h, opaque ? OpaquePicture(w, h) : RoundSprite(w, h));
}

// Times both operations in turns (thread CPU time), each repeated enough to last some
// tens of microseconds. The benchmark's own time is the whole iteration (both sides with
// their repeats), so the run length follows what is measured; the per-operation times of
// both sides and their ratio are the counters vela_us, pixman_us and ratio. A reset, when
// given, runs before every operation on both sides and its own time is measured apart and
// taken off the per-operation figures.
void RunPair(benchmark::State& state, int64_t pixels, const std::function<void()>& vela,
             const std::function<void()>& pixman, const std::function<void()>& reset = nullptr) {
    const int repeats =
        static_cast<int>(std::max<int64_t>(1, 100000 / std::max<int64_t>(pixels, 1)));
    auto timed = [&](const std::function<void()>& op) {
        const double start = ThreadSeconds();
        for (int i = 0; i < repeats; ++i) {
            if (reset)
                reset();
            if (op)
                op();
        }
        return (ThreadSeconds() - start) / repeats;
    };
    double velaSeconds = 0, pixmanSeconds = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        const double overhead = reset ? timed(nullptr) : 0.0;
        velaSeconds += std::max(timed(vela) - overhead, 1e-12);
        pixmanSeconds += std::max(timed(pixman) - overhead, 1e-12);
        state.SetIterationTime(ThreadSeconds() - start);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["vela_us"] = velaSeconds / iterations * 1e6;
    state.counters["pixman_us"] = pixmanSeconds / iterations * 1e6;
    state.counters["ratio"] = velaSeconds / pixmanSeconds;
    state.counters["px_per_ns"] = static_cast<double>(pixels) * iterations / (velaSeconds * 1e9);
}

Size SizeArg(const benchmark::State& state) {
    return state.range(0) == 0 ? Size::Sprite : Size::Picture;
}

// A fill of the sprite's or picture's area; pixman is given the colour premultiplied.
void RunFill(benchmark::State& state, const Color& color, pixman_op_t op) {
    Scene scene = MakeScene(SizeArg(state));
    Graphics g(scene.screen.get());
    g.SetColor(color);
    auto premultiplied = [&](int c) { return static_cast<uint16_t>(c * color.alpha * 257 / 255); };
    const pixman_color_t pixmanColor = {premultiplied(color.red), premultiplied(color.green),
                                        premultiplied(color.blue),
                                        static_cast<uint16_t>(color.alpha * 257)};
    const pixman_box32_t box = {0, 0, scene.width, scene.height};
    RunPair(
        state, static_cast<int64_t>(scene.width) * scene.height,
        [&] { g.FillRect(0, 0, scene.width, scene.height); },
        [&] { pixman_image_fill_boxes(op, scene.pixmanScreen, &pixmanColor, 1, &box); });
}

void BM_FillRect(benchmark::State& state) {
    RunFill(state, Color(30, 60, 90), PIXMAN_OP_SRC);
}
void BM_FillRectTranslucent(benchmark::State& state) {
    RunFill(state, Color(30, 60, 90, 128), PIXMAN_OP_OVER);
}

void PixmanComposite(pixman_op_t op, Scene& scene, pixman_image_t* mask = nullptr) {
    pixman_image_composite32(op, scene.pixmanSource, mask, scene.pixmanScreen, 0, 0, 0, 0, 0, 0,
                             scene.width, scene.height);
}

// An opaque picture drawn with white: the blend of a fully opaque source, against
// pixman's plain copy.
void BM_NormalBltOpaque(benchmark::State& state) {
    Scene scene = MakeScene(SizeArg(state), true);
    Graphics g(scene.screen.get());
    RunPair(
        state, static_cast<int64_t>(scene.width) * scene.height,
        [&] { g.DrawImage(scene.source.get(), 0, 0); },
        [&] { PixmanComposite(PIXMAN_OP_SRC, scene); });
}

// The sprite or picture drawn once in the given mode, against one pixman operation.
void RunBlit(benchmark::State& state, int drawMode, pixman_op_t op) {
    Scene scene = MakeScene(SizeArg(state));
    Graphics g(scene.screen.get());
    g.SetDrawMode(drawMode);
    RunPair(
        state, static_cast<int64_t>(scene.width) * scene.height,
        [&] { g.DrawImage(scene.source.get(), 0, 0); }, [&] { PixmanComposite(op, scene); });
}

void BM_NormalBltWhite(benchmark::State& state) {
    RunBlit(state, DRAWMODE_NORMAL, PIXMAN_OP_OVER);
}
void BM_AdditiveBlt(benchmark::State& state) {
    RunBlit(state, DRAWMODE_ADDITIVE, PIXMAN_OP_ADD);
}

void BM_NormalBltWhiteOverTranslucent(benchmark::State& state) {
    Scene scene = MakeScene(SizeArg(state));
    Graphics g(scene.screen.get());
    const std::vector<uint32_t> translucent(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT,
                                            0x80604020);
    auto resetBoth = [&] {
        for (int y = 0; y < scene.height; ++y) {
            std::copy_n(translucent.data(), scene.width,
                        scene.screen->bits.get() + y * SCREEN_WIDTH);
            std::copy_n(translucent.data(), scene.width,
                        scene.pixmanScreenPixels.data() + y * SCREEN_WIDTH);
        }
    };
    RunPair(
        state, static_cast<int64_t>(scene.width) * scene.height,
        [&] { g.DrawImage(scene.source.get(), 0, 0); },
        [&] { PixmanComposite(PIXMAN_OP_OVER, scene); }, resetBoth);
}

// A colour multiplies every channel: pixman does it with a component-alpha solid mask.
pixman_image_t* ColorMask(const Color& color) {
    const pixman_color_t c = {
        static_cast<uint16_t>(color.red * 257), static_cast<uint16_t>(color.green * 257),
        static_cast<uint16_t>(color.blue * 257), static_cast<uint16_t>(color.alpha * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&c);
    pixman_image_set_component_alpha(mask, 1);
    return mask;
}

// As RunBlit with a colour multiplying the source; pixman multiplies by a component-alpha
// solid mask.
void RunColoredBlit(benchmark::State& state, int drawMode, pixman_op_t op) {
    Scene scene = MakeScene(SizeArg(state));
    const Color color(255, 160, 80, 200);
    Graphics g(scene.screen.get());
    g.SetDrawMode(drawMode);
    g.SetColor(color);
    g.SetColorizeImages(true);
    pixman_image_t* mask = ColorMask(color);
    RunPair(
        state, static_cast<int64_t>(scene.width) * scene.height,
        [&] { g.DrawImage(scene.source.get(), 0, 0); }, [&] { PixmanComposite(op, scene, mask); });
    pixman_image_unref(mask);
}

void BM_NormalBltColored(benchmark::State& state) {
    RunColoredBlit(state, DRAWMODE_NORMAL, PIXMAN_OP_OVER);
}
void BM_AdditiveBltColored(benchmark::State& state) {
    RunColoredBlit(state, DRAWMODE_ADDITIVE, PIXMAN_OP_ADD);
}

// The stretch target: the sprite doubled, the picture scaled to three quarters.
TRect<int> StretchTarget(const Scene& scene) {
    return scene.width == 40 ? TRect<int>(0, 0, 80, 80)
                             : TRect<int>(0, 0, scene.width * 3 / 4, scene.height * 3 / 4);
}

void SetPixmanScale(pixman_image_t* image, const Scene& scene, const TRect<int>& target) {
    pixman_transform_t transform;
    pixman_transform_init_scale(
        &transform, pixman_double_to_fixed(static_cast<double>(scene.width) / target.width),
        pixman_double_to_fixed(static_cast<double>(scene.height) / target.height));
    pixman_image_set_transform(image, &transform);
}

void RunStretch(benchmark::State& state, bool fast) {
    Scene scene = MakeScene(SizeArg(state));
    const TRect<int> target = StretchTarget(scene);
    Graphics g(scene.screen.get());
    g.SetFastStretch(fast);
    SetPixmanScale(scene.pixmanSource, scene, target);
    if (fast) {
        pixman_image_set_filter(scene.pixmanSource, PIXMAN_FILTER_NEAREST, nullptr, 0);
    } else if (target.width > scene.width) {
        pixman_image_set_filter(scene.pixmanSource, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    } else {
        // Area weighting when shrinking: box reconstruction sampled by a box.
        int count = 0;
        const double sx = static_cast<double>(scene.width) / target.width;
        const double sy = static_cast<double>(scene.height) / target.height;
        pixman_fixed_t* params = pixman_filter_create_separable_convolution(
            &count, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_BOX,
            PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 2, 2);
        pixman_image_set_filter(scene.pixmanSource, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params,
                                count);
        free(params);
    }
    RunPair(
        state, static_cast<int64_t>(target.width) * target.height,
        [&] {
            g.DrawImage(scene.source.get(), target, TRect<int>(0, 0, scene.width, scene.height));
        },
        [&] {
            pixman_image_composite32(PIXMAN_OP_OVER, scene.pixmanSource, nullptr,
                                     scene.pixmanScreen, 0, 0, 0, 0, 0, 0, target.width,
                                     target.height);
        });
}

void BM_FastStretchBlt(benchmark::State& state) {
    RunStretch(state, true);
}
void BM_SlowStretchBlt(benchmark::State& state) {
    RunStretch(state, false);
}

// Argument 0: the 40 x 40 sprite; 1: the 467 x 480 picture.
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("picture")->Arg(0)->Arg(1)->UseManualTime()->MinTime(0.1)->Unit(
        benchmark::kMicrosecond);
}

BENCHMARK(BM_FillRect)->Apply(Sizes);
BENCHMARK(BM_FillRectTranslucent)->Apply(Sizes);
BENCHMARK(BM_NormalBltOpaque)->Apply(Sizes);
BENCHMARK(BM_NormalBltWhite)->Apply(Sizes);
BENCHMARK(BM_NormalBltWhiteOverTranslucent)->Apply(Sizes);
BENCHMARK(BM_NormalBltColored)->Apply(Sizes);
BENCHMARK(BM_AdditiveBlt)->Apply(Sizes);
BENCHMARK(BM_AdditiveBltColored)->Apply(Sizes);
BENCHMARK(BM_FastStretchBlt)->Apply(Sizes);
BENCHMARK(BM_SlowStretchBlt)->Apply(Sizes);

}  // namespace
}  // namespace Vela
