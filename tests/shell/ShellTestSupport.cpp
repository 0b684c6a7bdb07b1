// The shell tests' application, fixture, input helpers and screenshots.
#include "shell/ShellTestSupport.h"

#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "base/FileSystem.h"
#include "framework/app/SettingsStore.h"
#include "framework/widgets/WidgetManager.h"
#include "game/shell/HighScoreWidget.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "platform/null/NullPlatform.h"
#include "support/TempFolder.h"

namespace Vela {

namespace {

// Each pixel is written as three 8-bit bytes: the low byte of the 32-bit value first, bits 8 to 15
// second and bits 16 to 23 third. The top byte is dropped.
bool WritePNG(const std::string& path, MemoryImage& image) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error handlers were given to libpng, so a libpng error jumps back here; the handler frees
    // the structures and closes the file before reporting failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(width) * 3);
    const uint32_t* bits = image.GetBits();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = bits[y * width + x];
            row[x * 3] = png_byte(p);
            row[x * 3 + 1] = png_byte(p >> 8);
            row[x * 3 + 2] = png_byte(p >> 16);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The result of fclose is returned, so a write that fails only when the file is flushed still
    // reports false.
    return std::fclose(file) == 0;
}

}  // namespace

// Each sample id is recorded in order and then played as usual, which lets tests check the exact
// sequence of sounds.
void ShellTestApp::PlaySample(int id) {
    sounds.push_back(id);
    SRApp::PlaySample(id);
}

void ShellTest::SetUp() {
    // Other tests of the process may have pointed the folders elsewhere.
    static TempFolder home("saltreach-shell-home-");
    // Each test starts with an empty data folder: a game saved by the test before would
    // otherwise be offered to this one.
    for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
        std::filesystem::remove_all(entry.path());
    setenv("SALTREACH_DATA_DIR", SALTREACH_SOURCE_RESOURCES, 1);
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    // The filesystem data is read again after both setenv calls, so the new folders take effect.
    LinuxInitializeStaticFilesystemData();
    NullPlatform::Reset();
    dir = folder.Path().string();
    ASSERT_FALSE(dir.empty());
    SettingsStore::Shared().SetPath(PathOf("settings"));
    HighScoreWidget::mFilePath = PathOf("hiscores.dat");
    char cwd[4096];
    // If getcwd fails, savedWorkingDir is left empty, and StartApp then skips changing back.
    savedWorkingDir = getcwd(cwd, sizeof cwd) ? cwd : "";
}

void ShellTest::TearDown() {
    StopApp();
    // The static path is cleared so that a later test cannot write into this test's folder.
    HighScoreWidget::mFilePath.clear();
    SettingsStore::Shared().SetPath(PathOf("unused"));
}

ShellTestApp& ShellTest::StartApp() {
    StopApp();
    app = std::make_unique<ShellTestApp>();
    app->Init();
    // Init works in the per-user folder; the other tests of this process expect their own.
    if (!savedWorkingDir.empty() && chdir(savedWorkingDir.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << savedWorkingDir;
    EXPECT_FALSE(app->loadingFailed) << "resources should load";
    // The main loop starts now: each Step is one update, with no backlog from start-up.
    app->lastUpdateTime = static_cast<int>(NullPlatform::Get().Ticks());
    return *app;
}

// MakeBareApp skips Init, so no resources are loaded; it suits tests that call widget methods
// directly.
ShellTestApp& ShellTest::MakeBareApp() {
    StopApp();
    app = std::make_unique<ShellTestApp>();
    return *app;
}

ShellTestApp& ShellTest::RestartApp() {
    StopApp();
    // A new process reads the settings file afresh.
    SettingsStore::Shared().Load();
    return StartApp();
}

void ShellTest::StopApp() {
    if (!app)
        return;
    app->Shutdown();
    app.reset();
}

// Each update advances the clock by 10 ticks before processing, so Step(80) covers 800 ticks.
void ShellTest::Step(int updates) {
    for (int i = 0; i < updates; ++i) {
        NullPlatform::Get().AdvanceTicks(10);
        app->Process(false);
    }
}

void ShellTest::Click(int x, int y) {
    app->MouseMove(x, y);
    app->LeftButtondown(x, y);
    app->LeftButtonup(x, y);
}

void ShellTest::Drag(int fromX, int fromY, int toX, int toY) {
    app->MouseMove(fromX, fromY);
    app->LeftButtondown(fromX, fromY);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        app->MouseDrag(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    app->LeftButtonup(toX, toY);
}

void ShellTest::Type(const std::string& text) {
    // The cast to unsigned char keeps bytes above 127 from becoming negative character codes.
    for (char c : text) app->Character(static_cast<unsigned char>(c));
}

void ShellTest::PressKey(int keyCode) {
    app->KeyDown(keyCode);
    app->KeyUp(keyCode);
}

// Render draws every widget into a new image the size of the app, without going through the
// platform's screen.
std::unique_ptr<MemoryImage> ShellTest::Render() {
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->Create(app->width, app->height);
    Graphics g(image.get());
    app->widgetManager->DrawWidgetsTo(&g);
    return image;
}

std::unique_ptr<MemoryImage> ShellTest::Screenshot(const std::string& name) {
    std::unique_ptr<MemoryImage> image = Render();
    // The file is written only when SALTREACH_SCREENSHOTS is set; the image is returned either way
    // for comparisons.
    if (const char* folder = std::getenv("SALTREACH_SCREENSHOTS")) {
        std::string path = std::string(folder) + "/" + name + ".png";
        EXPECT_TRUE(WritePNG(path, *image)) << path;
    }
    return image;
}

// There is no bounds check: x must lie in 0 to width-1 and y in 0 to height-1.
uint32_t PixelAt(MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

int CountColor(MemoryImage& image, const TRect<int>& rect, const Color& color) {
    // Only the low 24 bits are compared, so the alpha byte is ignored. The rectangle includes
    // rect.x and excludes rect.x + width, and the same holds for y.
    const uint32_t wanted = Color(color.red, color.green, color.blue, 255).ToInt() & 0xFFFFFF;
    int count = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x)
            count += (PixelAt(image, x, y) & 0xFFFFFF) == wanted;
    }
    return count;
}

}  // namespace Vela
