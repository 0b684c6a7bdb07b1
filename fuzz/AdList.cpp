// Fuzz target: "adlist.txt" and the version answer on arbitrary bytes. Every ad line read
// writes back as a line that reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzFile.h"
#include "net/AdListFormat.h"

using namespace Vela;

namespace {

// One ad line is parsed, written back, then parsed again, and the process traps unless the output
// ends in a newline and the second parse gives the same fields with a new-flag present.
void CheckRoundTrip(const std::string& line) {
    AdLineFields fields = ParseAdLineFields(line);
    AdInstance ad;
    ad.intA = fields.intA;
    ad.intB = fields.intB;
    ad.files = fields.files;
    ad.isNew = fields.isNew;
    std::string written = FormatAdLine(ad);
    if (written.empty() || written.back() != '\n')
        __builtin_trap();
    written.pop_back();
    AdLineFields again = ParseAdLineFields(written);
    if (again.intA != ad.intA || again.intB != ad.intB || again.files != ad.files ||
        !again.hasNewFlag || again.isNew != ad.isNew)
        __builtin_trap();
    for (const std::string& file : ad.files) {
        // Every written file name must be non-empty, must not be "|" and must contain no space.
        if (file.empty() || file == "|" || file.find(' ') != std::string::npos)
            __builtin_trap();
        // The result is ignored; it is called only so the fuzzer exercises it on each name.
        IsPlainRelativeName(file);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (FILE* file = Fuzz::OpenBytes(data, size)) {
        ForEachAdListLine(file, CheckRoundTrip);
        std::fclose(file);
    }
    // The same bytes are also read as a version answer; every ad line it yields must be non-empty
    // and must not end in a space or carriage return before it is round-tripped.
    VersionAnswer answer =
        ParseVersionAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& line : answer.adLines) {
        if (line.empty() || line.back() == ' ' || line.back() == '\r')
            __builtin_trap();
        CheckRoundTrip(line);
    }
    return 0;
}
