// Fuzz target: the AU sound reader (µ-law and 16-bit linear, any rate and channel count).
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "audio/SoundDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = Vela::Fuzz::WriteTempFile(data, size, "sound.au");
    int byteCount = 0;
    int16_t* samples = Vela::DecodeAu(path.c_str(), &byteCount);
    if (samples) {
        volatile int sum = 0;
        for (int i = 0; i < byteCount / 2; ++i) sum = sum + samples[i];
    }
    delete[] samples;
    return 0;
}
