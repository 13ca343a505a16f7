// Audio clips: the file formats. WAV is read here; Ogg Vorbis in AudioVorbis.cpp.
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioDecode.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// Builds the value byte by byte, so the result does not depend on the machine's byte order or on
// alignment: 44 AC 00 00 (hex) gives 44100.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

struct WavFormat {
    uint16_t format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Accepts only formats that sampleAt can decode; parseWav relies on that and does not check again.
// On failure `f` may be partly filled.
bool readFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string& why) {
    if (size < 16) {
        why = "its format chunk is too short";
        return false;
    }
    f.format = le16(p);
    f.channels = le16(p + 2);
    f.rate = int(le32(p + 4));
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    // An extensible header keeps the real format code in the first two bytes of its subformat
    // field, at offset 24, so 26 bytes must be there to read it.
    if (f.format == kExtensible && size >= 26) f.format = le16(p + 24);
    bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    if (!(f.format == kPcm && pcmBits) && !(f.format == kFloat && f.bits == 32)) {
        why = "only PCM (8, 16, 24, 32 bits) and 32-bit float WAV files are supported";
        return false;
    }
    // A rate too large for int turns negative and is caught by `rate < 1`. The block must match
    // exactly: stereo at 16 bits needs 2 * 16 / 8 = 4. As a result blockAlign is at least 1, and
    // parseWav can divide by it.
    if (f.channels < 1 || f.channels > 8 || f.rate < 1 || f.rate > 384000 ||
        f.blockAlign != f.channels * f.bits / 8) {
        why = "its format chunk is inconsistent";
        return false;
    }
    return true;
}

float sampleAt(const uint8_t* p, const WavFormat& f) {
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 255 gives
            // about 0.992.
            return (float(p[0]) - 128.0f) / 128.0f;
        case 16:
            return float(int16_t(le16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back by 8 carries the
            // sign along: 00 00 C0 (hex) becomes -4194304, which gives -0.5.
            int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24);
            return float(v >> 8) / 8388608.0f;
        }
        // Only 32-bit samples get here. Float samples are passed on as stored, without clamping;
        // integers are divided as double, which holds every 32-bit value exactly, so rounding
        // happens once.
        default: {
            uint32_t bits = le32(p);
            if (f.format == kFloat) {
                float v;
                std::memcpy(&v, &bits, 4);
                return v;
            }
            return float(double(int32_t(bits)) / 2147483648.0);
        }
    }
}

}  // namespace

// An empty file is no error here; it gives an empty `out`, which parseWav then turns down for its
// missing header.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

// Walks the chunks after the 12-byte header until the data chunk, where it stops, so later chunks
// are not looked at. Unknown chunks are skipped. With `samples` null only the sizes are worked
// out.
bool parseWav(const std::vector<uint8_t>& bytes, ClipInfo& info, std::vector<float>* samples,
              std::string& why) {
    const uint8_t* d = bytes.data();
    size_t n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        why = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    WavFormat f;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= n;) {
        uint32_t size = le32(d + at + 4);
        const uint8_t* body = d + at + 8;
        size_t left = n - at - 8;
        bool isData = std::memcmp(d + at, "data", 4) == 0;
        // Compared with what is left rather than added to `at`, so a huge size cannot overflow.
        // Past this test the whole body lies inside `bytes`.
        if (size > left) {
            std::string id(reinterpret_cast<const char*>(d + at), 4);
            why = "truncated: its '" + id + "' chunk claims " + std::to_string(size) +
                  " bytes but only " + std::to_string(left) + " remain";
            return false;
        }
        if (std::memcmp(d + at, "fmt ", 4) == 0) {
            if (!readFormat(body, size, f, why)) return false;
            haveFormat = true;
        } else if (isData) {
            if (!haveFormat) {
                why = "its data chunk comes before its format chunk";
                return false;
            }
            // The division drops an incomplete last frame: 10 bytes at 4 per frame give 2 frames,
            // so the loop below stays within the chunk.
            info = {f.rate, f.channels, (long long)(size / uint32_t(f.blockAlign))};
            if (samples) {
                size_t count = size_t(info.frames) * size_t(f.channels);
                samples->resize(count);
                for (size_t i = 0; i < count; ++i)
                    (*samples)[i] = sampleAt(body + i * size_t(f.bits / 8), f);
            }
            return true;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);  // chunks are padded to even sizes
    }
    why = haveFormat ? "it has no data chunk" : "it has no format chunk";
    return false;
}

namespace {

// The match is exact and in lower case; any other name is read as WAV.
bool isOgg(const std::string& path) {
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
}

// Reads the file's format and size; `samples` (optional) gets the decoded sound too.
bool readClipFile(const std::string& path, ClipInfo& info, std::vector<float>* samples,
                  std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes, error)) return false;
    std::string why;
    bool ok =
        isOgg(path) ? parseVorbis(bytes, info, samples, why) : parseWav(bytes, info, samples, why);
    if (!ok) error = path + ": " + why;
    return ok;
}

std::unique_ptr<Asset> loadClip(const std::string& path, const std::string& name,
                                std::string& error) {
    ClipInfo info;
    // No sample buffer is passed, so loading fills in only the format and the length. Setting
    // `path` below is what lets samples() decode later.
    if (!readClipFile(path, info, nullptr, error)) return nullptr;
    auto clip = AudioClip::Create(name, info.frames, info.channels, info.frequency);
    clip->path = path;
    return clip;
}

}  // namespace

const std::vector<float>& AudioClip::samples() const {
    if (decoded_ || path.empty()) return samples_;
    // Set before the attempt, so a file that fails is neither read nor logged again.
    decoded_ = true;
    ClipInfo info;
    std::string error;
    if (!readClipFile(path, info, &samples_, error)) {
        // Drops whatever was decoded before the failure, so callers see an empty clip rather than
        // part of one.
        samples_.clear();
        Log::error(error);
    }
    return samples_;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, long long frames, int channels,
                                             int frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->assetName = std::move(name);
    // A negative count would make length() negative. Channels and frequency are stored unchecked;
    // length() itself copes with a frequency of 0.
    clip->frames = frames < 0 ? 0 : frames;
    clip->channels = channels;
    clip->frequency = frequency;
    return clip;
}

const AssetKind& AudioClip::assetKind() {
    static const AssetKind kind{"audio clip", "audio", {".wav", ".ogg"}, &loadClip, false};
    return kind;
}

}  // namespace engine
