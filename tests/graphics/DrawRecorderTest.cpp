// The draw recorder: two recordings of a drawing must tell every place where the pictures
// can differ, and a replay cut to a clip must give the drawing's own pixels there. Both are
// checked against real pictures, in memory and on the display's surfaces.
#include "graphics/DrawRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "GraphicsTestImages.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/Graphics.h"

namespace Vela {
namespace {

// The size of every target picture and every recorder here.
constexpr int kW = 96;
constexpr int kH = 80;

using Pixels = std::vector<uint32_t>;
using Rects = std::vector<TRect<int>>;

// The display format every display image here is made with, as the game's screen has it.
DDInterface& Display() {
    // The display is static, so it is made once for the whole test program. The lambda sets its
    // size and runs Init only at the first call. Every later call still checks that Init
    // succeeded.
    static DDInterface display(nullptr);
    static const bool ready = [] {
        display.width = kW;
        display.height = kH;
        return display.Init(nullptr, true) == DDInterface::RESULT_OK;
    }();
    EXPECT_TRUE(ready);
    return display;
}

enum class Target { Memory, Display };

std::string TargetName(const testing::TestParamInfo<Target>& info) {
    return info.param == Target::Memory ? "Memory" : "Display";
}

// A kW x kH picture to draw on, with the given pixels.
std::unique_ptr<MemoryImage> MakeTarget(Target kind, const Pixels& pixels) {
    // A display target gets its pixels through SetBits but no surface here, unlike the display
    // sources, which call GenerateDDSurface.
    if (kind == Target::Memory)
        return MakeImage(kW, kH, pixels);
    auto image = std::make_unique<DDImage>(&Display());
    image->SetBits(pixels.data(), kW, kH);
    return image;
}

Pixels PixelsOf(MemoryImage& image) {
    const uint32_t* p = image.GetBits();
    // The product is taken in size_t.
    return Pixels(p, p + static_cast<size_t>(image.GetWidth()) * image.GetHeight());
}

// Kind 0 is opaque. Kind 1 is transparent about one time in three and otherwise opaque. Kind 2 is
// transparent one time in four, then opaque in a quarter of the rest, and otherwise any alpha from
// 0 to 255.
uint32_t RandomPixel(std::mt19937& rng, int alphaKind) {
    uint32_t rgb = rng() & 0xFFFFFF;
    uint32_t alpha = 255;
    if (alphaKind == 1)  // holes only
        alpha = rng() % 3 == 0 ? 0 : 255;
    else if (alphaKind == 2)  // any coverage
        alpha = rng() % 4 == 0 ? 0 : rng() % 4 == 0 ? 255 : rng() % 256;
    return alpha << 24 | rgb;
}

Pixels RandomPixels(std::mt19937& rng, int count, int alphaKind) {
    Pixels pixels(static_cast<size_t>(count));
    for (uint32_t& p : pixels) p = RandomPixel(rng, alphaKind);
    return pixels;
}

// Images of frames side by side, of every kind a drawing blits: translucent ones, ones with
// holes, opaque ones, in memory and with surfaces.
struct Sources {
    struct Source {
        std::unique_ptr<MemoryImage> image;
        int frames = 1;
    };
    std::vector<Source> list;

