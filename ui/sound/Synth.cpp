#include "ui/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Relative strengths of the harmonics 1, 2, 3, ...
using TPartials = std::array<double, 5>;

// A struck tone: a short rise against clicks, then an exponential decay.
struct TTone {
    double hz = 440;
    double startMs = 0;
    double lengthMs = 150;
    double decayMs = 50;
    double loudness = 0.4;
    TPartials partials{1, 0, 0, 0, 0};
    // 0 is hard left, 1 hard right.
    double pan = 0.5;
};

// Red knocks like wood (a strong octave, short); yellow rings like glass
// (odd harmonics, longer).
const TPartials RedPartials{1, 0.5, 0, 0, 0};
const TPartials YellowPartials{1, 0, 0.3, 0, 0.12};
constexpr double AttackMs = 2;

std::size_t Frames(double ms, int rate)
{
    return static_cast<std::size_t>(std::ceil(ms * rate / 1000.0));
}

// Mixed into `mix`, which is long enough.
void Add(std::vector<double>& mix, const TTone& tone, int rate)
{
    const double angle = std::clamp(tone.pan, 0.0, 1.0) * std::numbers::pi / 2;
    const double gains[2] = {std::cos(angle), std::sin(angle)};
    double norm = 0;
    for (const double p : tone.partials)
        norm += p;
    const std::size_t first = Frames(tone.startMs, rate);
    const std::size_t count = Frames(tone.lengthMs, rate);
    for (std::size_t n = 0; n < count; ++n) {
        const double ms = 1000.0 * static_cast<double>(n) / rate;
        const double envelope = std::min(1.0, ms / AttackMs) * std::exp(-ms / tone.decayMs)
            * std::min(1.0, (tone.lengthMs - ms) / AttackMs);
        double wave = 0;
        for (std::size_t h = 0; h < tone.partials.size(); ++h)
            wave += tone.partials[h]
                * std::sin(2 * std::numbers::pi * tone.hz * static_cast<double>(h + 1) * static_cast<double>(n) / rate);
        const double value = tone.loudness * envelope * wave / norm;
        for (std::size_t channel = 0; channel < 2; ++channel)
            mix[2 * (first + n) + channel] += gains[channel] * value;
    }
}

TPcm Render(const std::vector<TTone>& tones, int rate)
{
    double endMs = 0;
    for (const TTone& tone : tones)
        endMs = std::max(endMs, tone.startMs + tone.lengthMs);
    std::vector<double> mix(2 * (Frames(endMs, rate) + 1), 0.0);
    for (const TTone& tone : tones)
        Add(mix, tone, rate);
    TPcm pcm(mix.size());
    std::transform(mix.begin(), mix.end(), pcm.begin(), [](double v) {
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    });
    return pcm;
}

double Semitones(double hz, int steps)
{
    return hz * std::pow(2.0, steps / 12.0);
}

} // namespace

double DiscPitch(int row)
{
    // A whole tone a row up from G4.
    return Semitones(392.0, 2 * (std::clamp(row, 1, 6) - 1));
}

TPcm DiscSound(int column, int row, int player, int rate)
{
    TTone tone;
    tone.hz = DiscPitch(row);
    // Not quite at the ends, which sound harsh in headphones.
    tone.pan = 0.1 + 0.8 * (std::clamp(column, 1, 7) - 1) / 6.0;
    if (player == 1) {
        tone.partials = RedPartials;
        tone.lengthMs = 140;
        tone.decayMs = 35;
    } else {
        tone.partials = YellowPartials;
        tone.lengthMs = 220;
        tone.decayMs = 70;
    }
    return Render({tone}, rate);
}

TPcm WinSound(int rate)
{
    std::vector<TTone> tones;
    const std::array<int, 4> steps{0, 4, 7, 12};
    for (std::size_t n = 0; n < steps.size(); ++n)
        tones.push_back({Semitones(523.25, steps[n]), 110.0 * static_cast<double>(n), 500, 180, 0.25,
                         YellowPartials, 0.5});
    return Render(tones, rate);
}

TPcm DrawSound(int rate)
{
    return Render({{392.0, 0, 300, 120, 0.3, RedPartials, 0.5}, {293.66, 220, 400, 150, 0.3, RedPartials, 0.5}},
                  rate);
}

TPcm RefusalSound(int rate)
{
    return Render({{140.0, 0, 90, 60, 0.25, {1, 0, 0.5, 0, 0.3}, 0.5}}, rate);
}
