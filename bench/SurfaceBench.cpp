// The screen-surface paths beside the memory-image paths and beside pixman on the same
// sprites, and one present through SDL. Ratios of the pairs are printed after the run.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/port/Platform.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/LinuxSurface.h"
#include "graphics/MemoryImage.h"
#include "platform/LinuxPlatform.h"

namespace Vela {
namespace {

constexpr int kSprite = 40;
constexpr int kScreenW = 640, kScreenH = 480;

// A 40 x 40 disc: solid core, a soft ring 4 pixels wide, transparent corners.
std::vector<uint32_t> SoftSprite() {
    std::vector<uint32_t> pixels(kSprite * kSprite);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            // Each pixel is sampled at its centre, so d is that centre's distance from the disc's
            // centre at (20, 20); pixel (0, 0) gives d ≈ 27.6, coverage (20 − 27.6) / 4 clamps to
            // 0, and the corner is transparent, while d = 18 gives 0.5 and d ≤ 16 gives the solid
            // core.
            double d = std::hypot(x + 0.5 - kSprite / 2.0, y + 0.5 - kSprite / 2.0);
            double coverage = std::clamp((20.0 - d) / 4.0, 0.0, 1.0);
            // Adding 0.5 rounds to the nearest step, so coverage 0.5 becomes alpha 128 and 1.0
            // becomes 255.
            uint32_t a = uint32_t(coverage * 255 + 0.5);
            // Each channel stays within its byte: x ≤ 39 gives at most 40 + 156 = 196 and y ≤ 39
            // gives at least 200 − 117 = 83, so no value spills into its neighbour or goes
            // negative.
            pixels[y * kSprite + x] =
                a << 24 | uint32_t(40 + x * 4) << 16 | uint32_t(200 - y * 3) << 8 | 180;
        }
    return pixels;
}

// The same disc with hard edges: alpha 0 or 255.
std::vector<uint32_t> KeyedSprite() {
    std::vector<uint32_t> pixels = SoftSprite();
    // Alpha 128 or more becomes 255 with the colour kept; anything below loses its alpha byte and
    // keeps only the colour, so a pixel at d = 18 (alpha 128) turns solid.
    for (uint32_t& p : pixels) p = (p >> 24) >= 128 ? p | 0xFF000000u : p & 0x00FFFFFFu;
    return pixels;
}

// Premultiplied a8r8g8b8 for pixman from packed 0xAABBGGRR.
std::vector<uint32_t> PixmanPremultiplied(const std::vector<uint32_t>& pixels) {
    std::vector<uint32_t> out(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = pixels[i], a = p >> 24;
        // Integer division truncates: a low byte of 180 at alpha 128 gives 180 × 128 / 255 = 90.
        // The low byte is taken as red and moved to bits 16 to 23, and bits 16 to 23 move down to
        // the low byte.
        uint32_t r = (p & 0xFF) * a / 255, g = (p >> 8 & 0xFF) * a / 255,
                 b = (p >> 16 & 0xFF) * a / 255;
        out[i] = a << 24 | r << 16 | g << 8 | b;
    }
    return out;
}

struct Fixture {
    DDInterface iface{nullptr};
    std::unique_ptr<DDImage> screen, softDD, keyedDD;
    std::unique_ptr<MemoryImage> memoryScreen, softMemory, keyedMemory;
    std::vector<uint32_t> pixmanScreenBits, pixmanSoftBits, pixmanOpaqueBits;
    pixman_image_t* pixmanScreen = nullptr;
    pixman_image_t* pixmanSoft = nullptr;
    pixman_image_t* pixmanOpaque = nullptr;

