// ward_alertwav <path>: writes the alert sound of the work windows, a short
// two-note chime as 16-bit mono PCM WAV, so that the programs ship a sound of
// our own making. Run by the build; the file goes to Wav/ALERT.wav beside the
// programs.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kRate = 22050;

void put16(std::vector<char>& out, std::uint16_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v)
{
    put16(out, std::uint16_t(v & 0xFFFF));
    put16(out, std::uint16_t(v >> 16));
}

void putText(std::vector<char>& out, const char* text)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(text[i]);
}

// A sine note with a short attack and an exponential decay, no clicks at either end.
void note(std::vector<std::int16_t>& samples, double frequency, double seconds)
{
    const int n = int(seconds * kRate);
    const int attack = kRate / 200; // 5 ms
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double envelope = std::exp(-4.0 * t / seconds);
        if (i < attack)
            envelope *= double(i) / attack;
        if (n - i < attack)
            envelope *= double(n - i) / attack;
        const double value = 0.6 * envelope * std::sin(2.0 * M_PI * frequency * t);
        samples.push_back(std::int16_t(std::lround(value * 32767.0)));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ward_alertwav <path>\n");
        return 2;
    }
    std::vector<std::int16_t> samples;
    note(samples, 880.0, 0.25);
    note(samples, 1320.0, 0.35);

    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<char> out;
    putText(out, "RIFF");
    put32(out, 36 + dataBytes);
    putText(out, "WAVE");
    putText(out, "fmt ");
    put32(out, 16); // size of the format block
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2); // bytes per second
    put16(out, 2);         // bytes per frame
    put16(out, 16);        // bits per sample
    putText(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, std::uint16_t(s));

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(out.data(), std::streamsize(out.size()));
    if (!file) {
        std::fprintf(stderr, "ward_alertwav: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
