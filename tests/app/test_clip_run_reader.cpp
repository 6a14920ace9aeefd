// Guards the reader the device pulls samples from: the bytes must be the clips of the run in
// order, whatever the size of the reads (a read that spans two clips, a read of one byte);
// a looping run must start over without a gap and stop at the end of the pass in which
// looping was turned off; clips outside the run and empty clips must not be served; the
// first read must be reported once (it is when the sound leaves the program).
#include "sound/clip_run_reader.hpp"

#include <QtTest>

#include <memory>

using namespace distorsia;
using namespace distorsia::app;

namespace {

SoundClip Clip(std::int32_t rate, std::initializer_list<std::uint8_t> bytes)
{
    return {rate, ByteStream(bytes), 0};
}

std::shared_ptr<const SoundSequence> Sequence()
{
    return std::make_shared<const SoundSequence>(
        SoundSequence{Clip(8000, {1, 2, 3, 4}), Clip(8000, {}), Clip(8000, {5, 6}), Clip(16000, {7, 8})});
}

QByteArray ReadAll(ClipRunReader& reader, qint64 chunk, qint64 most = 1000)
{
    QByteArray all;
    while (!reader.atEnd() && all.size() < most) {
        const QByteArray part = reader.read(chunk);
        if (part.isEmpty())
            break;
        all += part;
    }
    return all;
}

} // namespace

class ClipRunReaderTest : public QObject {
    Q_OBJECT

private slots:
    void servesTheRunInOrder_data()
    {
        QTest::addColumn<qint64>("chunk");
        QTest::newRow("one byte") << qint64{1};
        QTest::newRow("spanning clips") << qint64{3};
        QTest::newRow("all at once") << qint64{4096};
    }
    void servesTheRunInOrder()
    {
        QFETCH(qint64, chunk);
        ClipRunReader reader(Sequence(), 0, 3, [] { return false; });
        QCOMPARE(reader.bytesAvailable(), qint64{6});
        QCOMPARE(ReadAll(reader, chunk), QByteArray("\x01\x02\x03\x04\x05\x06", 6));
        QVERIFY(reader.atEnd());
        QCOMPARE(reader.read(16), QByteArray());
    }

    void loopsUntilToldAndEndsThePass()
    {
        int passes = 0;
        ClipRunReader reader(Sequence(), 2, 4, [&passes] { return ++passes < 3; });
        QCOMPARE(ReadAll(reader, 3), QByteArray("\x05\x06\x07\x08\x05\x06\x07\x08\x05\x06\x07\x08", 12));
        QCOMPARE(passes, 3);
        QVERIFY(reader.atEnd());
        QCOMPARE(reader.Served(), qint64{12}); // what the device has to play out before the end
    }

    void emptyRunIsAtItsEndAndNeverLoops()
    {
        ClipRunReader reader(Sequence(), 1, 2, [] { return true; });
        QVERIFY(reader.atEnd());
        QCOMPARE(reader.read(16), QByteArray());
    }

    void firstReadIsReportedOnce()
    {
        int reported = 0;
        ClipRunReader reader(Sequence(), 0, 1, [] { return false; });
        reader.WhenFirstRead([&reported] { ++reported; });
        QCOMPARE(reported, 0);
        reader.read(1);
        reader.read(1);
        QCOMPARE(reported, 1);
    }
};

QTEST_GUILESS_MAIN(ClipRunReaderTest)
#include "test_clip_run_reader.moc"