    Fixture() {
        iface.Init(nullptr, true);
        // Both the surface screen and the memory screen start from this same background.
        std::vector<uint32_t> background(kScreenW * kScreenH, 0xFF402010);
        screen = std::make_unique<DDImage>(&iface);
        screen->SetBits(background.data(), kScreenW, kScreenH);
        screen->GetSurface();
        memoryScreen = std::make_unique<MemoryImage>(nullptr);
        memoryScreen->SetBits(background.data(), kScreenW, kScreenH);
        std::vector<uint32_t> soft = SoftSprite(), keyed = KeyedSprite();
        softDD = std::make_unique<DDImage>(&iface);
        softDD->SetBits(soft.data(), kSprite, kSprite);
        keyedDD = std::make_unique<DDImage>(&iface);
        keyedDD->SetBits(keyed.data(), kSprite, kSprite);
        softMemory = std::make_unique<MemoryImage>(nullptr);
        softMemory->SetBits(soft.data(), kSprite, kSprite);
        keyedMemory = std::make_unique<MemoryImage>(nullptr);
        keyedMemory->SetBits(keyed.data(), kSprite, kSprite);
        // The pixman images draw straight into these vectors, which pixman does not copy. The
        // destructor's unrefs run before the members are destroyed, so the vectors outlive the
        // images.
        pixmanScreenBits.assign(kScreenW * kScreenH, 0x00104020);
        pixmanScreen = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenW, kScreenH,
                                                pixmanScreenBits.data(), kScreenW * 4);
        pixmanSoftBits = PixmanPremultiplied(soft);
        pixmanSoft = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite,
                                              pixmanSoftBits.data(), kSprite * 4);
        pixmanOpaqueBits = PixmanPremultiplied(keyed);
        // As x8r8g8b8, the alpha byte is ignored. Keyed pixels with alpha 0 were premultiplied to
        // zero colour, so the SRC copy writes the whole 40 × 40 square, black corners included.
        pixmanOpaque = pixman_image_create_bits(PIXMAN_x8r8g8b8, kSprite, kSprite,
                                                pixmanOpaqueBits.data(), kSprite * 4);
    }
    ~Fixture() {
        pixman_image_unref(pixmanScreen);
        pixman_image_unref(pixmanSoft);
        pixman_image_unref(pixmanOpaque);
    }
};

// It is built on the first benchmark's call and then shared, so every benchmark draws over
// whatever the earlier ones left on the same screens.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// The source rectangle is the whole sprite; every blit puts it at (300, 200), wholly inside the
// 640 × 480 screen.
const TRect<int> kSpriteRect(0, 0, kSprite, kSprite);

void BM_SoftSprite_SurfaceRunLength(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.screen->Blt(f.softDD.get(), 300, 200, kSpriteRect, Color::White, DRAWMODE_NORMAL);
}
void BM_SoftSprite_MemoryImage(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.memoryScreen->Blt(f.softMemory.get(), 300, 200, kSpriteRect, Color::White,
                            DRAWMODE_NORMAL);
}
void BM_SoftSprite_PixmanOver(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, f.pixmanSoft, nullptr, f.pixmanScreen, 0, 0, 0, 0,
                                 300, 200, kSprite, kSprite);
}
// Same soft sprite as the run-length case, but with a tinting colour whose alpha is 160 instead of
// plain white.
void BM_SoftSprite_SurfaceColoured(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.screen->Blt(f.softDD.get(), 300, 200, kSpriteRect, Color(255, 200, 100, 160),
                      DRAWMODE_NORMAL);
}
void BM_SoftSprite_SurfaceAdditive(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.screen->Blt(f.softDD.get(), 300, 200, kSpriteRect, Color::White, DRAWMODE_ADDITIVE);
}
void BM_SoftSprite_MemoryAdditive(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.memoryScreen->Blt(f.softMemory.get(), 300, 200, kSpriteRect, Color::White,
                            DRAWMODE_ADDITIVE);
}
void BM_SoftSprite_PixmanAdd(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_ADD, f.pixmanSoft, nullptr, f.pixmanScreen, 0, 0, 0, 0,
                                 300, 200, kSprite, kSprite);
}
void BM_KeyedSprite_SurfaceCopy(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.screen->Blt(f.keyedDD.get(), 300, 200, kSpriteRect, Color::White, DRAWMODE_NORMAL);
}
void BM_KeyedSprite_MemoryImage(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.memoryScreen->Blt(f.keyedMemory.get(), 300, 200, kSpriteRect, Color::White,
                            DRAWMODE_NORMAL);
}
void BM_KeyedSprite_PixmanSrc(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_SRC, f.pixmanOpaque, nullptr, f.pixmanScreen, 0, 0, 0, 0,
                                 300, 200, kSprite, kSprite);
}
void BM_Fill100_Surface(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.screen->FillRect(TRect<int>(50, 50, 100, 100), Color(20, 90, 160), DRAWMODE_NORMAL);
}
void BM_Fill100_MemoryImage(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.memoryScreen->FillRect(TRect<int>(50, 50, 100, 100), Color(20, 90, 160), DRAWMODE_NORMAL);
}
void BM_Fill100_Pixman(benchmark::State& state) {
    Fixture& f = Shared();
    // pixman_fill's stride counts 32-bit words, hence kScreenW rather than bytes; 0x00145AA0 is
    // Color(20, 90, 160) packed as x8r8g8b8.
    for (auto _ : state)
        pixman_fill(f.pixmanScreenBits.data(), kScreenW, 32, 50, 50, 100, 100, 0x00145AA0);
}
// Alpha 128 makes the fill blend with the screen rather than overwrite it; only the memory image
// has a counterpart in the ratio table.
void BM_Fill100_SurfaceTranslucent(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.screen->FillRect(TRect<int>(50, 50, 100, 100), Color(20, 90, 160, 128), DRAWMODE_NORMAL);
}
void BM_Fill100_MemoryTranslucent(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        f.memoryScreen->FillRect(TRect<int>(50, 50, 100, 100), Color(20, 90, 160, 128),
                                 DRAWMODE_NORMAL);
}

