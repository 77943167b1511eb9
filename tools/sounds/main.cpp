// Makes the game's sound clips from nothing but arithmetic: soft mallet and pad tones, simple chords.
// Writes 16-bit mono WAV files into the given folder; make.sh turns them into the committed OGG files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979;

using Buffer = std::vector<double>;

double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A mallet: a sine with a little second and third partial, struck and dying away.
void Mallet(Buffer& out, double start, int midi, double length, double gain, bool wrap = false) {
    double f = Note(midi);
    int first = static_cast<int>(start * kRate), count = static_cast<int>(length * kRate);
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double attack = std::min(1.0, t / 0.004);
        double env = attack * std::exp(-t * 5.5 / length * 1.2);
        double v = std::sin(2 * kPi * f * t) + 0.25 * std::exp(-t * 12) * std::sin(2 * kPi * 2 * f * t) +
                   0.08 * std::exp(-t * 20) * std::sin(2 * kPi * 3 * f * t);
        size_t at = static_cast<size_t>(first + i);
        if (wrap)
            at %= out.size();
        if (at < out.size())
            out[at] += gain * env * v;
    }
}

// A pad: slow swell, gentle vibrato, two slightly detuned sines for warmth.
void Pad(Buffer& out, double start, int midi, double length, double gain, bool wrap = false) {
    double f = Note(midi);
    int first = static_cast<int>(start * kRate), count = static_cast<int>((length + 0.6) * kRate);
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.35) * (t < length ? 1.0 : std::exp(-(t - length) * 8));
        double vib = 1 + 0.002 * std::sin(2 * kPi * 5 * t);
        double v = std::sin(2 * kPi * f * vib * t) + 0.5 * std::sin(2 * kPi * f * 1.003 * t) +
                   0.15 * std::sin(2 * kPi * 2 * f * t);
        size_t at = static_cast<size_t>(first + i);
        if (wrap)
            at %= out.size();
        if (at < out.size())
            out[at] += gain * env * v / 1.65;
    }
}

// A soft click: a short burst of a high sine.
void Tick(Buffer& out, double start, double gain) {
    int first = static_cast<int>(start * kRate);
    for (int i = 0; i < kRate / 40; ++i) {
        double t = static_cast<double>(i) / kRate;
        size_t at = static_cast<size_t>(first + i);
        if (at < out.size())
            out[at] += gain * std::exp(-t * 160) * std::sin(2 * kPi * 1900 * t);
    }
}

// A little room: two quiet echoes.
void Echo(Buffer& b, double delay, double gain, bool wrap) {
    size_t d = static_cast<size_t>(delay * kRate);
    Buffer dry = b;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i >= d)
            b[i] += gain * dry[i - d];
        else if (wrap)
            b[i] += gain * dry[b.size() - d + i];
    }
}

