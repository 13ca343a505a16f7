// Ogg Vorbis through stb_vorbis. Its implementation is compiled here and nowhere else: other
// modules that need decoded sound ask AudioClip::samples().
#include "platform/audio/AudioDecode.h"

#include "platform/core/ThirdPartyBegin.h"
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#include "platform/core/ThirdPartyEnd.h"

namespace engine {

// Fills info from the stream header and decodes only when samples is non-null, so a caller can ask
// for the format and length alone. info is written even when the stream turns out empty and the
// result is false.
bool parseVorbis(const std::vector<uint8_t>& bytes, ClipInfo& info, std::vector<float>* samples,
                 std::string& why) {
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &err, nullptr);
    if (!v) {
        why = "not a valid Ogg Vorbis file (error " + std::to_string(err) + ")";
        return false;
    }
    stb_vorbis_info vi = stb_vorbis_get_info(v);
    info = {int(vi.sample_rate), vi.channels, (long long)stb_vorbis_stream_length_in_samples(v)};
    bool ok = info.frames > 0;
    if (ok && samples) {
        samples->assign(size_t(info.frames) * size_t(info.channels), 0.0f);
        // The capacity is passed in floats, but the result counts frames per channel. A stereo
        // clip of 1000 frames gets 2000 floats; if 990 frames decode, the buffer shrinks to 1980.
        int got = stb_vorbis_get_samples_float_interleaved(v, info.channels, samples->data(),
                                                           int(samples->size()));
        samples->resize(size_t(got) * size_t(info.channels));
    }
    stb_vorbis_close(v);
    if (!ok) why = "its Ogg stream holds no samples";
    return ok;
}

}  // namespace engine
