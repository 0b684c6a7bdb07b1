// Reading the animation file: headers, "hr" frame rows, blank lines, garbage.
#include "game/board/AnimsFile.h"

#include <algorithm>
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
    // A word that is not a number gives 0. Because long may be wider than int, values are clamped:
    // "99999999999" gives INT_MAX.
    long v = std::strtol(word.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

std::vector<std::string> SplitAtSpaces(const std::string& line) {
    // The list starts with one empty word, so words[0] exists even for an empty line. Each space
    // starts a new word, so "hr  3" gives {"hr", "", "3"}, and a doubled space shifts the fields.
    std::vector<std::string> words(1);
    for (char c : line) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back().push_back(c);
    }
    return words;
}

// This also removes the '\r' of CRLF line ends and trailing tabs.
void StripTrailingSpace(std::string& line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
}

void WarnGarbage(std::ostream& warnings, const std::string& firstWord) {
    warnings << "Warning, garbage in anims.txt: '" << firstWord << "'\n";
}

std::string Beyond(const std::string& what, long long limit) {
    return what + " (at most " + std::to_string(limit) + ")";
}

// Frames of one "hr" line, within the limits of its animation. An empty `limit` with a
// `reason` when the row is skipped (frames beyond the int coordinate range); `limit` set
// when the row goes beyond a limit and the file must be refused.
void AppendFrameRow(Anim& anim, int rowsBefore, const std::vector<std::string>& w,
                    std::string& limit, std::string& reason) {
    // The arithmetic is in long long, so x + i * width cannot overflow before the range check.
    long long count = ToInt(w[1]);
    long long x = ToInt(w[2]), width = ToInt(w[4]);
    // A negative count passes every limit, adds nothing to the total and runs no loop, so the row
    // adds no frames.
    if (count > AnimsFile::kMaxFramesPerRow) {
        limit =
            Beyond("a row of " + std::to_string(count) + " frames", AnimsFile::kMaxFramesPerRow);
        return;
    }
    // rowsBefore counts only the rows accepted earlier for this animation under this file's
    // headers.
    if (rowsBefore + 1 > AnimsFile::kMaxRowsPerAnim) {
        limit = Beyond("a row more than an animation may have", AnimsFile::kMaxRowsPerAnim);
        return;
    }
    // The total includes frames the animation already held, including those from earlier headers
    // of the same name.
    long long total = static_cast<long long>(anim.frames.size()) + std::max(count, 0LL);
    if (total > AnimsFile::kMaxFramesPerAnim) {
        limit = Beyond("an animation of " + std::to_string(total) + " frames",
                       AnimsFile::kMaxFramesPerAnim);
        return;
    }
    // Frames step evenly from x, and x itself is in int range, so only the last one needs
    // checking. For example x 100, count 3 and width 32 put frames at 100, 132 and 164.
    long long lastX = x + (count - 1) * width;
    if (count > 0 && (lastX > INT_MAX || lastX < INT_MIN)) {
        reason = "row reaches past the largest coordinate";
        return;
    }
    // All frames of a row share y, height and duration; only x advances, by the width.
    for (long long i = 0; i < count; ++i)
        anim.frames.push_back(AnimFrame{static_cast<int>(x + i * width), ToInt(w[3]),
                                        static_cast<int>(width), ToInt(w[5]), ToInt(w[6])});
}

class Reader {
public:
    Reader(std::map<std::string, Anim>& anims, const AnimsFile::ImageResolver& resolve,
           std::ostream& warnings, AnimsFile::Result& result)
        : anims(anims), resolve(resolve), warnings(warnings), result(result) {}

