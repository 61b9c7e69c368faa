#include "sound_player.h"

#include "common/regular_file.h"

#include <QFile>

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace tv {
namespace {

constexpr int kMaxChannels = 8;
constexpr sf_count_t kChunkFrames = 4096;

// ALSA writes its own messages to stderr; a missing device is no error here.
void quietAlsa(const char *, int, const char *, int, const char *, ...) {}

struct SndFileCloser {
    void operator()(SNDFILE *f) const { sf_close(f); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

struct PcmCloser {
    void operator()(snd_pcm_t *p) const { snd_pcm_close(p); }
};
using PcmPtr = std::unique_ptr<snd_pcm_t, PcmCloser>;

// Opens a sound file that can be played: known channels and rate.
SndFilePtr openSound(const QString &path, SF_INFO &info) {
    info = SF_INFO{};
    // A pipe in the sound's place would block the window: only a regular file plays.
    if (path.isEmpty() || !notAFileReason(path).isEmpty()) return nullptr;
    const QByteArray native = QFile::encodeName(path);
    SndFilePtr f(sf_open(native.constData(), SFM_READ, &info));
    if (!f) return nullptr;
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 || info.frames < 0)
        return nullptr;
    return f;
}

PcmPtr openDevice(const QString &device) {
    static const bool quiet = [] {
        snd_lib_error_set_handler(quietAlsa);
        return true;
    }();
    (void)quiet;
    snd_pcm_t *pcm = nullptr;
    const QByteArray name = device.toLocal8Bit();
    if (snd_pcm_open(&pcm, name.constData(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    return PcmPtr(pcm);
}

// Writes interleaved frames, recovering from an underrun; false when the
// device gives up.
bool writeFrames(snd_pcm_t *pcm, const std::int16_t *data, snd_pcm_uframes_t frames, int channels) {
    while (frames > 0) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, data, frames);
        if (n == -EAGAIN) continue;
        if (n < 0) {
            if (snd_pcm_recover(pcm, int(n), 1) < 0) return false;
            continue;
        }
        data += n * channels;
        frames -= snd_pcm_uframes_t(n);
    }
    return true;
}

// Reads the file's frames a chunk at a time and gives each chunk to
// f(samples, frames) until the file ends or f returns false. False when
// f stopped it.
template <class F>
bool forEachChunk(SNDFILE *file, int channels, F f) {
    std::vector<std::int16_t> chunk(std::size_t(kChunkFrames * channels));
    while (true) {
        const sf_count_t n = sf_readf_short(file, chunk.data(), kChunkFrames);
        if (n <= 0) return true;
        if (!f(chunk.data(), n)) return false;
    }
}

} // namespace

bool decodeSound(const QString &path, DecodedSound &out) {
    SF_INFO info;
    SndFilePtr f = openSound(path, info);
    if (!f) return false;
    DecodedSound d;
    d.channels = info.channels;
    d.rate = info.samplerate;
    forEachChunk(f.get(), info.channels, [&](const std::int16_t *samples, sf_count_t n) {
        d.samples.insert(d.samples.end(), samples, samples + n * info.channels);
        return true;
    });
    if (sf_error(f.get()) != SF_ERR_NO_ERROR) return false;
    out = std::move(d);
    return true;
}

bool soundDeviceAvailable(const QString &device) { return openDevice(device) != nullptr; }

bool playSound(const QString &path, const QString &device) {
    SF_INFO info;
    SndFilePtr f = openSound(path, info);
    if (!f) return false;
    PcmPtr pcm = openDevice(device);
    if (!pcm) return false;
    // Blocking writes; a latency of a fifth of a second, resampled by ALSA when needed.
    if (snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                           unsigned(info.channels), unsigned(info.samplerate), 1, 200000) < 0)
        return false;
    const bool played = forEachChunk(f.get(), info.channels, [&](const std::int16_t *samples, sf_count_t n) {
        return writeFrames(pcm.get(), samples, snd_pcm_uframes_t(n), info.channels);
    });
    if (played) snd_pcm_drain(pcm.get()); // returns when the last sample has been played
    else snd_pcm_drop(pcm.get());
    return played && sf_error(f.get()) == SF_ERR_NO_ERROR;
}

} // namespace tv
