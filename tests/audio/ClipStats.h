// ClipStats: measurements the audio tests make on clips instead of listening: level, loudness
// over time, offset, where the spectrum's weight sits and how flat it is, how a clip starts
// and ends, and how smoothly a loop wraps.
#pragma once
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zktest {

// Mono mix-down of a clip.
inline std::vector<float> monoOf(const eng::AudioClip& clip) {
  std::vector<float> out(clip.frames());
  for (std::size_t f = 0; f < out.size(); ++f)
    out[f] = 0.5f * (clip.sample(f, 0) + clip.sample(f, 1));
  return out;
}

inline float peakOf(const eng::AudioClip& clip) {
  float peak = 0;
  for (std::size_t f = 0; f < clip.frames(); ++f)
    for (int ch = 0; ch < clip.channels(); ++ch) peak = std::max(peak, std::abs(clip.sample(f, ch)));
  return peak;
}

// RMS of the mono mix over [from, to) seconds (to < 0: the clip's end).
inline float rmsOf(const eng::AudioClip& clip, double from = 0, double to = -1) {
  const auto mono = monoOf(clip);
  const auto a = std::min(mono.size(), std::size_t(from * eng::AudioClip::kSampleRate));
  const auto b = to < 0 ? mono.size() : std::min(mono.size(), std::size_t(to * eng::AudioClip::kSampleRate));
  if (b <= a) return 0;
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += double(mono[i]) * mono[i];
  return float(std::sqrt(sum / double(b - a)));
}

// Samples at full scale or within one step of it: the mark of clipping.
inline std::size_t clippedSamples(const eng::AudioClip& clip) {
  std::size_t n = 0;
  for (std::size_t f = 0; f < clip.frames(); ++f)
    for (int ch = 0; ch < clip.channels(); ++ch) n += std::abs(clip.sample(f, ch)) >= 32766.0f / 32768.0f;
  return n;
}

inline void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * M_PI / double(len);
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (std::size_t k = 0; k < len / 2; ++k, w *= wl) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// The power spectrum of the whole clip, summed over Hann-windowed 4096-point frames; bin k
// is k × 44100 / 4096 Hz.
inline std::vector<double> powerSpectrum(const eng::AudioClip& clip) {
  constexpr std::size_t kN = 4096;
  const auto mono = monoOf(clip);
  std::vector<double> power(kN / 2, 0.0);
  for (std::size_t start = 0; start + kN <= mono.size() || start == 0; start += kN / 2) {
    std::vector<std::complex<double>> frame(kN);
    for (std::size_t i = 0; i < kN; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / (kN - 1));
      frame[i] = start + i < mono.size() ? mono[start + i] * w : 0.0;
    }
    fft(frame);
    for (std::size_t k = 0; k < kN / 2; ++k) power[k] += std::norm(frame[k]);
    if (start + kN >= mono.size()) break;
  }
  return power;
}

// The share of the clip's power between `loHz` and `hiHz`.
inline double bandShare(const eng::AudioClip& clip, double loHz, double hiHz) {
  const auto power = powerSpectrum(clip);
  const double binHz = double(eng::AudioClip::kSampleRate) / double(2 * power.size());
  double band = 0, total = 0;
  for (std::size_t k = 1; k < power.size(); ++k) {
    total += power[k];
    if (double(k) * binHz >= loHz && double(k) * binHz < hiHz) band += power[k];
  }
  return total > 0 ? band / total : 0;
}

// Spectral flatness between `loHz` and `hiHz`: the geometric over the arithmetic mean of the
// power, 1 for white noise, near 0 for a few tones standing out of silence.
inline double flatness(const eng::AudioClip& clip, double loHz, double hiHz) {
  const auto power = powerSpectrum(clip);
  const double binHz = double(eng::AudioClip::kSampleRate) / double(2 * power.size());
  double logSum = 0, sum = 0;
  int bins = 0;
  for (std::size_t k = 1; k < power.size(); ++k)
    if (double(k) * binHz >= loHz && double(k) * binHz < hiHz) {
      logSum += std::log(power[k] + 1e-30);
      sum += power[k];
      ++bins;
    }
  return bins > 0 && sum > 0 ? std::exp(logSum / bins) / (sum / bins) : 0;
}

// The largest offset from zero of either channel's mean over `windowSeconds` windows (a last
// window shorter than a quarter of one is left out, unless it is the whole clip).
inline double worstWindowMean(const eng::AudioClip& clip, double windowSeconds) {
  const auto n = clip.frames(), w = std::size_t(windowSeconds * eng::AudioClip::kSampleRate);
  double worst = 0;
  for (std::size_t start = 0; start < n; start += w) {
    const std::size_t end = std::min(n, start + w);
    if (start > 0 && end - start < w / 4) break;
    for (int ch = 0; ch < clip.channels(); ++ch) {
      double sum = 0;
      for (std::size_t f = start; f < end; ++f) sum += clip.sample(f, ch);
      worst = std::max(worst, std::abs(sum / double(end - start)));
    }
  }
  return worst;
}

// How far the first sample jumps from silence, the larger channel.
inline float startStep(const eng::AudioClip& clip) {
  return std::max(std::abs(clip.sample(0, 0)), std::abs(clip.sample(0, 1)));
}

// Seconds at the clip's end where neither channel reaches `level`.
inline double quietTailSeconds(const eng::AudioClip& clip, float level) {
  std::size_t end = clip.frames();
  while (end > 0 && std::abs(clip.sample(end - 1, 0)) < level && std::abs(clip.sample(end - 1, 1)) < level) --end;
  return double(clip.frames() - end) / eng::AudioClip::kSampleRate;
}

// Power-weighted mean frequency of the whole clip, from Hann-windowed 4096-point frames.
inline double spectralCentroidHz(const eng::AudioClip& clip) {
  const auto power = powerSpectrum(clip);
  const double binHz = double(eng::AudioClip::kSampleRate) / double(2 * power.size());
  double weighted = 0, total = 0;
  for (std::size_t k = 1; k < power.size(); ++k) {
    weighted += power[k] * double(k) * binHz;
    total += power[k];
  }
  return total > 0 ? weighted / total : 0;
}

// How far the wrap from the last sample to the first jumps, against the clip's typical
// sample-to-sample step (1 = the seam is as smooth as the rest of the clip).
inline double seamJumpRatio(const eng::AudioClip& clip) {
  const auto n = clip.frames();
  double typical = 0;
  for (int ch = 0; ch < clip.channels(); ++ch)
    for (std::size_t f = 1; f < n; ++f) typical += std::abs(clip.sample(f, ch) - clip.sample(f - 1, ch));
  typical /= double((n - 1) * std::size_t(clip.channels()));
  double seam = 0;
  for (int ch = 0; ch < clip.channels(); ++ch)
    seam = std::max(seam, double(std::abs(clip.sample(0, ch) - clip.sample(n - 1, ch))));
  return typical > 0 ? seam / typical : 0;
}

// What SDL's disk driver wrote: the device's float samples, interleaved stereo.
inline std::vector<float> diskMix(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}

}  // namespace zktest