    // Seed 99 gives the same six images in every test: three in memory and three display images
    // with surfaces. Each image is frameWidth*frames wide, with its frames side by side.
    Sources() {
        std::mt19937 rng(99);
        struct Shape {
            int frameWidth, height, frames, alphaKind;
            bool display;
        };
        const Shape shapes[] = {
            {4, 10, 3, 2, false}, {8, 8, 2, 1, false}, {20, 16, 1, 2, false},
            {10, 6, 1, 0, true},  {6, 9, 2, 1, true},  {7, 7, 2, 2, true},
        };
        for (const Shape& s : shapes) {
            const int w = s.frameWidth * s.frames;
            const Pixels pixels = RandomPixels(rng, w * s.height, s.alphaKind);
            Source source;
            source.frames = s.frames;
            if (s.display) {
                auto image = std::make_unique<DDImage>(&Display());
                image->SetBits(pixels.data(), w, s.height);
                image->GenerateDDSurface();
                source.image = std::move(image);
            } else {
                source.image = MakeImage(w, s.height, pixels);
            }
            list.push_back(std::move(source));
        }
    }
};

// The sources are built at first use and shared by every test after that. The display ones call
// Display(), which sets the display up if no test has yet.
Sources& TheSources() {
    static Sources sources;
    return sources;
}

// One thing a drawing does, in the drawing's own coordinates.
struct Prim {
    // The enum order matters: RandomPrim picks kinds from a range of it, and with replayable it
    // stops at Rotated, so Line and Stretch are left out.
    enum Kind { Fill, Outline, Image, Frame, Rotated, Line, Stretch };
    Kind kind = Fill;
    // For fills and outlines w and h are the size. A line runs from (x,y) to (x+w,y+h), so w and h
    // may be negative.
    int x = 0, y = 0, w = 0, h = 0;
    Color color;
    int mode = DRAWMODE_NORMAL;
    // source indexes TheSources().list, and frame picks a frame within that source.
    int source = 0;
    int frame = 0;
    double angle = 0;
    bool colorize = false;
};

// Where a drawing goes: a translation and a clip, the same for both pictures.
struct Scene {
    int tx = 0, ty = 0;
    TRect<int> clip;
};

// Colour, mode and colourising are set before every primitive, so nothing is carried over from the
// one drawn before.
void DrawPrim(Graphics& g, const Prim& p) {
    g.SetColor(p.color);
    g.SetDrawMode(p.mode);
    g.SetColorizeImages(p.colorize);
    Sources::Source& s = TheSources().list[static_cast<size_t>(p.source)];
    MemoryImage* image = s.image.get();
    const int frameWidth = image->GetWidth() / s.frames;
    switch (p.kind) {
        case Prim::Fill:
            g.FillRect(p.x, p.y, p.w, p.h);
            break;
        case Prim::Outline:
            g.DrawRect(p.x, p.y, p.w, p.h);
            break;
        case Prim::Image:
            g.DrawImage(image, p.x, p.y);
            break;
        case Prim::Frame:
            // A frame is the slice of width frameWidth that starts at frame*frameWidth, over the
            // image's full height.
            g.DrawImage(image, p.x, p.y,
                        TRect<int>(p.frame * frameWidth, 0, frameWidth, image->GetHeight()));
            break;
        case Prim::Rotated:
            g.DrawImageRotated(image, p.x, p.y, p.angle);
            break;
        case Prim::Line:
            g.DrawLine(p.x, p.y, p.x + p.w, p.y + p.h);
            break;
        case Prim::Stretch:
            // One is added to each side, so the stretched box is at least 1x1 even when w or h is
            // 0.
            g.DrawImage(image, TRect<int>(p.x, p.y, p.w + 1, p.h + 1),
                        TRect<int>(0, 0, image->GetWidth(), image->GetHeight()));
            break;
    }
}

// The clip is set before the translation. Pictures and recorder go through this same function, so
// the recorder sees the very calls the pictures saw.
void DrawList(Image* target, const Scene& scene, const std::vector<Prim>& prims) {
    Graphics g(target);
    g.ClipRect(scene.clip);
    g.Translate(scene.tx, scene.ty);
    for (const Prim& p : prims) DrawPrim(g, p);
}

// The recorder is drawn on like a picture, and the list of what was drawn is handed back.
std::vector<DrawRecord> Record(const Scene& scene, const std::vector<Prim>& prims) {
    DrawRecorder recorder(kW, kH);
    DrawList(&recorder, scene, prims);
    return recorder.Records();
}

// Both bounds can be drawn.
int Between(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

Color RandomColor(std::mt19937& rng) {
    // The five alpha choices are 255 twice, 128, a random 1 to 254, and 0. The random one draws
    // from rng on each call, whichever choice is made.
    const int alphas[] = {255, 255, 128, Between(rng, 1, 254), 0};
    return Color(Between(rng, 0, 255), Between(rng, 0, 255), Between(rng, 0, 255),
                 alphas[Between(rng, 0, 4)]);
}

// Fills, outlines and blits of every kind; lines and stretched images unless the drawing is
// to be replayed. (Memory images draw neither lines nor rotated images: there they are
// recorded all the same and draw nothing.)
Prim RandomPrim(std::mt19937& rng, bool replayable) {
    Prim p;
    p.kind = static_cast<Prim::Kind>(Between(rng, 0, replayable ? Prim::Rotated : Prim::Stretch));
    // Positions start up to 12 pixels off the picture, so clipping at the left and top edges is
    // tried too.
    p.x = Between(rng, -12, kW - 4);
    p.y = Between(rng, -12, kH - 4);
    p.w = Between(rng, 0, 30);
    p.h = Between(rng, 0, 24);
    p.color = RandomColor(rng);
    p.mode = Between(rng, 0, 2) == 0 ? DRAWMODE_ADDITIVE : DRAWMODE_NORMAL;
    p.source = Between(rng, 0, static_cast<int>(TheSources().list.size()) - 1);
    p.frame = Between(rng, 0, TheSources().list[static_cast<size_t>(p.source)].frames - 1);
    p.angle = std::uniform_real_distribution<double>(0, 6.3)(rng);
    p.colorize = Between(rng, 0, 4) == 0;
    // Rotated blits are always drawn in normal mode and without colourising.
    if (p.kind == Prim::Rotated) {
        p.mode = DRAWMODE_NORMAL;
        p.colorize = false;
    }
    if (p.kind == Prim::Line) {
        // Any direction, vertical and horizontal ones too.
        p.w = Between(rng, 0, 3) == 0 ? 0 : p.w - 15;
        p.h = Between(rng, 0, 3) == 0 ? 0 : p.h - 12;
    }
    return p;
}

std::vector<Prim> RandomPrims(std::mt19937& rng, int count, bool replayable) {
    std::vector<Prim> prims;
    for (int i = 0; i < count; ++i) prims.push_back(RandomPrim(rng, replayable));
    return prims;
}

// A few of the changes a frame makes: things move, change frame or colour, appear, go,
// or are drawn in another order; now and then more appear at once than the matching looks
// ahead.
std::vector<Prim> Edited(std::vector<Prim> prims, std::mt19937& rng) {
    // From one to four edits. An empty list can only be inserted into, since every other edit
    // reads prims[at].
    const int edits = Between(rng, 1, 4);
    for (int e = 0; e < edits; ++e) {
        const int what = prims.empty() ? 2 : Between(rng, 0, 12);
        const size_t at =
            prims.empty()
                ? 0
                : static_cast<size_t>(Between(rng, 0, static_cast<int>(prims.size()) - 1));
        auto insertAt = [&](size_t where, const std::vector<Prim>& more) {
            prims.insert(prims.begin() + static_cast<long>(where), more.begin(), more.end());
        };
        switch (what) {
            case 0:
            case 1:
                // x always moves by 1 to 3 either way; y may stay.
                prims[at].x += Between(rng, 1, 3) * (Between(rng, 0, 1) ? 1 : -1);
                prims[at].y += Between(rng, -2, 2);
                break;
            case 2:
            case 3:
                // The insert position may equal the size, which places the new primitive at the
                // end.
                insertAt(static_cast<size_t>(Between(rng, 0, static_cast<int>(prims.size()))),
                         {RandomPrim(rng, false)});
                break;
            case 4:
            case 5:
                prims.erase(prims.begin() + static_cast<long>(at));
                break;
            case 6:
            case 7:
                // The last primitive has nothing after it to swap with, so that edit does nothing
                // then.
                if (at + 1 < prims.size())
                    std::swap(prims[at], prims[at + 1]);
                break;
            case 8: {
                // One thing drawn much later: above what it was under.
                const Prim moved = prims[at];
                prims.erase(prims.begin() + static_cast<long>(at));
                insertAt(static_cast<size_t>(Between(rng, 0, static_cast<int>(prims.size()))),
                         {moved});
                break;
            }
            case 9:
                // The next frame, or a frame where something else was.
                if (prims[at].kind == Prim::Frame) {
                    const int frames =
                        TheSources().list[static_cast<size_t>(prims[at].source)].frames;
                    prims[at].frame = (prims[at].frame + 1) % frames;
                } else {
                    prims[at].kind = Prim::Frame;
                }
                break;
            case 10:
                prims[at].color = RandomColor(rng);
                break;
            case 11:
                // The angle only matters to rotated blits. Setting normal mode keeps a rotated one
                // within the rule in RandomPrim.
                prims[at].angle += 0.3;
                prims[at].mode = DRAWMODE_NORMAL;
                break;
            case 12:
                // One time in four, 30 to 45 new primitives are inserted together at one place.
                if (Between(rng, 0, 3) == 0)
                    insertAt(static_cast<size_t>(Between(rng, 0, static_cast<int>(prims.size()))),
                             RandomPrims(rng, Between(rng, 30, 45), false));
                break;
        }
    }
    return prims;
}

// Contains is half-open, so a pixel on the right or bottom edge of a rectangle is not inside it.
bool InsideAny(const Rects& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const TRect<int>& r) { return r.Contains(x, y); });
}

// Writes "(x,y widthxheight)" for the failure trace.
std::string Describe(const TRect<int>& r) {
    std::ostringstream text;
    text << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
    return text.str();
}

class DrawRecorderOnImage : public testing::TestWithParam<Target> {};

// Whatever a frame changes, the pixels outside the changed areas must come out the same.
TEST_P(DrawRecorderOnImage, PicturesAgreeOutsideTheChangedAreas) {
    // A fixed seed, so a failing trial can be run again.
    std::mt19937 rng(1234);
    int trialsWithChanges = 0;
    int trialsWithKeptPixels = 0;
    constexpr int kTrials = 400;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // The screen is opaque; memory pictures may be translucent anywhere.
        const Pixels background = RandomPixels(rng, kW * kH, GetParam() == Target::Memory ? 2 : 0);
        Scene scene;
        scene.tx = Between(rng, -10, 10);
        scene.ty = Between(rng, -10, 10);
        // Even trials use the whole picture as the clip. Odd trials use a random clip that may
        // begin before the picture or run past its end.
        scene.clip = trial % 2 == 0 ? TRect<int>(0, 0, kW, kH)
                                    : TRect<int>(Between(rng, -5, 30), Between(rng, -5, 30),
                                                 Between(rng, 20, 110), Between(rng, 20, 90));
        const std::vector<Prim> before =
            RandomPrims(rng, Between(rng, 0, trial % 10 == 0 ? 80 : 30), false);
        const std::vector<Prim> after = Edited(before, rng);

        auto first = MakeTarget(GetParam(), background);
        auto second = MakeTarget(GetParam(), background);
        DrawList(first.get(), scene, before);
        DrawList(second.get(), scene, after);
        // Both recordings use the same scene as the pictures, and ChangedAreas returns rectangles
        // in picture coordinates.
        const Rects areas = ChangedAreas(Record(scene, before), Record(scene, after));

        const Pixels a = PixelsOf(*first);
        const Pixels b = PixelsOf(*second);
        bool changed = false;
        bool kept = false;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = static_cast<size_t>(y) * kW + x;
                // A change is counted over every pixel, including those inside the areas.
                changed = changed || a[i] != b[i];
                if (InsideAny(areas, x, y))
                    continue;
                kept = true;
                if (a[i] != b[i]) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " differs outside "
                                  << areas.size() << " areas: " << std::hex << a[i] << " vs "
                                  << b[i];
                    // Setting y to kH and breaking leaves both loops after the first bad pixel, so
                    // each trial reports it once.
                    y = kH;
                    break;
                }
            }
        trialsWithChanges += changed;
        // Only trials that both changed something and kept pixels outside the areas are counted
        // here.
        trialsWithKeptPixels += kept && changed;
    }
    // The trials must test something: pictures that differ, with pixels outside the areas.
    EXPECT_GT(trialsWithChanges, kTrials / 3);
    EXPECT_GT(trialsWithKeptPixels, kTrials / 3);
}

