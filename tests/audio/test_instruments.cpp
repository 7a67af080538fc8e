// The synthesiser's voices and its compressor: every take comes in without a step and dies
// away to silence before its buffer ends (a jump from silence or a ring cut off mid-way is a
// click), and the compressor brings the quiet body of a sound up against its peak without
// letting a transient through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Dsp.h"
#include "engine/audio/synth/Instruments.h"

namespace {

using namespace eng::synth;

float peakOf(const std::vector<float>& v, std::size_t from, std::size_t to) {
  float p = 0;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(v[i]));
  return p;
}

TEST(InstrumentsTest, EveryTakeComesInWithoutAStepAndDiesAwayBeforeItsBufferEnds) {
  const Instrument all[] = {Instrument::Marimba, Instrument::EPiano, Instrument::Pad,   Instrument::Flute,
                            Instrument::Chip,    Instrument::Bell,   Instrument::Brass, Instrument::Bass,
                            Instrument::SynthBass, Instrument::Kick, Instrument::Snare, Instrument::Clap,
                            Instrument::HiHat,   Instrument::OpenHat, Instrument::Crash, Instrument::Tom,
                            Instrument::Shaker};
  for (const Instrument instrument : all) {
    Rng rng(7);
    const auto take = renderNote(instrument, 220.0f, 0.5f, 1.0f, rng);
    ASSERT_GT(take.size(), 441u) << int(instrument);
    const float peak = peakOf(take, 0, take.size());
    ASSERT_GT(peak, 0.0f) << int(instrument);
    const float end = peakOf(take, take.size() - 10, take.size());  // the last 0.2 ms
    EXPECT_LT(end, 0.01f * peak) << "voice " << int(instrument) << " stops on a click";
    // What the first quarter millisecond leans to one side is a step the speaker jumps.
    float lean = 0;
    for (std::size_t i = 0; i < 11; ++i) lean += take[i] / 11.0f;
    EXPECT_LT(std::abs(lean), 0.1f * peak) << "voice " << int(instrument) << " starts on a step";
  }
}

TEST(InstrumentsTest, CompressionRaisesTheBodyAgainstThePeakAndLetsNoTransientThrough) {
  // A loud click on top of a quiet steady tone.
  Buffer b(0.5f);
  for (std::size_t i = 0; i < b.frames(); ++i) b.left[i] = b.right[i] = 0.05f * std::sin(float(i) * 0.05f);
  for (std::size_t i = 11025; i < 11035; ++i) b.left[i] = b.right[i] = 1.0f;
  compress(b, -20.0f, 4.0f, 2.0f, 50.0f);
  const float clickPeak = peakOf(b.left, 11025, 11035);
  const float body = peakOf(b.left, 20000, 22000);  // well past the release
  // The click stood 20 times above the tone; 4:1 above a threshold at a tenth of the peak
  // leaves it about 3.6 times, and no sample grew.
  EXPECT_LT(clickPeak / body, 4.0f);
  EXPECT_GT(clickPeak / body, 3.0f);
  EXPECT_LE(peakOf(b.left, 0, b.frames()), 1.0f);
  EXPECT_NEAR(body, 0.05f, 0.002f) << "the tone below the threshold keeps its level";
}

}  // namespace
