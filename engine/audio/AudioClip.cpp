/*
 * Holds interleaved float samples that come from a finished buffer, a function run later, or WAV
 * bytes. A lazy clip is made by whoever needs it first: samples() makes it on the calling thread,
 * while Prepare queues it for one background worker. Both go through the same call_once, and
 * ready_ then publishes the result to other threads. A fault found while making is stored and
 * logged later, outside the worker.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool LayoutOk(const std::string& name, size_t samples, int channels, int frequency) {
  // The channel test comes first, so the remainder is never taken by zero.
  if (channels >= 1 && channels <= 2 && frequency >= 1000 && frequency <= 384000 && samples % channels == 0)
    return true;
  Log::Error("audio clip '" + name + "': unsupported layout (" + std::to_string(channels) + " channels, " +
             std::to_string(frequency) + " Hz, " + std::to_string(samples) + " samples)");
  return false;
}

// Set while the worker makes a clip: the log is the main thread's.
thread_local bool onWorker = false;

// One background thread making the clips asked for by Prepare, oldest request first. It holds
// clips only weakly, so a clip nobody wants any more is skipped.
class ClipWorker {
 public:
  // stop_ is set under the lock so the worker cannot miss it between its test and its sleep. The
  // join comes after the lock is released, because Run needs it to return. A clip being made is
  // finished first; those still queued are dropped.
  ~ClipWorker() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  void Enqueue(std::weak_ptr<const AudioClip> clip) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      queue_.push_back(std::move(clip));
      // The thread starts with the first request. Testing under the lock keeps two callers from
      // starting two threads.
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> hold(lock_);
    while (true) {
      wake_.wait(hold, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      std::weak_ptr<const AudioClip> next = std::move(queue_.front());
      queue_.pop_front();
      // Making a clip can take long, so the lock is released and Enqueue does not wait for it.
      hold.unlock();
      // The strong reference keeps the clip alive while it is made and ends with this block,
      // before the lock is taken again.
      if (auto clip = next.lock()) {
        onWorker = true;
        clip->samples();
        onWorker = false;
      }
      hold.lock();
    }
  }
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<const AudioClip>> queue_;
  std::thread thread_;
  bool stop_ = false;
};

ClipWorker& Worker() {
  static ClipWorker worker;
  return worker;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  if (!LayoutOk(name, samples.size(), channels, frequency)) return nullptr;
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->name = std::move(name);
  // The size has to be read before the vector is moved away on the next line.
  clip->frames_ = static_cast<int>(samples.size() / channels);
  clip->samples_ = std::move(samples);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateLazy(std::string name, int frames, int channels, int frequency,
                                                 std::function<std::vector<float>()> make) {
  if (frames < 0 || !make) {
    Log::Error("audio clip '" + name + "': nothing to make it from");
    return nullptr;
  }
  // Counting at least one channel keeps a negative count from wrapping the product; LayoutOk still
  // sees the real count and refuses it.
  if (!LayoutOk(name, static_cast<size_t>(frames) * std::max(channels, 1), channels, frequency)) return nullptr;
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->name = std::move(name);
  clip->frames_ = frames;
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->make_ = std::move(make);
  clip->ready_ = false;
  return clip;
}

void AudioClip::Make() const {
  // A second thread arriving here waits until the first has finished, then finds the samples made.
  std::call_once(made_, [this] {
    std::vector<float> made = make_();
    // With 100 stereo frames 200 samples are wanted: 150 made gain 50 zeros, 250 made lose the
    // last 50.
    size_t want = static_cast<size_t>(frames_) * channels_;
    if (made.size() != want) {
      fault_ = "audio clip '" + name + "': made " + std::to_string(made.size()) + " samples instead of " +
               std::to_string(want) + "; cut or padded with silence";
      made.resize(want, 0.0f);
    }
    samples_ = std::move(made);
    // Frees whatever the function captured.
    make_ = nullptr;
    // Must stay last: a reader that sees true through an acquire load also sees samples_ and
    // fault_ complete.
    ready_.store(true, std::memory_order_release);
  });
}

void AudioClip::ReportFault() const {
  // The worker leaves the fault in place for the next ready() or samples() call on another thread;
  // clearing it below means it is logged once.
  if (fault_.empty() || onWorker) return;
  Log::Error(fault_);
  fault_.clear();
}

// Neither waits nor starts the making, so it can be polled.
bool AudioClip::ready() const {
  if (!ready_.load(std::memory_order_acquire)) return false;
  ReportFault();
  return true;
}

// Blocks while a lazy clip is made, here or by the worker.
const std::vector<float>& AudioClip::samples() const {
  if (!ready_.load(std::memory_order_acquire)) Make();
  ReportFault();
  return samples_;
}

void AudioClip::Prepare() const {
  // The exchange lets only the first call enqueue. weak_from_this needs a clip owned by a
  // shared_ptr, as the factories return.
  if (ready_.load(std::memory_order_acquire) || queued_.exchange(true)) return;
  Worker().Enqueue(weak_from_this());
}

float AudioClip::Sample(int frame, int channel) const {
  // Out of range reads as silence, and returns before samples() could set off the making.
  if (frame < 0 || frame >= frames() || channel < 0 || channel >= channels_) return 0;
  return samples()[static_cast<size_t>(frame) * channels_ + channel];
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("audio clip: cannot open '" + path + "'");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string name = path;
  // The directory goes first, so a dot in a folder name is not taken for the extension:
  // "sfx/hit.big.wav" becomes "hit.big".
  if (size_t slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (size_t dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  return FromWavBytes(name, bytes.data(), bytes.size());
}

namespace {
// Built byte by byte, so neither host byte order nor alignment matters. The top byte is widened to
// unsigned first to keep the shift out of the sign bit.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, const std::uint8_t* data, size_t size) {
  auto fail = [&](const std::string& why) {
    Log::Error("audio clip '" + name + "': " + why);
    return std::shared_ptr<AudioClip>();
  };
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");

  int format = 0, channels = 0, rate = 0, bits = 0;
  const std::uint8_t* pcm = nullptr;
  size_t pcmSize = 0;
  bool truncated = false;
  size_t pos = 12;
  // Chunks: sizes come from the file, so every one is checked against what is left.
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = data + pos;
    size_t chunkSize = U32(chunk + 4);
    size_t body = pos + 8;
    // The loop condition guarantees body <= size, so the subtraction cannot wrap, whereas body +
    // chunkSize could where size_t is 32 bits.
    if (chunkSize > size - body) {
      // A truncated data chunk still plays what is there; any other overrun is damage.
      if (std::memcmp(chunk, "data", 4) != 0) return fail("chunk runs past the end of the file");
      chunkSize = size - body;
      truncated = true;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return fail("format chunk too short");
      format = U16(data + body);
      channels = U16(data + body + 2);
      rate = static_cast<int>(U32(data + body + 4));
      bits = U16(data + body + 14);
      // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format GUID.
      if (format == 0xFFFE && chunkSize >= 26) format = U16(data + body + 24);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = data + body;
      pcmSize = chunkSize;
    }
    // Chunks are padded to even length: a 5-byte body at 20 puts the next chunk at 26. Decoding
    // waits until the loop ends, so format and data may come in either order.
    pos = body + chunkSize + (chunkSize & 1);
  }
  if (!format) return fail("no format chunk");
  if (!pcm) return fail("no data chunk");
  bool isFloat = format == 3 && bits == 32;
  bool isInt = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!isFloat && !isInt)
    return fail("unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)");
  if (channels < 1 || channels > 2) return fail("unsupported channel count " + std::to_string(channels));

  if (truncated) Log::Warning("audio clip '" + name + "': data chunk cut short; playing what is there");
  size_t bytesPer = bits / 8;
  size_t count = pcmSize / bytesPer;
  // Drops an incomplete last frame: 11 bytes of 16-bit stereo hold 5 whole samples, of which 4 are
  // kept.
  count -= count % channels;
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const std::uint8_t* s = pcm + i * bytesPer;
    float v = 0;
    if (isFloat) {
      std::uint32_t u = U32(s);
      std::memcpy(&v, &u, 4);
      if (!(v == v)) v = 0;  // NaN would poison the whole mix
    } else if (bits == 8) {
      // 8-bit samples are unsigned around 128: 0 gives -1 and 128 gives 0.
      v = (static_cast<int>(s[0]) - 128) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<std::int16_t>(U16(s)) / 32768.0f;
    } else if (bits == 24) {
      // The three bytes go into the top of the word so that shifting back down carries the sign:
      // FF FF FF becomes -256, then -1.
      std::int32_t x = (s[0] << 8) | (s[1] << 16) | (std::int32_t(s[2]) << 24);
      v = static_cast<float>(x >> 8) / 8388608.0f;
    } else {
      v = static_cast<float>(static_cast<std::int32_t>(U32(s))) / 2147483648.0f;
    }
    // Float files may exceed the range, infinities included.
    samples[i] = v < -1 ? -1 : (v > 1 ? 1 : v);
  }
  // Create checks the sample rate, so this can still return null.
  return Create(std::move(name), std::move(samples), channels, rate);
}

}  // namespace engine