// Every pixel inside the clip is the drawing's, every pixel outside the background's.
void ExpectReplayed(Target kind, const Pixels& background, const Pixels& drawn,
                    const std::vector<DrawRecord>& records, const TRect<int>& clip) {
    SCOPED_TRACE("clip " + Describe(clip));
    auto replayed = MakeTarget(kind, background);
    // The replay starts from the untouched background, so any pixel outside the clip that it
    // writes shows up.
    Replay(records, replayed.get(), clip);
    const Pixels got = PixelsOf(*replayed);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t i = static_cast<size_t>(y) * kW + x;
            const uint32_t want = clip.Contains(x, y) ? drawn[i] : background[i];
            // Only the first wrong pixel is reported; the rest are counted.
            if (got[i] != want && wrong++ == 0)
                ADD_FAILURE() << "pixel " << x << "," << y
                              << (clip.Contains(x, y) ? " inside" : " outside") << ": " << std::hex
                              << got[i] << ", want " << want;
        }
    EXPECT_EQ(wrong, 0) << "pixels wrong";
}

TEST_P(DrawRecorderOnImage, ReplayCutToAClipGivesTheDrawnPixelsThere) {
    std::mt19937 rng(77);
    for (int drawing = 0; drawing < 40; ++drawing) {
        SCOPED_TRACE("drawing " + std::to_string(drawing));
        // The display reads its pixels back opaque: give it an opaque background.
        const Pixels background = RandomPixels(rng, kW * kH, GetParam() == Target::Memory ? 2 : 0);
        // The whole picture is the clip, and only kinds that can be replayed are drawn.
        Scene scene{Between(rng, -6, 6), Between(rng, -6, 6), TRect<int>(0, 0, kW, kH)};
        const std::vector<Prim> prims = RandomPrims(rng, Between(rng, 5, 40), true);
        auto original = MakeTarget(GetParam(), background);
        DrawList(original.get(), scene, prims);
        const Pixels drawn = PixelsOf(*original);
        const std::vector<DrawRecord> records = Record(scene, prims);
        // The list holds no lines and no stretched images, so it must be replayable.
        ASSERT_TRUE(CanReplay(records));

        // One pixel at each corner, an inner box, a box reaching past the left and bottom edges,
        // and an empty one. With the empty clip every pixel must stay the background's.
        const TRect<int> clips[] = {
            TRect<int>(0, 0, kW, kH),         TRect<int>(0, 0, 1, 1),
            TRect<int>(kW - 1, kH - 1, 1, 1), TRect<int>(13, 7, 31, 29),
            TRect<int>(-10, 50, 40, 60),  // reaching outside
            TRect<int>(40, 0, 0, kH),     // empty
        };
        for (const TRect<int>& clip : clips)
            ExpectReplayed(GetParam(), background, drawn, records, clip);
        // Four random clips. Starting anywhere and up to 50 wide, they often run past the right or
        // bottom edge.
        for (int k = 0; k < 4; ++k)
            ExpectReplayed(GetParam(), background, drawn, records,
                           TRect<int>(Between(rng, 0, kW - 1), Between(rng, 0, kH - 1),
                                      Between(rng, 1, 50), Between(rng, 1, 50)));
    }
}

