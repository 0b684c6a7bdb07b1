// The game's art loaded from resources/, and the game's screen without a window.
#include "GameArt.h"

#include <fstream>
#include <sstream>

#include "fonts/ImageFont.h"
#include "framework/widgets/Widget.h"
#include "game/board/AnimsFile.h"
#include "game/board/BoardDrawArrowImages.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/Graphics.h"
#include "graphics/ImageLib.h"

namespace Vela {

namespace {

// Paths are built by plain concatenation, as kResources + "images/" + name, so this value serves
// as the directory prefix of every art and data file.
const std::string kResources = SALTREACH_SOURCE_RESOURCES;

// Ties a font's data file name to the image id of its glyph sheet and to the BoardResources member
// that InstallInto fills.
struct FontFile {
    const char* name;
    int image;
    // A pointer to member: InstallInto assigns through app.*member, so the fake application must
    // be a BoardResources.
    ImageFont* BoardResources::*member;
};
const FontFile kFonts[] = {
    {"font1", IMAGE_FONT1, &BoardResources::font1},
    {"font2", IMAGE_FONT2, &BoardResources::font2},
    {"titlefont", IMAGE_TITLEFONT, &BoardResources::titleFont},
    {"scorefont", IMAGE_SCOREFONT, &BoardResources::scoreFont},
    {"yesno", IMAGE_YESNO, &BoardResources::yesNoFont},
    {"mediumfont", IMAGE_MEDIUMFONT, &BoardResources::mediumFont},
    {"tutfont", IMAGE_TUTFONT, &BoardResources::tutFont},
};

// Reads the whole file as bytes, with no line-end translation; a file that cannot be opened gives
// an empty string, which the parser then refuses.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A screen-surface owner without a window, sized like the game's screen.
std::unique_ptr<DDInterface> MakeInterface() {
    auto iface = std::make_unique<DDInterface>(nullptr);
    iface->width = TestScreen::kWidth;
    iface->height = TestScreen::kHeight;
    iface->Init(nullptr, true);
    return iface;
}

}  // namespace

// Built on the first call and shared by every later caller until the program ends, so the images
// are decoded once per test binary.
GameArt& GameArt::Get() {
    static GameArt art;
    return art;
}

// iface is declared before byName and images, so it already exists when the Load calls in the body
// give each image its surface.
GameArt::GameArt() : iface(MakeInterface()) {
    for (int id = 0; id < IMAGE_COUNT; ++id) images[id] = Load(IMAGE_NAMES[id]);
    MemoryImage* made[3][3] = {};
    // made starts zeroed, so any entry the builder leaves null stays null, and reset(nullptr)
    // below is harmless.
    BuildArrowImages(nullptr, images[IMAGE_ARROWVERT], images[IMAGE_ARROWDIAG], made);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) arrows[i][j].reset(made[i][j]);
    // A font is made only when its glyph image loaded; otherwise it is absent from fonts and
    // InstallInto hands out null.
    for (const FontFile& f : kFonts)
        if (images[f.image] != nullptr)
            fonts[f.name] = std::make_unique<ImageFont>(images[f.image],
                                                        kResources + "data/" + f.name + ".txt");
    std::ostringstream warnings;
    // Animation images go through Load, so they share the byName cache and are reported in missing
    // like any other image.
    AnimsFile::Result result = AnimsFile::Parse(
        ReadText(kResources + "data/anims.txt"), anims,
        [this](const std::string& name) -> Image* { return Load(name); }, warnings);
    // Only the one image the parse failed on is named, after an "anims:" tag.
    if (!result.ok)
        missing += " anims:" + result.failedImage;
}

// Returns the cached image when the name has loaded before. A name that fails is not cached, so
// each later call tries again and appends it to missing again.
DDImage* GameArt::Load(const std::string& name) {
    auto found = byName.find(name);
    if (found != byName.end())
        return found->second.get();
    std::unique_ptr<ImageLib::Image> loaded(ImageLib::GetImage(kResources + "images/" + name));
    if (loaded == nullptr) {
        missing += " " + name;
        return nullptr;
    }
    auto image = std::make_unique<DDImage>(iface.get());
    // The decoded image is freed when this function returns, after its bits are handed to SetBits.
    image->SetBits(loaded->GetBits(), loaded->GetWidth(), loaded->GetHeight());
    image->GenerateDDSurface();
    // The map holds a unique_ptr, so this raw pointer stays valid for the life of GameArt even as
    // more names are inserted.
    DDImage* raw = image.get();
    byName[name] = std::move(image);
    return raw;
}

// The application receives pointers only; GameArt keeps ownership, and as a singleton it outlives
// every test.
void GameArt::InstallInto(FakeGameApp& app) {
    for (int id = 0; id < IMAGE_COUNT; ++id) app.images[id] = images[id];
    // Covers every name loaded so far, animation images included; images loaded after this call
    // are not handed over.
    for (auto& [name, image] : byName) app.imagesByName[name] = image.get();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) app.arrowImages[i][j] = arrows[i][j].get();
    for (const FontFile& f : kFonts) {
        auto font = fonts.find(f.name);
        // An absent font sets the member to null, so a pointer left from an earlier install is not
        // kept.
        app.*f.member = font != fonts.end() ? font->second.get() : nullptr;
    }
    app.anims = anims;
}

// Each screen makes its own interface, separate from the one GameArt loads images through.
TestScreen::TestScreen() : iface(MakeInterface()) {}

TestScreen::~TestScreen() = default;

DDImage& TestScreen::ScreenImage() {
    return *iface->GetScreenImage();
}

void TestScreen::Clear() {
    Graphics g(&ScreenImage());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, kWidth, kHeight);
}

void TestScreen::DrawWidget(Widget& widget) {
    Graphics g(&ScreenImage());
    // The clip is set before the translation, so the rectangle is in screen coordinates; the
    // translation then lets the widget draw from its own origin.
    g.ClipRect(widget.x, widget.y, widget.width, widget.height);
    g.Translate(widget.x, widget.y);
    widget.Draw(&g);
}

const uint32_t* TestScreen::Pixels() {
    return ScreenImage().GetBits();
}

uint32_t TestScreen::Pixel(int x, int y) {
    // Row-major index, with y widened before the multiply; x and y must lie within 640 x 480. For
    // (10, 2) the index is 2 * 640 + 10 = 1290.
    const uint32_t p = Pixels()[static_cast<size_t>(y) * kWidth + x];
    // Swaps the red and blue bytes and drops alpha: 0xFF112233 becomes 0x00332211.
    return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
}

}  // namespace Vela