    // False when reading must stop: an image failed to load, or a limit was passed.
    bool Line(std::string line) {
        // Overlong and blank lines are counted too, so failedLine matches the file's own line
        // numbers.
        ++lineNumber;
        // An overlong line is reported by the first word of its first 255 characters and skipped,
        // without ending the current animation.
        if (line.size() > AnimsFile::kMaxLineLength) {
            WarnGarbage(warnings, SplitAtSpaces(line.substr(0, AnimsFile::kMaxLineLength))[0]);
            return true;
        }
        StripTrailingSpace(line);
        // A blank line ends the current animation, so the next non-blank line is read as a header.
        if (line.empty()) {
            current = nullptr;
            return true;
        }
        std::vector<std::string> words = SplitAtSpaces(line);
        if (!current)
            return Header(words);
        // Inside an animation only an "hr" line with at least seven words (count, x, y, width,
        // height, duration) is read.
        if (words[0] != "hr" || words.size() < 7) {
            WarnGarbage(warnings, words[0]);
            return true;
        }
        std::string limit, reason;
        AppendFrameRow(*current, currentCounts->rows, words, limit, reason);
        if (!limit.empty())
            return Refuse(limit);
        // A skipped row is not counted against kMaxRowsPerAnim.
        if (!reason.empty())
            warnings << "Warning, anims.txt: 'hr' " << reason << "\n";
        else
            currentCounts->rows += 1;
        return true;
    }

private:
    // How much of one animation this file has defined.
    struct Counts {
        int headers = 0;
        int rows = 0;
    };

    bool Header(const std::vector<std::string>& w) {
        // A header needs five words: name, image, the two alignment codes and the flags.
        if (w.size() < 5) {
            WarnGarbage(warnings, w[0]);
            return true;
        }
        // Only a name not yet in `anims`, which may hold entries from before this call, counts
        // against kMaxAnims. A known name continues that animation.
        if (!anims.count(w[0]) && anims.size() + 1 > size_t(AnimsFile::kMaxAnims))
            return Refuse(Beyond("an animation more than a file may have", AnimsFile::kMaxAnims));
        Counts& defined = counts[w[0]];
        if (defined.headers + 1 > AnimsFile::kMaxHeadersPerAnim)
            return Refuse(Beyond("animation " + w[0] + " continued too often",
                                 AnimsFile::kMaxHeadersPerAnim));
        // A missing resolver is handled like an image that failed to load. This failure sets
        // failedImage but not failedLine.
        Image* image = resolve ? resolve(w[1]) : nullptr;
        if (!image) {
            result.ok = false;
            result.failedImage = w[1];
            return false;
        }
        // A repeated header replaces the image, the alignment and the loop flag, but keeps the
        // frames already read.
        Anim& anim = anims[w[0]];
        anim.image = image;
        anim.alignX = ToInt(w[2]);
        anim.alignY = ToInt(w[3]);
        // Only the lowest bit of the flags word counts: "3" loops, "2" does not.
        anim.loop = (ToInt(w[4]) & 1) != 0;
        defined.headers += 1;
        current = &anim;
        currentCounts = &defined;
        return true;
    }

    // Refusal records the line and the reason in the result and also reports them on the warnings
    // stream.
    bool Refuse(const std::string& what) {
        result.ok = false;
        result.failedLine = lineNumber;
        result.error = "anims.txt line " + std::to_string(lineNumber) + ": " + what;
        warnings << "Error, " << result.error << "\n";
        return false;
    }

    std::map<std::string, Anim>& anims;
    const AnimsFile::ImageResolver& resolve;
    std::ostream& warnings;
    AnimsFile::Result& result;
    // These pointers stay valid because std::map does not move its elements when others are
    // inserted.
    Anim* current = nullptr;
    Counts* currentCounts = nullptr;
    std::map<std::string, Counts> counts;
    int lineNumber = 0;
};

}  // namespace

AnimsFile::Result AnimsFile::Parse(const std::string& text, std::map<std::string, Anim>& anims,
                                   const ImageResolver& resolveImage, std::ostream& warnings) {
    Result result;
    Reader reader(anims, resolveImage, warnings, result);
    size_t start = 0;
    // The text is split at '\n'. A last line without a newline is still read, and a final newline
    // adds no empty line. Empty text reads nothing and returns ok.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Reading stops at the first refusal or failed image, and what was read before it stays in
        // `anims`.
        if (!reader.Line(text.substr(start, end - start)))
            break;
        start = end + 1;
    }
    return result;
}

}  // namespace Vela