INSTANTIATE_TEST_SUITE_P(DrawRecorder, DrawRecorderOnImage,
                         testing::Values(Target::Memory, Target::Display), TargetName);

// An empty recording and one of fills and images can be replayed. One line or one stretched image
// anywhere in the list makes CanReplay false.
TEST(DrawRecorder, LinesAndStretchedImagesCannotBeReplayed) {
    Prim fill;
    fill.w = fill.h = 10;
    Prim line = fill;
    line.kind = Prim::Line;
    Prim stretch = fill;
    stretch.kind = Prim::Stretch;
    Prim image = fill;
    image.kind = Prim::Image;
    const Scene scene{0, 0, TRect<int>(0, 0, kW, kH)};
    EXPECT_TRUE(CanReplay(Record(scene, {})));
    EXPECT_TRUE(CanReplay(Record(scene, {fill, image, fill})));
    EXPECT_FALSE(CanReplay(Record(scene, {fill, line, image})));
    EXPECT_FALSE(CanReplay(Record(scene, {fill, image, stretch})));
}

Rects Sorted(Rects rects) {
    // Sorting by x, y, width and height and then dropping repeats lets two lists of areas be
    // compared whatever their order and duplicates.
    auto key = [](const TRect<int>& r) { return std::tie(r.x, r.y, r.width, r.height); };
    std::sort(rects.begin(), rects.end(),
              [&](const TRect<int>& a, const TRect<int>& b) { return key(a) < key(b); });
    rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
    return rects;
}

