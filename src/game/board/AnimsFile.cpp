// Reading the animation file: headers, "hr" frame rows, blank lines, garbage.
#include "game/board/AnimsFile.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace Vela {

namespace {

// atoi without its undefined overflow: out-of-range values are clamped.
int ToInt(const std::string& word) {
    long v = std::strtol(word.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

std::vector<std::string> SplitAtSpaces(const std::string& line) {
    std::vector<std::string> words(1);
    for (char c : line) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back().push_back(c);
    }
    return words;
}

void StripTrailingSpace(std::string& line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
}

void WarnGarbage(std::ostream& warnings, const std::string& firstWord) {
    warnings << "Warning, garbage in anims.txt: '" << firstWord << "'\n";
}

// Frames of one "hr" line, within the file's frame budget; the reason when the row
// cannot be kept (too many frames, or frames beyond the int coordinate range).
bool AppendFrameRow(Anim& anim, const std::vector<std::string>& w, long long& budget,
                    std::string& reason) {
    long long count = ToInt(w[1]);
    long long x = ToInt(w[2]), width = ToInt(w[4]);
    if (count > budget) {
        reason = "row of " + std::to_string(count) + " frames is too large (at most " +
                 std::to_string(AnimsFile::kMaxFramesInFile) + " frames in the file)";
        return false;
    }
    long long lastX = x + (count - 1) * width;
    if (count > 0 && (lastX > INT_MAX || lastX < INT_MIN)) {
        reason = "row reaches past the largest coordinate";
        return false;
    }
    for (long long i = 0; i < count; ++i)
        anim.frames.push_back(AnimFrame{static_cast<int>(x + i * width), ToInt(w[3]),
                                        static_cast<int>(width), ToInt(w[5]), ToInt(w[6])});
    if (count > 0)
        budget -= count;
    return true;
}

class Reader {
public:
    Reader(std::map<std::string, Anim>& anims, const AnimsFile::ImageResolver& resolve,
           std::ostream& warnings)
        : anims(anims), resolve(resolve), warnings(warnings) {}

    // False when reading must stop (an image failed to load).
    bool Line(std::string line) {
        if (line.size() > AnimsFile::kMaxLineLength) {
            WarnGarbage(warnings, SplitAtSpaces(line.substr(0, AnimsFile::kMaxLineLength))[0]);
            return true;
        }
        StripTrailingSpace(line);
        if (line.empty()) {
            current = nullptr;
            return true;
        }
        std::vector<std::string> words = SplitAtSpaces(line);
        if (!current)
            return Header(words);
        if (words[0] != "hr" || words.size() < 7) {
            WarnGarbage(warnings, words[0]);
            return true;
        }
        std::string reason;
        if (!AppendFrameRow(*current, words, frameBudget, reason))
            warnings << "Warning, anims.txt: 'hr' " << reason << "\n";
        return true;
    }

    std::string failedImage;

private:
    bool Header(const std::vector<std::string>& w) {
        if (w.size() < 5) {
            WarnGarbage(warnings, w[0]);
            return true;
        }
        Image* image = resolve ? resolve(w[1]) : nullptr;
        if (!image) {
            failedImage = w[1];
            return false;
        }
        Anim& anim = anims[w[0]];
        anim.image = image;
        anim.alignX = ToInt(w[2]);
        anim.alignY = ToInt(w[3]);
        anim.loop = (ToInt(w[4]) & 1) != 0;
        current = &anim;
        return true;
    }

    std::map<std::string, Anim>& anims;
    const AnimsFile::ImageResolver& resolve;
    std::ostream& warnings;
    Anim* current = nullptr;
    long long frameBudget = AnimsFile::kMaxFramesInFile;
};

}  // namespace

AnimsFile::Result AnimsFile::Parse(const std::string& text, std::map<std::string, Anim>& anims,
                                   const ImageResolver& resolveImage, std::ostream& warnings) {
    Reader reader(anims, resolveImage, warnings);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (!reader.Line(text.substr(start, end - start)))
            return Result{false, reader.failedImage};
        start = end + 1;
    }
    return Result{};
}

}  // namespace Vela
