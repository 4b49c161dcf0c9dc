/*
 * Turns WAV bytes or ready samples into clips of interleaved floats. Both LoadWav overloads lead
 * to WavParser, which walks the chunks, checks the format and decodes the data; the result then
 * goes through Create to the constructor, as do samples supplied by a caller. Integer samples are
 * scaled so that the lowest value becomes -1.0. Malformed files raise AssetError with the source's
 * name, while bad arguments to the constructor raise ArgumentException.
 */
#include "engine/audio/AudioClip.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/core/Exceptions.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Holds only a view of the bytes and a reference to the source name, so both must outlive the
// parser.
class WavParser {
public:
    WavParser(std::span<const std::uint8_t> bytes, const std::string& source)
        : bytes_(bytes), source_(source) {}

    // Returns at the first data chunk and ignores what follows it. The two out parameters are
    // filled from the fmt chunk, which has to come earlier; chunks with other ids are skipped.
    std::vector<float> Parse(int& channels, int& frequency) {
        // The 12 bytes are "RIFF", a four-byte size and "WAVE". The size is not compared with the
        // real length; the walk below is bounded by bytes_ instead.
        if (bytes_.size() < 12 || std::memcmp(bytes_.data(), "RIFF", 4) != 0 ||
            std::memcmp(bytes_.data() + 8, "WAVE", 4) != 0) {
            Fail("not a WAV file (no RIFF/WAVE header)");
        }
        bool haveFormat = false;
        std::uint16_t format = 0;
        std::uint16_t bits = 0;
        std::uint16_t blockAlign = 0;
        std::size_t at = 12;
        // Each step goes from one chunk header to the next. A chunk at 12 with size 16 has its
        // body at 20 and its successor at 36; with size 5 the successor is at 26, as one padding
        // byte is added. A size that leads past the end stops the loop, and the Fail after it
        // reports what was not found.
        while (at < bytes_.size()) {
            // Compared by subtraction, which cannot wrap because the loop condition keeps at below
            // the size. It also ensures that body is at most the size, so the later subtractions
            // hold too.
            if (bytes_.size() - at < 8) {
                Fail("a chunk header at byte " + std::to_string(at) + " is cut short");
            }
            const std::string id(reinterpret_cast<const char*>(bytes_.data() + at), 4);
            const std::uint32_t size = U32(at + 4);
            const std::size_t body = at + 8;
            if (id == "fmt ") {
                if (size < 16 || bytes_.size() - body < 16) {
                    Fail("the fmt chunk is cut short");
                }
                format = U16(body);
                channels = U16(body + 2);
                // A rate too large for int turns negative here and is then refused by CheckFormat.
                frequency = static_cast<int>(U32(body + 4));
                blockAlign = U16(body + 12);
                bits = U16(body + 14);
                if (format == kFormatExtensible) {
                    // The sub-format GUID starts with the plain format tag.
                    if (size < 40 || bytes_.size() - body < 40) {
                        Fail("the extensible fmt chunk is cut short");
                    }
                    format = U16(body + 24);
                }
                haveFormat = true;
                // Checked before any data is touched, because Decode relies on a known sample
                // width and a block size that is not zero.
                CheckFormat(format, channels, frequency, bits, blockAlign);
            } else if (id == "data") {
                if (!haveFormat) {
                    Fail("the data chunk comes before any fmt chunk");
                }
                if (bytes_.size() - body < size) {
                    Fail("the data chunk is cut short (it declares " + std::to_string(size) +
                         " bytes, " + std::to_string(bytes_.size() - body) + " are present)");
                }
                return Decode(bytes_.subspan(body, size), format, bits, blockAlign, channels);
            }
            // Chunks are padded to an even size.
            at = body + size + (size & 1u);
        }
        Fail(haveFormat ? "no data chunk" : "no fmt chunk");
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw AssetError(source_ + ": " + problem);
    }