// Recording the same list twice, comparing a recording with itself, and comparing two empty lists
// must each give no areas.
TEST(DrawRecorder, EqualRecordingsHaveNoChangedAreas) {
    std::mt19937 rng(5);
    const Scene scene{3, -2, TRect<int>(0, 0, kW, kH)};
    const std::vector<Prim> prims = RandomPrims(rng, 60, false);
    const std::vector<DrawRecord> once = Record(scene, prims);
    ASSERT_FALSE(once.empty());
    EXPECT_TRUE(ChangedAreas(once, Record(scene, prims)).empty());
    EXPECT_TRUE(ChangedAreas(once, once).empty());
    EXPECT_TRUE(ChangedAreas({}, {}).empty());
}

// Against an empty recording, each record's bounds is a changed area, in both directions.
TEST(DrawRecorder, AgainstNothingEveryPrimitiveIsChanged) {
    std::mt19937 rng(6);
    const std::vector<DrawRecord> full =
        Record(Scene{0, 0, TRect<int>(0, 0, kW, kH)}, RandomPrims(rng, 50, false));
    ASSERT_FALSE(full.empty());
    Rects bounds;
    for (const DrawRecord& r : full) bounds.push_back(r.bounds);
    EXPECT_EQ(Sorted(ChangedAreas({}, full)), Sorted(bounds));
    EXPECT_EQ(Sorted(ChangedAreas(full, {})), Sorted(bounds));
}

