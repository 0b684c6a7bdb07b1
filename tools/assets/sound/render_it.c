/* Listening aid: renders one order position of a tracker module to a 16-bit stereo WAV
 * with libmikmod's software mixer, the same way the game pulls its music, and prints
 * the position, row and loudness of every half second.
 * Usage: render_it MODULE POSITION SECONDS OUT.wav */
#include <math.h>
#include <mikmod.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

/* Each chunk is half a second of stereo frames, 22050, which is also the interval between printed
   reports. */
enum { RATE = 44100, CHUNK = RATE / 2 };

/* Bytes are written low first, as RIFF requires, whatever the host's byte order. */
static void put32(FILE* f, uint32_t v) {
    unsigned char b[4] = {v & 255, (v >> 8) & 255, (v >> 16) & 255, v >> 24};
    fwrite(b, 1, 4, f);
}

static void put16(FILE* f, uint16_t v) {
    unsigned char b[2] = {v & 255, v >> 8};
    fwrite(b, 1, 2, f);
}

static void write_header(FILE* f, uint32_t frames) {
    fwrite("RIFF", 1, 4, f);
    /* Each frame is 4 bytes, two channels of 16 bits; the RIFF size counts the 36 header bytes
       that follow it plus the data. */
    put32(f, 36 + frames * 4);
    fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    /* Format 1 is integer PCM, followed by 2 channels, the sample rate, a byte rate of RATE × 4
       and a block size of 4. */
    put16(f, 1);
    put16(f, 2);
    put32(f, RATE);
    put32(f, RATE * 4);
    put16(f, 4);
    put16(f, 16);
    fwrite("data", 1, 4, f);
    put32(f, frames * 4);
}

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s MODULE POSITION SECONDS OUT.wav\n", argv[0]);
        return 2;
    }
    int position = atoi(argv[2]);
    /* Seconds become whole half-second chunks, truncated, so 3.7 renders 7 chunks, 3.5 s. */
    int chunks = (int)(atof(argv[3]) * 2);
    md_mixfreq = RATE;
    md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_MUSIC | DMODE_HQMIXER | DMODE_INTERP;
    md_reverb = 0;
    /* The no-sound driver does no output itself; the mixed samples are pulled from it by
       VC_WriteBytes in the loop. */
    MikMod_RegisterDriver(&drv_nos);
    MikMod_RegisterAllLoaders();
    if (MikMod_Init("")) {
        fprintf(stderr, "MikMod_Init: %s\n", MikMod_strerror(MikMod_errno));
        return 1;
    }
    MODULE* mod = Player_Load(argv[1], 255, 0);
    if (!mod) {
        fprintf(stderr, "Player_Load: %s\n", MikMod_strerror(MikMod_errno));
        return 1;
    }
    /* With wrap and loop set, the module keeps playing through its end and its loops for as long
       as the requested length. */
    mod->wrap = 1;
    mod->loop = 1;
    Player_Start(mod);
    Player_SetPosition((UWORD)position);
    FILE* out = fopen(argv[4], "wb");
    if (!out) {
        perror(argv[4]);
        return 1;
    }
    /* The length is known from the chunk count, so the final header can be written before any
       audio. */
    write_header(out, (uint32_t)chunks * CHUNK);
    /* Static storage keeps this 88200-byte buffer, 22050 frames of two int16 samples, off the
       stack. */
    static int16_t buf[CHUNK * 2];
    for (int c = 0; c < chunks; ++c) {
        VC_WriteBytes((SBYTE*)buf, sizeof buf);
        double sum = 0;
        int peak = 0;
        for (int i = 0; i < CHUNK * 2; ++i) {
            sum += (double)buf[i] * buf[i];
            if (abs(buf[i]) > peak) peak = abs(buf[i]);
        }
        /* RMS over both channels, scaled so that full scale is 1.0; silence is reported as −999
           instead of taking log10(0). */
        double rms = sqrt(sum / (CHUNK * 2)) / 32768.0;
        printf("%5.1f s  order %3d row %3d  rms %6.1f dBFS  peak %5d\n", c / 2.0, mod->sngpos,
               mod->patpos, rms > 0 ? 20 * log10(rms) : -999.0, peak);
        fwrite(buf, 1, sizeof buf, out);
    }
    fclose(out);
    Player_Stop();
    Player_Free(mod);
    MikMod_Exit();
    return 0;
}
