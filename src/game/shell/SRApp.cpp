// The game application's board-facing part: settings members, animation table and
// the flow operations' defaults (the shell's screens and dialogs extend them).
#include "game/shell/SRApp.h"

#include <cstdio>
#include <iostream>

#include "framework/app/FileSystem.h"
#include "game/board/AnimsFile.h"

namespace Vela {

SRApp::SRApp() = default;

SRApp::~SRApp() = default;

void SRApp::DoMusic(int position, bool fade) { (void)position, (void)fade; }

void SRApp::DoNextLevel() {}

void SRApp::DoGameOver() {}

void SRApp::DoBonusLevel() {}

void SRApp::DoWarning(int type) { (void)type; }

void SRApp::NewGame() {}

Image* SRApp::LoadAnimImage(const std::string& name)
{
    (void)name;
    return nullptr;
}

Anim* SRApp::FindAnim(const std::string& name)
{
    auto found = anims.find(name);
    return found == anims.end() ? nullptr : &found->second;
}

namespace {

bool ReadWholeFile(const char* path, std::string& text)
{
    FILE* file = fiopen(path, "rb");
    if (!file)
        return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    std::fclose(file);
    return true;
}

} // namespace

bool SRApp::LoadAnims()
{
    std::string text;
    if (!ReadWholeFile(LinuxPrependBundleResourcePathToPath("data/anims.txt"), text)) {
        Popup("Failed open data/anims.txt");
        loadingFailed = true;
        return false;
    }
    auto resolve = [this](const std::string& name) -> Image* {
        auto known = imagesByName.find(name);
        return known != imagesByName.end() ? known->second : LoadAnimImage(name);
    };
    AnimsFile::Result result = AnimsFile::Parse(text, anims, resolve, std::cerr);
    if (!result.ok) {
        Popup("Failed to load images/" + result.failedImage);
        loadingFailed = true;
    }
    return result.ok;
}

} // namespace Vela