// The areas must stay small: only what changed, not everything after the first change.
TEST(DrawRecorder, ChangedAreasHoldOnlyWhatChanged) {
    // Ten 8x8 fills step 9 across and 7 down, so no two of them overlap; base[3] is at (27,21).
    std::vector<Prim> base;
    for (int k = 0; k < 10; ++k) {
        Prim p;
        p.x = k * 9;
        p.y = k * 7;
        p.w = p.h = 8;
        p.color = Color(k * 20, 40, 60);
        base.push_back(p);
    }
    auto fillAt = [](int x, int y, int shade) {
        Prim p;
        p.x = x;
        p.y = y;
        p.w = p.h = 5;
        p.color = Color(shade, 0, 0);
        return p;
    };
    auto boundsOf = [](const Prim& p) { return TRect<int>(p.x, p.y, p.w, p.h); };
    std::vector<Prim> inserted32;
    // 32 overlapping 5x5 fills at y = 70, at x = 0, 2, up to 62, each with its own shade.
    for (int k = 0; k < 32; ++k) inserted32.push_back(fillAt(k * 2, 70, k));

    struct Case {
        const char* what;
        std::function<void(std::vector<Prim>&)> edit;
        Rects areas;
    };
    // Only the edited primitive may count. A move gives its old box (27,21) and its new box
    // (29,21). A recolouring or a removal gives its own box, and an insertion the new box only.
    // The fills after the edit keep their places in the order and must not be reported.
    const Case cases[] = {
        {"moved",
         [](auto& list) { list[3].x += 2; },
         {boundsOf(base[3]), TRect<int>(base[3].x + 2, base[3].y, 8, 8)}},
        {"recoloured", [](auto& list) { list[6].color = Color::White; }, {boundsOf(base[6])}},
        {"inserted",
         [&](auto& list) { list.insert(list.begin() + 4, fillAt(1, 2, 9)); },
         {TRect<int>(1, 2, 5, 5)}},
        {"removed", [](auto& list) { list.erase(list.begin() + 5); }, {boundsOf(base[5])}},
        {"first and last removed",
         [](auto& list) {
             // Index 9 is erased first, while it still names the last fill; erasing index 0 first
             // would shift it to 8.
             list.erase(list.begin() + 9);
             list.erase(list.begin());
         },
         {boundsOf(base[0]), boundsOf(base[9])}},
        {"as many inserted as the matching looks ahead",
         [&](auto& list) { list.insert(list.begin() + 2, inserted32.begin(), inserted32.end()); },
         [&] {
             Rects r;
             for (const Prim& p : inserted32) r.push_back(boundsOf(p));
             return r;
         }()},
    };
    const Scene scene{0, 0, TRect<int>(0, 0, kW, kH)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Prim> after = base;
        c.edit(after);
        EXPECT_EQ(Sorted(ChangedAreas(Record(scene, base), Record(scene, after))), Sorted(c.areas));
    }

    // Two swapped: one of them is drawn over the other in a new order, nothing else.
    std::vector<Prim> swapped = base;
    // The two fills do not overlap, yet the new order is a change, and only one of their boxes may
    // be reported for it.
    std::swap(swapped[2], swapped[3]);
    const Rects areas = Sorted(ChangedAreas(Record(scene, base), Record(scene, swapped)));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0] == boundsOf(base[2]) || areas[0] == boundsOf(base[3]));
}