// One present of the whole 640 x 480 screen surface through SDL (dummy video unless a
// driver is chosen in the environment).
void BM_Present(benchmark::State& state) {
    Fixture& f = Shared();
    // The last argument 0 keeps any driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Static, so the window is made once per process even when the benchmark is repeated; if that
    // fails it stays null and every run skips.
    static void* window = LinuxCreateWindow(nullptr, "SurfaceBench", kScreenW, kScreenH);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    LinuxSurface* surface = f.screen->GetSurface();
    for (auto _ : state) LinuxCopyBitsToScreen(window, surface->Pixels(), kScreenW, kScreenH, true);
}

BENCHMARK(BM_SoftSprite_SurfaceRunLength);
BENCHMARK(BM_SoftSprite_MemoryImage);
BENCHMARK(BM_SoftSprite_PixmanOver);
BENCHMARK(BM_SoftSprite_SurfaceColoured);
BENCHMARK(BM_SoftSprite_SurfaceAdditive);
BENCHMARK(BM_SoftSprite_MemoryAdditive);
BENCHMARK(BM_SoftSprite_PixmanAdd);
BENCHMARK(BM_KeyedSprite_SurfaceCopy);
BENCHMARK(BM_KeyedSprite_MemoryImage);
BENCHMARK(BM_KeyedSprite_PixmanSrc);
BENCHMARK(BM_Fill100_Surface);
BENCHMARK(BM_Fill100_MemoryImage);
BENCHMARK(BM_Fill100_Pixman);
BENCHMARK(BM_Fill100_SurfaceTranslucent);
BENCHMARK(BM_Fill100_MemoryTranslucent);
BENCHMARK(BM_Present);

// Prints the usual table, then each surface path's time over its comparison's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Per-iteration rows are grouped under the benchmark's name so that a median can be
            // taken later. An aggregate row named "median" gives that median directly, keyed by
            // its run name without the aggregate suffix.
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()].push_back(run.GetAdjustedCPUTime());
            else if (run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
        // The base reporter still prints the usual table for the same runs.
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() {
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_SoftSprite_SurfaceRunLength", "BM_SoftSprite_PixmanOver"},
            {"BM_SoftSprite_SurfaceRunLength", "BM_SoftSprite_MemoryImage"},
            {"BM_SoftSprite_SurfaceAdditive", "BM_SoftSprite_PixmanAdd"},
            {"BM_SoftSprite_SurfaceAdditive", "BM_SoftSprite_MemoryAdditive"},
            {"BM_KeyedSprite_SurfaceCopy", "BM_KeyedSprite_PixmanSrc"},
            {"BM_KeyedSprite_SurfaceCopy", "BM_KeyedSprite_MemoryImage"},
            {"BM_Fill100_Surface", "BM_Fill100_Pixman"},
            {"BM_Fill100_Surface", "BM_Fill100_MemoryImage"},
            {"BM_Fill100_SurfaceTranslucent", "BM_Fill100_MemoryTranslucent"},
        };
        std::printf(
            "\nRatios of the medians over all repetitions (time of the first over the second):\n");
        for (const auto& [a, b] : pairs) {
            // A ratio above 1 means the first benchmark, the surface path, took longer than its
            // comparison.
            double over = MedianOf(b), time = MedianOf(a);
            // A benchmark left out by a filter has a median of 0, so its pair is not printed.
            if (time > 0 && over > 0)
                std::printf("  %-32s / %-32s = %.2f\n", a, b, time / over);
        }
    }

private:
    // The median of a benchmark's repetitions; 0 when it did not run. With
    // --benchmark_report_aggregates_only only the aggregate median arrives.
    double MedianOf(const std::string& name) {
        if (medians.count(name))
            return medians[name];
        // An aggregate median is preferred when one arrived; otherwise the median is taken over
        // the collected iteration times.
        return times.count(name) ? Median(times[name]) : 0.0;
    }
    // The values are taken by copy, so sorting leaves the stored times alone. The list is never
    // empty, because a name only enters times through a push_back; for example, {3, 1, 2} gives 2
    // and {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> times;
    std::map<std::string, double> medians;
};

}  // namespace
}  // namespace Vela

int main(int argc, char** argv) {
    // The platform is installed before Google Benchmark parses the arguments, since Fixture and
    // BM_Present rely on it.
    Vela::InstallLinuxPlatform();
    benchmark::Initialize(&argc, argv);
    Vela::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // This runs only after every benchmark has finished, so both maps hold all the runs.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
