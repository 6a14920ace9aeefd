// The help window opening the shapes of document that once froze it, from the click to the
// document shown and laid out to its end, twice (the second opening also lets the first
// document go). Reports the time per megabyte and the longest step the GUI thread took without
// answering (a click, the hand-over of the document, or one of Qt's layout steps).
//   QT_QPA_PLATFORM=offscreen build/benchmarks/help_document_benchmark
#include "shell/application.hpp"
#include "support/large_documents.hpp"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace distorsia;
using namespace distorsia::app;
using distorsia::testing::LargeShape;


struct Shape {
    LargeShape shape;
    std::size_t bytes;
};

// The sizes at which they froze the program.
constexpr Shape Shapes[] = {
    {LargeShape::LineBreaks, 450'000 * 6},
    {LargeShape::UnbrokenRun, 5'000'000},
    {LargeShape::ShortParagraphs, 450'000 * 6},
    {LargeShape::OrdinaryParagraphs, 60'000'000}, // refused
    {LargeShape::OrdinaryParagraphs, 7'900'000},  // the largest shown
};

// Lets Qt lay the document out between events until its height has not grown for a while;
// returns the longest single pass of the event loop, in milliseconds.
double LayOutToTheEnd(QTextEdit& edit)
{
    QElapsedTimer sinceGrowth;
    sinceGrowth.start();
    double height = -1;
    double longest = 0;
    while (sinceGrowth.elapsed() < 300) {
        QElapsedTimer pass;
        pass.start();
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        longest = std::max(longest, static_cast<double>(pass.nsecsElapsed()) / 1e6);
        const double now = edit.document()->documentLayout()->documentSize().height();
        if (now != height) {
            height = now;
            sinceGrowth.restart();
        }
    }
    return longest;
}

void BM_OpenLargeHelp(benchmark::State& state)
{
    const Shape& shape = Shapes[state.range(0)];
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    {
        QFile file(QStringLiteral("aideR.rtf"));
        file.open(QIODevice::WriteOnly);
        const std::string bytes = testing::MakeLargeDocument(shape.shape, shape.bytes);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    const double megabytes = static_cast<double>(QFileInfo(QStringLiteral("aideR.rtf")).size()) / 1e6;
    auto windows = CreateWindows();
    windows->main.show();
    QApplication::processEvents();
    double longestStep = 0;
    for (auto _ : state) {
        QElapsedTimer click;
        click.start();
        windows->main.findChild<QPushButton*>(QStringLiteral("Button7"))->click();
        longestStep = std::max(longestStep, static_cast<double>(click.nsecsElapsed()) / 1e6);
        while (windows->help.IsReadingDocument()) {
            QElapsedTimer pass;
            pass.start();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            longestStep = std::max(longestStep, static_cast<double>(pass.nsecsElapsed()) / 1e6);
        }
        longestStep = std::max(longestStep, LayOutToTheEnd(*windows->help.findChild<QTextEdit*>(QStringLiteral("RichEdit1"))));
        state.PauseTiming();
        windows->help.close();
        state.ResumeTiming();
    }
    state.counters["MB"] = megabytes;
    state.counters["s_per_MB"] = benchmark::Counter(static_cast<double>(state.iterations()) * megabytes,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["longest_step_ms"] = longestStep;
    QDir::setCurrent(QDir::tempPath());
}
// The 300 ms of quiet that ends each measure are part of the time.
BENCHMARK(BM_OpenLargeHelp)->DenseRange(0, 4)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

} // namespace