// The ways a source's pixels change: each must give the image a new version.
struct PixelChange {
    const char* what;
    bool display;
    std::function<void(MemoryImage&)> change;
};

// Seed 3 gives the same opaque 12x10 pixels on each call. A display source is given its surface,
// and that step must succeed.
std::unique_ptr<MemoryImage> MakeSource(bool display) {
    std::mt19937 rng(3);
    const Pixels opaque = RandomPixels(rng, 12 * 10, 0);
    if (!display)
        return MakeImage(12, 10, opaque);
    auto image = std::make_unique<DDImage>(&Display());
    image->SetBits(opaque.data(), 12, 10);
    EXPECT_TRUE(image->GenerateDDSurface());
    return image;
}

TEST(DrawRecorder, ASourceWhosePixelsChangedIsChangedAtTheSamePlace) {
    const PixelChange changes[] = {
        {"new bits", false,
         [](MemoryImage& image) {
             const Pixels other(12 * 10, 0xFF00FF00);
             image.SetBits(other.data(), 12, 10);
         }},
        {"pixels written in memory", false,
         [](MemoryImage& image) {
             image.GetBits()[7] ^= 0x00FFFFFF;
             image.BitsChanged();
         }},
        {"drawn into in memory", false,
         [](MemoryImage& image) {
             Graphics g(&image);
             g.SetColor(Color(1, 2, 3, 100));
             g.FillRect(2, 2, 3, 3);
         }},
        {"display image drawn into on its surface", true,
         [](MemoryImage& image) {
             Graphics g(&image);
             g.SetColor(Color(1, 2, 3));
             g.FillRect(2, 2, 3, 3);
         }},
        {"display image drawn into by a rotated blit", true,
         [](MemoryImage& image) {
             auto other = MakeImage(6, 6, Pixels(36, 0xFF0000FF));
             Graphics(&image).DrawImageRotated(other.get(), 3, 2, 0.5);
         }},
        {"display image's surface written directly", true,
         [](MemoryImage& image) { static_cast<DDImage&>(image).DropBitsAfterSurfaceDraw(); }},
    };
    for (const PixelChange& c : changes) {
        SCOPED_TRACE(c.what);
        auto source = MakeSource(c.display);
        DrawRecorder before(kW, kH);
        DrawRecorder after(kW, kH);
        // Each recorder gets a fill at (50,50) and the source drawn at (5,6). The fill is the same
        // in both, so the only area must be the source's 12x10 box.
        auto draw = [&](DrawRecorder& recorder) {
            Graphics g(&recorder);
            g.SetColor(Color(9, 9, 9));
            g.FillRect(50, 50, 4, 4);
            g.DrawImage(source.get(), 5, 6);
        };
        draw(before);
        // The version is read after the first recording and before the change.
        const uint64_t version = source->GetPixelsVersion();
        c.change(*source);
        EXPECT_NE(source->GetPixelsVersion(), version);
        draw(after);
        EXPECT_EQ(Sorted(ChangedAreas(before.Records(), after.Records())),
                  Rects{TRect<int>(5, 6, 12, 10)});
    }
}

// Drawing from an image builds its derived data and reads its surface back: the pixels stay
// what they were, and so must the version, or a still picture would be redrawn every frame.
TEST(DrawRecorder, DrawingFromAnImageKeepsItsVersion) {
    // Each source is drawn into both kinds of target in normal, additive and colourised modes, and
    // once rotated.
    for (bool display : {false, true}) {
        SCOPED_TRACE(display ? "display source" : "memory source");
        auto source = MakeSource(display);
        const uint64_t version = source->GetPixelsVersion();
        for (Target kind : {Target::Memory, Target::Display}) {
            auto target = MakeTarget(kind, Pixels(kW * kH, 0xFF203040));
            Graphics g(target.get());
            g.DrawImage(source.get(), 3, 3);
            g.SetDrawMode(DRAWMODE_ADDITIVE);
            g.DrawImage(source.get(), 30, 3);
            g.SetDrawMode(DRAWMODE_NORMAL);
            g.SetColorizeImages(true);
            g.SetColor(Color(200, 100, 50, 128));
            g.DrawImage(source.get(), 60, 3);
            g.DrawImageRotated(source.get(), 30, 40, 0.7);
        }
        // Reading the pixels back and committing them must not count as a change either.
        source->GetBits();
        source->CommitBits();
        EXPECT_EQ(source->GetPixelsVersion(), version);
    }
}

