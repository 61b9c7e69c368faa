#pragma once
// Plays a sound file to the end before returning (the window waits for it;
// no event loop runs meanwhile). Decoding by libsndfile, playing by ALSA.
// A missing file, a file that cannot be decoded or no sound device: nothing
// is played and nothing is reported; the caller goes on.

#include <QString>
#include <cstdint>
#include <vector>

namespace tv {

// A whole sound decoded to interleaved signed 16-bit samples.
struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
    qint64 frames() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
};

// Decodes a sound file (WAV and the other formats libsndfile reads).
bool decodeSound(const QString &path, DecodedSound &out);

// Plays the file on the ALSA device (the system's "default" one unless
// told otherwise; "null" plays into nothing) and returns when it has
// ended. True when the whole sound was played.
bool playSound(const QString &path, const QString &device = QStringLiteral("default"));

// Whether the ALSA device can be opened for playing.
bool soundDeviceAvailable(const QString &device = QStringLiteral("default"));

} // namespace tv
