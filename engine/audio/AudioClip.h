// AudioClip: one named sound held in memory as 16-bit or float PCM at 44100 Hz, mono or
// stereo, interleaved, or only as a length (silent), or streamed from a file. Clips are shared
// read-only between the library, sources and backends. A clip may ring on past its end: its
// last frames sound on after it counts as ended, under the next clip of its source (a track's
// last chord under the next track).
#pragma once
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  enum class Format { Int16, Float };

  // Channel counts other than 1 or 2 and sample counts that do not fill whole frames are
  // logged and give an empty clip of the same name, so a bad clip is silent, not fatal.
  static std::shared_ptr<const AudioClip> fromInt16(std::string name, int channels,
                                                    std::vector<std::int16_t> samples,
                                                    std::size_t ringFrames = 0);
  static std::shared_ptr<const AudioClip> fromFloat(std::string name, int channels,
                                                    std::vector<float> samples);
  // A silent clip that holds no samples, only its length.
  static std::shared_ptr<const AudioClip> lengthOnly(std::string name, int channels,
                                                     std::size_t frames);
  // A clip whose 16-bit samples stay in the WAV file at `path`, streamed by the backend as it
  // plays; in memory it is only its length, and sample() reads silence.
  static std::shared_ptr<const AudioClip> streamed(std::string name, int channels, std::size_t frames,
                                                   std::string path, std::size_t ringFrames = 0);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  Format format() const { return format_; }
  std::size_t frames() const;
  double lengthSeconds() const { return double(frames()) / kSampleRate; }
  // The frames that ring on past the end, and the frame where the clip counts as ended.
  std::size_t ringFrames() const { return std::min(ringFrames_, frames()); }
  std::size_t endFrame() const { return frames() - ringFrames(); }
  double endSeconds() const { return double(endFrame()) / kSampleRate; }
  bool empty() const { return frames() == 0; }

  // Sample of one channel of one frame in [-1, 1], whatever the storage format; a mono clip
  // answers the same sample for either channel.
  float sample(std::size_t frame, int channel) const;

  // The stored 16-bit samples; empty for a float clip.
  const std::vector<std::int16_t>& int16Samples() const { return int16_; }
  // The file a streamed clip plays from; empty for every other clip.
  const std::string& streamPath() const { return streamPath_; }

 private:
  AudioClip() = default;
  static bool validate(const std::string& name, int channels, std::size_t samples);

  std::string name_;
  int channels_ = 1;
  Format format_ = Format::Int16;
  std::vector<std::int16_t> int16_;
  std::vector<float> float_;
  std::size_t silentFrames_ = 0;
  std::size_t ringFrames_ = 0;
  std::string streamPath_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