    // WAV numbers are little-endian: the bytes 44 AC (hex) give 0xAC44, which is 44100. Neither
    // reader checks bounds, so callers must first make sure the bytes are there.
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    }
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes_[at]) |
               (static_cast<std::uint32_t>(bytes_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[at + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
    }

    void CheckFormat(std::uint16_t format, int channels, int frequency, std::uint16_t bits,
                     std::uint16_t blockAlign) const {
        if (format == kFormatPcm) {
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
                Fail("unsupported PCM sample size of " + std::to_string(bits) + " bits");
            }
        } else if (format == kFormatFloat) {
            if (bits != 32 && bits != 64) {
                Fail("unsupported float sample size of " + std::to_string(bits) + " bits");
            }
        } else {
            Fail("unsupported sample format " + std::to_string(format) +
                 " (only PCM and IEEE float are read)");
        }
        if (channels != 1 && channels != 2) {
            Fail("only mono and stereo are supported (the file has " + std::to_string(channels) +
                 " channels)");
        }
        if (frequency <= 0) {
            Fail("the sample rate is " + std::to_string(frequency));
        }
        // Stereo at 16 bits needs 2 * 2 = 4 bytes. This rules out a zero block size, which Decode
        // divides by, and makes sure that count samples of width bytes fit in the data.
        if (blockAlign != channels * (bits / 8)) {
            Fail("the block size " + std::to_string(blockAlign) + " does not match " +
                 std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");
        }
    }

    std::vector<float> Decode(std::span<const std::uint8_t> data, std::uint16_t format,
                              std::uint16_t bits, std::uint16_t blockAlign, int channels) const {
        // Rounds down, so an incomplete last frame is dropped: 10 bytes with a block size of 4
        // give 2 frames, or 4 stereo samples.
        const std::size_t frames = data.size() / blockAlign;
        const std::size_t count = frames * static_cast<std::size_t>(channels);
        const std::size_t width = bits / 8u;
        std::vector<float> out(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = data.data() + i * width;
            if (format == kFormatFloat) {
                if (bits == 32) {
                    // Copied with memcpy because p need not be aligned for the type. Float samples
                    // are not scaled or clamped, so values beyond -1 to 1 are kept.
                    float v;
                    std::memcpy(&v, p, 4);
                    out[i] = v;
                } else {
                    double v;
                    std::memcpy(&v, p, 8);
                    out[i] = static_cast<float>(v);
                }
                continue;
            }
            switch (bits) {
                case 8:
                    // 8-bit samples are unsigned with silence at 128: 0 becomes -1.0, 128 becomes
                    // 0.0 and 255 about 0.992.
                    out[i] = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
                    break;
                case 16:
                    out[i] = static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8))) /
                             32768.0f;
                    break;
                // The three bytes go into the upper 24 bits, so the right shift copies the sign
                // down. The bytes 00 00 80 (hex) become 0x80000000, then -8388608, and finally
                // -1.0.
                case 24: {
                    // Sign-extend from the top byte.
                    const auto v =
                        static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                  static_cast<std::uint32_t>(p[1]) << 16 |
                                                  static_cast<std::uint32_t>(p[2]) << 24) >>
                        8;
                    out[i] = static_cast<float>(v) / 8388608.0f;
                    break;
                }
                default: {
                    std::int32_t v;
                    std::memcpy(&v, p, 4);
                    // The narrowing to float rounds, so the highest value, 2147483647, comes out
                    // as exactly 1.0.
                    out[i] = static_cast<float>(static_cast<double>(v) / 2147483648.0);
                    break;
                }
            }
        }
        return out;
    }

    std::span<const std::uint8_t> bytes_;
    const std::string& source_;
};

}  // namespace

// The checks use Name() because the name parameter has already been moved into the base. Channels
// are checked first, since zero would break the remainder and the division further down.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : Object(std::move(name)), channels_(channels), frequency_(frequency) {
    if (channels != 1 && channels != 2) {
        throw ArgumentException("AudioClip '" + Name() + "': " + std::to_string(channels) +
                                " channels; a clip has 1 or 2");
    }
    if (frequency <= 0) {
        throw ArgumentException("AudioClip '" + Name() + "': the sample rate " + std::to_string(frequency) +
                                " is not positive");
    }
    // Three samples in stereo are refused, while an empty vector passes and gives a clip of 0
    // frames.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw ArgumentException("AudioClip '" + Name() + "': " + std::to_string(samples.size()) +
                                " samples are not a whole number of frames");
    }
    // Counted before the vector is moved away on the next line: 8 stereo samples make 4 frames.
    frames_ = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
    samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name,
                                             const std::vector<std::int16_t>& samples, int channels,
                                             int frequency) {
    std::vector<float> converted(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    // The converted vector holds floats, so this picks the other overload and does not call
    // itself.
    return Create(std::move(name), std::move(converted), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw AssetError(path + ": cannot open the file (" + std::strerror(errno) + ")");
    }
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    if (file.bad()) {
        throw AssetError(path + ": cannot read the file");
    }
    // The clip is named after the file without folder or extension, so sounds/hit.wav gives "hit";
    // the full path is used in error messages.
    return LoadWav(bytes, path, std::filesystem::path(path).stem().string());
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::span<const std::uint8_t> bytes,
                                              const std::string& source, std::string name) {
    int channels = 0;
    int frequency = 0;
    // Kept as its own statement so that Parse has set channels and frequency before Create reads
    // them.
    std::vector<float> samples = WavParser(bytes, source).Parse(channels, frequency);
    return Create(std::move(name), std::move(samples), channels, frequency);
}

}  // namespace engine
