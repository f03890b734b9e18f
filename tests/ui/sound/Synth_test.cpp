#include "ui/sound/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

struct TChannels {
    double left = 0;
    double right = 0;
};

TChannels Energy(const TPcm& pcm)
{
    TChannels energy;
    for (std::size_t n = 0; n + 1 < pcm.size(); n += 2) {
        energy.left += double(pcm[n]) * pcm[n];
        energy.right += double(pcm[n + 1]) * pcm[n + 1];
    }
    return energy;
}

// The left channel's frequency from its sign changes over the first 60 ms,
// where every sound is still loud.
double ZeroCrossingHz(const TPcm& pcm)
{
    const std::size_t frames = SampleRate * 60 / 1000;
    int crossings = 0;
    for (std::size_t n = 1; n < frames; ++n)
        if ((pcm[2 * (n - 1)] < 0) != (pcm[2 * n] < 0))
            ++crossings;
    return crossings / 2.0 / 0.060;
}

// The strength of one frequency in the left channel (Goertzel).
double Strength(const TPcm& pcm, double hz)
{
    const double w = 2 * std::numbers::pi * hz / SampleRate;
    double s1 = 0, s2 = 0;
    for (std::size_t n = 0; n < pcm.size(); n += 2) {
        const double s = pcm[n] + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2);
}

} // namespace

TEST(DiscSound, ColumnPlacesItFromLeftToRight)
{
    for (const int player : {1, 2}) {
        const TChannels one = Energy(DiscSound(1, 1, player));
        EXPECT_GT(one.left, 10 * one.right) << "player " << player;
        const TChannels seven = Energy(DiscSound(7, 1, player));
        EXPECT_GT(seven.right, 10 * seven.left) << "player " << player;
        const TChannels four = Energy(DiscSound(4, 1, player));
        EXPECT_NEAR(four.left / four.right, 1.0, 0.01) << "player " << player;
        // From left to right, column by column.
        double balance = -2;
        for (int column = 1; column <= 7; ++column) {
            const TChannels e = Energy(DiscSound(column, 3, player));
            const double next = (e.right - e.left) / (e.right + e.left);
            EXPECT_GT(next, balance) << "column " << column;
            balance = next;
        }
    }
}

TEST(DiscSound, HigherRowHigherPitch)
{
    for (const int player : {1, 2}) {
        double below = 0;
        for (int row = 1; row <= 6; ++row) {
            const double hz = ZeroCrossingHz(DiscSound(4, row, player));
            EXPECT_NEAR(hz, DiscPitch(row), DiscPitch(row) * 0.05) << "row " << row << ", player " << player;
            EXPECT_GT(hz, below * 1.05) << "row " << row;
            below = hz;
        }
    }
}

TEST(DiscSound, EachColourItsOwnTimbre)
{
    const TPcm red = DiscSound(1, 2, 1);
    const TPcm yellow = DiscSound(1, 2, 2);
    const double hz = DiscPitch(2);
    // Red has the octave, yellow the twelfth above the note.
    EXPECT_GT(Strength(red, 2 * hz), 10 * Strength(yellow, 2 * hz));
    EXPECT_GT(Strength(yellow, 3 * hz), 10 * Strength(red, 3 * hz));
}

TEST(Sounds, StartAndEndSilentWithoutClipping)
{
    for (const TPcm& pcm : {DiscSound(1, 1, 1), DiscSound(7, 6, 2), WinSound(), DrawSound(), RefusalSound()}) {
        ASSERT_GT(pcm.size(), std::size_t{2 * SampleRate / 20});
        EXPECT_EQ(pcm.size() % 2, 0u);
        EXPECT_LT(std::abs(pcm[0]) + std::abs(pcm[1]), 200);
        EXPECT_LT(std::abs(pcm[pcm.size() - 1]) + std::abs(pcm[pcm.size() - 2]), 200);
        int peak = 0;
        for (const std::int16_t v : pcm)
            peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32767);
    }
    // The win, the draw and the refusal each sound unlike the others.
    EXPECT_NE(WinSound(), DrawSound());
    EXPECT_GT(ZeroCrossingHz(WinSound()), 2 * ZeroCrossingHz(RefusalSound()));
}
