// The sound player: a generated WAV is decoded and played into ALSA's
// "null" device, so the real code runs without a sound card; what cannot
// be played plays nothing and reports nothing.

#include "widgets/sound_player.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <cmath>

namespace {

// A short tone: `frames` frames of a 440 Hz sine at 8000 Hz.
bool writeTone(const QString &path, int channels, int frames) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = 8000;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f) return false;
    std::vector<short> samples(std::size_t(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[std::size_t(i * channels + c)] = short(8000 * std::sin(2 * M_PI * 440 * i / 8000.0));
    const bool ok = sf_writef_short(f, samples.data(), frames) == frames;
    sf_close(f);
    return ok;
}

} // namespace

class TestSoundPlayer : public QObject {
    Q_OBJECT

private slots:
    void decodesAndPlaysToTheEnd_data() {
        QTest::addColumn<int>("channels");
        QTest::newRow("mono") << 1;
        QTest::newRow("stereo") << 2;
    }
    void decodesAndPlaysToTheEnd() {
        QFETCH(int, channels);
        QTemporaryDir dir;
        const QString wav = dir.filePath("tone.wav");
        QVERIFY(writeTone(wav, channels, 800)); // a tenth of a second
        tv::DecodedSound d;
        QVERIFY(tv::decodeSound(wav, d));
        QCOMPARE(d.channels, channels);
        QCOMPARE(d.rate, 8000);
        QCOMPARE(d.frames(), qint64(800));
        QVERIFY(std::abs(d.samples[std::size_t(2 * channels)]) > 1000); // the tone, not silence
        if (!tv::soundDeviceAvailable("null")) QSKIP("ALSA's \"null\" device is not available here");
        QVERIFY(tv::playSound(wav, "null"));
    }

    void unplayableFilesPlayNothing_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a sound") << QByteArray("RIFF but not really a wave file");
        QTest::newRow("empty file") << QByteArray("");
    }
    void unplayableFilesPlayNothing() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("APP05.WAV");
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        tv::DecodedSound d;
        QVERIFY(!tv::decodeSound(path, d));
        QVERIFY(!tv::playSound(path, "null"));
    }

    void noDevicePlaysNothing() {
        QTemporaryDir dir;
        const QString wav = dir.filePath("tone.wav");
        QVERIFY(writeTone(wav, 1, 80));
        QVERIFY(!tv::soundDeviceAvailable("no_such_device_here"));
        QVERIFY(!tv::playSound(wav, "no_such_device_here"));
    }

    // The project's own end-of-list sound decodes.
    void shippedSoundDecodes() {
        tv::DecodedSound d;
        QVERIFY(tv::decodeSound(QStringLiteral(TV_DATA) + "/APP05.WAV", d));
        QVERIFY(d.frames() > 0);
    }
};

QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "test_sound_player.moc"
