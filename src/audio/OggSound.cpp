// Ogg Vorbis reading on libvorbisfile, with every read checked: a damaged stream fails
// instead of leaving zeros or garbage in the sound.
#include "audio/OggSound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>

namespace Vela {

namespace {

constexpr int OGG_READ_PIECE = 4096;
// Longer sounds are refused: about 25 minutes of stereo at 44100 Hz.
constexpr long long OGG_MAX_BYTES = 256ll * 1024 * 1024;
constexpr int HOST_BIG_ENDIAN = std::endian::native == std::endian::big ? 1 : 0;

// A chained Ogg file holds several linked streams, but the sound is stored with one format, so
// every link must match the first link's channels and rate. Fewer than one channel is refused,
// since the byte size would then be zero or negative.
bool LinksAgree(OggVorbis_File& vf) {
    const vorbis_info* first = ov_info(&vf, 0);
    if (first == nullptr || first->channels < 1)
        return false;
    for (long link = 1; link < ov_streams(&vf); ++link) {
        const vorbis_info* info = ov_info(&vf, static_cast<int>(link));
        if (info == nullptr || info->channels != first->channels || info->rate != first->rate)
            return false;
    }
    return true;
}

// ov_read may return fewer bytes than asked, so the loop goes on until byteSize bytes are in. A
// return of 0 (early end) or below 0 (error) fails, so the buffer is never left partly filled.
bool ReadAll(OggVorbis_File& vf, char* out, int byteSize) {
    char staging[OGG_READ_PIECE];
    int filled = 0;
    int bitstream = 0;
    while (filled < byteSize) {
        const int want = std::min(OGG_READ_PIECE, byteSize - filled);
        // 2 and 1 ask for 16-bit signed words.
        const long got = ov_read(&vf, staging, want, HOST_BIG_ENDIAN, 2, 1, &bitstream);
        if (got <= 0)
            return false;
        std::copy(staging, staging + got, out + filled);
        filled += static_cast<int>(got);
    }
    return true;
}

}  // namespace

bool ReadOggSound(FILE* file, OggSound& sound) {
    OggVorbis_File vf;
    // A failed ov_open leaves the file open, so it is closed here.
    if (ov_open(file, &vf, nullptr, 0) != 0) {
        std::fclose(file);
        return false;
    }
    bool ok = LinksAgree(vf);
    const ogg_int64_t frames = ok ? ov_pcm_total(&vf, -1) : -1;
    const vorbis_info* info = ov_info(&vf, 0);
    ok = ok && frames >= 0 && info != nullptr;
    // For example, 44100 stereo frames give 44100 × 2 × 2 = 176400 bytes. The 256 MiB cap is
    // checked before the casts to int.
    const long long byteSize = ok ? frames * info->channels * 2 : 0;
    ok = ok && byteSize <= OGG_MAX_BYTES;
    if (ok) {
        auto samples = std::make_unique<int16_t[]>(static_cast<size_t>(byteSize / 2));
        ok = ReadAll(vf, reinterpret_cast<char*>(samples.get()), static_cast<int>(byteSize));
        if (ok) {
            sound.samples = std::move(samples);
            sound.byteSize = static_cast<int>(byteSize);
            sound.channels = info->channels;
            sound.rate = static_cast<int>(info->rate);
        }
    }
    ov_clear(&vf);  // closes the file
    return ok;
}

}  // namespace Vela