// Loops are not faded: their end runs on into their start.
void Write(const std::string& path, Buffer b, double peak = 0.8, bool loop = false) {
    double max = 1e-9;
    for (double v : b)
        max = std::max(max, std::fabs(v));
    // Fade the last few milliseconds so that no clip ends in a click.
    size_t fade = std::min<size_t>(b.size(), kRate / 100);
    for (size_t i = 0; i < fade && !loop; ++i)
        b[b.size() - 1 - i] *= static_cast<double>(i) / fade;
    std::vector<int16_t> pcm;
    for (double v : b)
        pcm.push_back(static_cast<int16_t>(std::lround(v / max * peak * 32767)));
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(kRate),
        u32(kRate * 2), u16(2), u16(16), f.write("data", 4), u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

Buffer Seconds(double s) {
    return Buffer(static_cast<size_t>(s * kRate), 0.0);
}

// Four chords of a loop, a bass and a mallet tune over them; everything wraps so the loop is seamless.
Buffer Track(const std::vector<std::vector<int>>& chords, const std::vector<int>& tune, double beat) {
    double bar = beat * 4;
    // The chords twice: the tune in full, then its answer with every other note left out.
    size_t bars = chords.size() * 2;
    Buffer b = Seconds(bar * bars);
    for (size_t c = 0; c < bars; ++c) {
        const std::vector<int>& chord = chords[c % chords.size()];
        for (int n : chord)
            Pad(b, c * bar, n, bar, 0.12, true);
        Mallet(b, c * bar, chord[0] - 12, bar, 0.25, true);
        Mallet(b, c * bar + 2 * beat, chord[0] - 12, bar / 2, 0.15, true);
    }
    double half = chords.size() * bar;
    for (size_t i = 0; i < tune.size(); ++i) {
        if (tune[i] <= 0)
            continue;
        Mallet(b, i * beat / 2, tune[i], beat * 1.5, 0.22, true);
        if (i % 2 == 0)
            Mallet(b, half + i * beat / 2, tune[i], beat * 2, 0.18, true);
    }
    Echo(b, beat * 0.75, 0.25, true);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sarumpa-sounds OUTPUT_FOLDER\n");
        return 64;
    }
    std::string dir = argv[1];

    Buffer button = Seconds(0.12);
    Mallet(button, 0, 84, 0.12, 1);
    Write(dir + "/button.wav", button, 0.6);

    // A letter picked on the wheel: a short soft tick, a step higher for every letter of the word.
    const int steps[] = {72, 74, 76, 79, 81, 84, 86, 88};
    for (int i = 0; i < 8; ++i) {
        Buffer pick = Seconds(0.14);
        Mallet(pick, 0, steps[i], 0.12, 1);
        Tick(pick, 0, 0.15);
        Write(dir + "/pick" + std::to_string(i + 1) + ".wav", pick, 0.35);
    }

    Buffer match = Seconds(0.6);
    Mallet(match, 0, 76, 0.4, 1), Mallet(match, 0.09, 83, 0.5, 1);
    Echo(match, 0.12, 0.2, false);
    Write(dir + "/match.wav", match);

    Buffer win = Seconds(1.8);
    int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Mallet(win, i * 0.11, arpeggio[i], 0.8, 1);
    for (int n : {72, 76, 79, 84})
        Pad(win, 0.44, n, 0.9, 0.35);
    Echo(win, 0.15, 0.25, false);
    Write(dir + "/win.wav", win);

    Buffer lose = Seconds(1.5);
    int falling[] = {67, 64, 60};
    for (int i = 0; i < 3; ++i)
        Mallet(lose, i * 0.25, falling[i], 0.9, 1);
    Pad(lose, 0.5, 48, 0.6, 0.3), Pad(lose, 0.5, 55, 0.6, 0.2);
    Write(dir + "/lose.wav", lose, 0.7);

    // The wheel's pegs pass the pointer fast, then slower and slower.
    Buffer spin = Seconds(3.0);
    for (double t = 0, gap = 0.05; t < 2.9; t += gap, gap *= 1.045)
        Tick(spin, t, 1);
    Write(dir + "/wheel_spin.wav", spin, 0.5);

    // One peg of the prize wheel passing its pin.
    Buffer tick = Seconds(0.06);
    Tick(tick, 0, 1);
    Write(dir + "/tick.wav", tick, 0.5);

    Buffer prize = Seconds(2.2);
    int fanfare[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        Mallet(prize, i * 0.13, fanfare[i], 0.6, 0.8);
    Mallet(prize, 0.6, 84, 1.4, 1);
    for (int n : {60, 67, 72, 76, 79})
        Pad(prize, 0.6, n, 1.2, 0.3);
    Echo(prize, 0.18, 0.25, false);
    Write(dir + "/prize.wav", prize);

    // Three calm loops in major keys, at an easy walking pace.
    Write(dir + "/main0.wav",
          Track({{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                {72, 0, 76, 79, 0, 76, 74, 0, 72, 0, 69, 72, 0, 76, 74, 0,
                 69, 0, 72, 77, 0, 76, 72, 0, 71, 0, 74, 79, 0, 77, 74, 0},
                0.5),
          0.8, true);
    Write(dir + "/main1.wav",
          Track({{53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}},
                {77, 0, 0, 76, 72, 0, 74, 0, 79, 0, 0,  77, 74, 0, 71, 0,
                 76, 0, 0, 74, 71, 0, 67, 0, 72, 0, 76, 0,  81, 0, 79, 0},
                0.55),
          0.8, true);
    Write(dir + "/main2.wav",
          Track({{55, 59, 62}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}},
                {79, 74, 0, 71, 74, 0, 79, 0, 76, 71, 0, 67, 71, 0, 76, 0,
                 72, 76, 0, 79, 84, 0, 79, 0, 74, 78, 0, 81, 78, 0, 74, 0},
                0.48),
          0.8, true);
    return 0;
}