// A rotated blit on a display image draws into its surface: each pixel must land in its own
// place, whatever part of the box is drawn, and be seen when the pixels are read back. Replay
// cuts rotated blits like any other, and the recorder takes the pixels read back as the truth.
TEST(DrawRecorder, RotatedBlitOnADisplayImageLandsInPlaceAndIsSeen) {
    std::mt19937 rng(8);
    // Both the background and the picture are opaque.
    const Pixels background = RandomPixels(rng, kW * kH, 0);
    const Pixels picture = RandomPixels(rng, 12 * 9, 0);
    auto source = MakeImage(12, 9, picture);
    // At no angle the rotation samples each source pixel's centre: a plain copy, but for the
    // last column and row, which lack the neighbours the sampling reads.
    auto expectCopied = [&](MemoryImage& target) {
        const Pixels got = PixelsOf(target);
        int wrong = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 11; ++x) {
                const uint32_t want = picture[static_cast<size_t>(y) * 12 + x];
                // The picture was drawn at (30,20), so source pixel (x,y) is read from (x+30,y+20)
                // in the target.
                const uint32_t have = got[static_cast<size_t>(y + 20) * kW + x + 30];
                if (have != want && wrong++ == 0)
                    ADD_FAILURE() << "source pixel " << x << "," << y << ": " << std::hex << have
                                  << ", want " << want;
            }
        EXPECT_EQ(wrong, 0) << "pixels wrong";
    };
    {
        SCOPED_TRACE("image with its pixels in memory too");
        auto target = MakeTarget(Target::Display, background);
        // Drawing into the target must give it a new version.
        const uint64_t version = target->GetPixelsVersion();
        Graphics(target.get()).DrawImageRotated(source.get(), 30, 20, 0);
        EXPECT_NE(target->GetPixelsVersion(), version);
        expectCopied(*target);
    }
    {
        SCOPED_TRACE("image with its pixels on the surface only");
        // After DropBitsAfterSurfaceDraw the pixels are meant to be on the surface only. The
        // rotated blit draws there, and PixelsOf reads them back through GetBits.
        auto target = std::make_unique<DDImage>(&Display());
        target->SetBits(background.data(), kW, kH);
        ASSERT_TRUE(target->GenerateDDSurface());
        target->DropBitsAfterSurfaceDraw();
        Graphics(target.get()).DrawImageRotated(source.get(), 30, 20, 0);
        expectCopied(*target);
    }
}

TEST(DrawRecorder, AnImageMadeWhereAnotherWasFreedHasAnotherVersion) {
    // A raw aligned buffer, so a second image can be built at the very address of the first.
    alignas(MemoryImage) unsigned char place[sizeof(MemoryImage)];
    auto* first = new (place) MemoryImage(nullptr);
    first->SetBits(Pixels(16, 0xFFFFFFFF).data(), 4, 4);
    DrawRecorder before(kW, kH);
    Graphics(&before).DrawImage(first, 0, 0);
    const uint64_t version = first->GetPixelsVersion();
    // The destructor is called by hand because placement new made the object; the buffer is on the
    // stack and is never deleted.
    first->~MemoryImage();

    // The same size and pixels at the same address: only the version tells them apart.
    auto* second = new (place) MemoryImage(nullptr);
    second->SetBits(Pixels(16, 0xFFFFFFFF).data(), 4, 4);
    // This confirms the second image really sits where the first one was, so address reuse is what
    // gets tested.
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(place));
    EXPECT_NE(second->GetPixelsVersion(), version);
    DrawRecorder after(kW, kH);
    Graphics(&after).DrawImage(second, 0, 0);
    // The two recordings differ only by the image's version, so the whole 4x4 image is the changed
    // area.
    EXPECT_EQ(Sorted(ChangedAreas(before.Records(), after.Records())),
              Rects{TRect<int>(0, 0, 4, 4)});

    // A copy is another picture too.
    MemoryImage copy(*second);
    EXPECT_NE(copy.GetPixelsVersion(), second->GetPixelsVersion());
    // The second image was made by placement new as well, so it too is destroyed by hand before
    // its buffer goes away.
    second->~MemoryImage();
}

}  // namespace
}  // namespace Vela
