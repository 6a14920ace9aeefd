// The sound player program and what the program hands it. Guards against: a stream whose clips
// run into each other or lose their rate (the comparison's two rates, an empty clip), a reader
// that takes a damaged or cut stream for a sound, a player that is not found where the build or
// the install puts it (or is found where it cannot run), and a player that plays, hangs or
// claims to be heard on a bad command line or with no sound server to answer it.
#include "sound/player_process.hpp"
#include "sound/player_stream.hpp"
#include "wave/sound_clip.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <optional>

using namespace distorsia;
using namespace distorsia::app;

namespace {

SoundClip Clip(std::int32_t rate, std::vector<std::uint8_t> samples)
{
    SoundClip clip;
    clip.rate = rate;
    clip.samples = std::move(samples);
    return clip;
}

// Reads `stream` from its start, as the player reads its standard input.
ReadExactly Reader(const ByteStream& stream, std::size_t& at)
{
    return [&stream, &at](std::uint8_t* into, std::size_t count) {
        if (stream.size() - at < count)
            return false;
        std::memcpy(into, stream.data() + at, count);
        at += count;
        return true;
    };
}

std::uint32_t Field(const ByteStream& stream, std::size_t at)
{
    return stream[at] | stream[at + 1] << 8 | stream[at + 2] << 16 | static_cast<std::uint32_t>(stream[at + 3]) << 24;
}

} // namespace

Q_DECLARE_METATYPE(distorsia::SoundSequence)

class SoundPlayerTest : public QObject {
    Q_OBJECT

private slots:
    // Each clip is a WAV stream of its own: its rate at byte 24 and its size at byte 76 of its
    // 80-byte header, its samples after it; read back clip for clip, then the input ends.
    void streamCarriesEachClip_data()
    {
        QTest::addColumn<SoundSequence>("sequence");
        QTest::newRow("one clip") << SoundSequence{Clip(44100, {1, 2, 3, 4, 0xFF, 0x7F})};
        QTest::newRow("input, silence, output at half the rate")
            << SoundSequence{Clip(44100, {1, 0, 2, 0}), Silence(44100, 1), Clip(22050, {0xFE, 0xFF})};
        QTest::newRow("a clip without samples") << SoundSequence{Clip(8000, {}), Clip(8000, {9, 9})};
    }
    void streamCarriesEachClip()
    {
        QFETCH(SoundSequence, sequence);
        const ByteStream stream = PlayerStream(sequence);
        std::size_t at = 0;
        for (const SoundClip& clip : sequence) {
            QCOMPARE(Field(stream, at + 24), static_cast<std::uint32_t>(clip.rate));
            QCOMPARE(Field(stream, at + 76), static_cast<std::uint32_t>(clip.samples.size()));
            const std::optional<SoundClip> read = ReadPlayerClip(Reader(stream, at));
            QVERIFY(read.has_value());
            QCOMPARE(read->rate, clip.rate);
            QVERIFY(read->samples == clip.samples);
        }
        QCOMPARE(at, stream.size());
        QVERIFY(!ReadPlayerClip(Reader(stream, at)).has_value());
    }

    // A header that is not 16-bit mono with a positive rate, or an input cut short, is no clip.
    void damagedStreamIsRefused_data()
    {
        QTest::addColumn<std::size_t>("at");     // byte changed, or where the stream is cut
        QTest::addColumn<int>("value");          // the byte's new value; -1 cuts the stream there
        QTest::newRow("cut in the header") << std::size_t{40} << -1;
        QTest::newRow("cut in the samples") << std::size_t{81} << -1;
        QTest::newRow("not RIFF") << std::size_t{0} << int{'X'};
        QTest::newRow("stereo") << std::size_t{22} << 2;
        QTest::newRow("8 bits") << std::size_t{34} << 8;
        QTest::newRow("no data chunk") << std::size_t{72} << int{'x'};
        QTest::newRow("odd number of bytes") << std::size_t{76} << 3;
        QTest::newRow("negative rate") << std::size_t{27} << 0x80;
    }
    void damagedStreamIsRefused()
    {
        QFETCH(std::size_t, at);
        QFETCH(int, value);
        ByteStream stream = PlayerStream({Clip(44100, {1, 0, 2, 0})});
        if (value < 0)
            stream.resize(at);
        else
            stream[at] = static_cast<std::uint8_t>(value);
        std::size_t read = 0;
        QVERIFY(!ReadPlayerClip(Reader(stream, read)).has_value());
    }

    // Beside the program (the build tree), or in libexec/distorsia beside bin (the install).
    void playerIsFoundBesideOrInstalled_data()
    {
        QTest::addColumn<QString>("player");     // where the player is put, under the temporary folder
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("found");
        QTest::newRow("beside the program") << "bin/distorsia-sound-player" << true << true;
        QTest::newRow("installed") << "libexec/distorsia/distorsia-sound-player" << true << true;
        QTest::newRow("cannot run") << "bin/distorsia-sound-player" << false << false;
        QTest::newRow("elsewhere") << "share/distorsia/distorsia-sound-player" << true << false;
    }
    void playerIsFoundBesideOrInstalled()
    {
        QFETCH(QString, player);
        QFETCH(bool, executable);
        QFETCH(bool, found);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        const QString path = root.filePath(player);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        QVERIFY(file.setPermissions(permissions));
        const QString expected = found ? QFileInfo(path).canonicalFilePath() : QString();
        QCOMPARE(FindSoundPlayer(root.filePath(QStringLiteral("bin"))), expected);
    }

    // The player itself: a bad command line or input is refused at once (exit 2); with no sound
    // server it ends by itself, without saying it was heard.
    void playerEndsWithoutASound_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("clips");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no count") << QStringList{} << 1 << 2;
        QTest::newRow("count not a number") << QStringList{"--clips", "deux"} << 1 << 2;
        QTest::newRow("fewer clips than counted") << QStringList{"--clips", "2"} << 1 << 2;
        QTest::newRow("no server") << QStringList{"--clips", "1"} << 1 << 1;
        QTest::newRow("no server, looping") << QStringList{"--clips", "1", "--loop"} << 1 << 1;
    }
    void playerEndsWithoutASound()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, clips);
        QFETCH(int, exitCode);
        QProcess player;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A server address where none listens: libpulse neither finds one nor starts one.
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/distorsia-test"));
        player.setProcessEnvironment(environment);
        player.start(QStringLiteral(DISTORSIA_SOUND_PLAYER), arguments);
        QVERIFY(player.waitForStarted(5000));
        const ByteStream stream = PlayerStream(SoundSequence(static_cast<std::size_t>(clips), Silence(44100, 100)));
        player.write(reinterpret_cast<const char*>(stream.data()), static_cast<qint64>(stream.size()));
        player.closeWriteChannel();
        QVERIFY2(player.waitForFinished(15000), "the player did not end by itself");
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.exitCode(), exitCode);
        QVERIFY(!player.readAllStandardOutput().contains(player::HeardLine));
    }
};

QTEST_GUILESS_MAIN(SoundPlayerTest)
#include "test_sound_player.moc"
