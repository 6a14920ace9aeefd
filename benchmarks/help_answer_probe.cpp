// How long the program stops answering while the help window opens a large or very tall
// document: the longest gap between two ticks of a 5 ms timer, from the click on "Aide" until
// the document is shown and Qt has laid it out to its end (its height still for a second), or
// 60 s. Run by hand on a real X server, one shape per run (see the shapes listed without
// arguments):
//   xvfb-run -a build/benchmarks/help_answer_probe <shape>
#include "shell/application.hpp"
#include "dialogs/user_dialogs.hpp"
#include "help/help_document_reader.hpp"
#include "rtf/document_loader.hpp"
#include "support/large_documents.hpp"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace distorsia;
using distorsia::testing::LargeShape;

// Name typed on the command line, document shape, and size handed to MakeLargeDocument and printed
// as the byte count.
struct Shape {
    const char* name;
    LargeShape shape;
    std::size_t bytes;
};

// The name tells entries apart: "largest-letters" and "largest-letters-big" share a shape and
// differ only in size.
constexpr Shape Shapes[] = {
    {"line-breaks", LargeShape::LineBreaks, 450'000 * 6},
    {"unbroken-run", LargeShape::UnbrokenRun, 5'000'000},
    {"short-paragraphs", LargeShape::ShortParagraphs, 450'000 * 6},
    {"ordinary-paragraphs", LargeShape::OrdinaryParagraphs, 7'900'000},
    {"largest-letters", LargeShape::LargestLetters, 25'000 * 2},
    {"largest-letters-big", LargeShape::LargestLetters, 2'000'000},
    {"exact-line-spacing", LargeShape::ExactLineSpacing, 20'000 * 6},
    {"least-line-spacing", LargeShape::LeastLineSpacing, 20'000 * 6},
    {"paragraph-spacing", LargeShape::ParagraphSpacing, 4'000 * 6},
};

// Messages are dropped and error texts printed to stdout, so the run goes on and the log shows
// them.
class SilentDialogs : public app::UserDialogs {
public:
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string& text) override { std::printf("  error box: %s\n", text.c_str()); }
};

} // namespace

int main(int argc, char** argv)
{
    const Shape* shape = nullptr;
    for (const Shape& candidate : Shapes)
        if (argc > 1 && std::strcmp(argv[1], candidate.name) == 0)
            shape = &candidate;
    // A missing argument or an unknown name leaves shape null: the names are listed and the exit
    // code is 2.
    if (shape == nullptr) {
        std::printf("usage: help_answer_probe <shape>; shapes:");
        for (const Shape& candidate : Shapes)
            std::printf(" %s", candidate.name);
        std::printf("\n");
        return 2;
    }
    QApplication application(argc, argv);
    SilentDialogs silent;
    app::InstallDialogs(silent);
    QTemporaryDir folder;
    // The document is written under the relative name aideR.rtf in a fresh temporary folder made
    // current, before the windows exist.
    QDir::setCurrent(folder.path());
    {
        QFile file(QStringLiteral("aideR.rtf"));
        file.open(QIODevice::WriteOnly);
        const std::string bytes = testing::MakeLargeDocument(shape->shape, shape->bytes);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    auto windows = app::CreateWindows();
    windows->main.show();
    auto* edit = windows->help.findChild<QTextEdit*>(QStringLiteral("RichEdit1"));

    // sinceStart runs from the click, sinceTick from the last tick, sinceGrowth from the last
    // change of the laid-out height; -1 in shownAfter and height means not yet seen.
    QElapsedTimer sinceStart;
    QElapsedTimer sinceTick;
    QElapsedTimer sinceGrowth;
    double longestGap = 0;
    double shownAfter = -1;
    double height = -1;
    bool clicked = false;
    QTimer ticks;
    ticks.setInterval(5);
    // Each tick measures how long the event loop kept it waiting: with a 5 ms interval, a gap of
    // 240 ms means the thread was busy about 235 ms. Gaps before the click are not counted.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const double gap = static_cast<double>(sinceTick.nsecsElapsed()) / 1e6;
        sinceTick.restart();
        if (clicked)
            longestGap = std::max(longestGap, gap);
        if (clicked && gap > 100)
            std::printf("  %.0f ms without answer, ending %.2f s after the click (%s)\n", gap,
                        static_cast<double>(sinceStart.nsecsElapsed()) / 1e9,
                        windows->help.IsReadingDocument() ? "reading" : "shown");
        // While the document is still being read, the layout is not watched and the run cannot
        // end.
        if (!clicked || windows->help.IsReadingDocument())
            return;
        if (shownAfter < 0)
            shownAfter = static_cast<double>(sinceStart.nsecsElapsed()) / 1e9;
        const double now = edit->document()->documentLayout()->documentSize().height();
        // Starting height at -1 makes the first reading after the document is shown restart
        // sinceGrowth.
        if (now != height) {
            height = now;
            sinceGrowth.restart();
        }
        // The run ends once the height has stayed the same for a second, or 60 s after the click.
        if (sinceGrowth.elapsed() > 1000 || sinceStart.elapsed() > 60'000)
            QApplication::quit();
    });
    // The ticks start before the click, so time the click itself holds this thread shows up as the
    // first gap.
    QTimer::singleShot(500, [&] {
        sinceStart.start();
        sinceTick.start();
        sinceGrowth.start();
        ticks.start();
        clicked = true;
        windows->main.findChild<QPushButton*>(QStringLiteral("Button7"))->click();
    });
    QApplication::exec();
    // A last block starting with '[' is reported as a cut document, any other as whole.
    const QString text = edit->document()->lastBlock().text();
    std::printf("%-20s %9zu bytes: longest gap %8.0f ms, shown after %6.2f s, laid out %10.0f px tall, "
                "%d blocks, %s\n",
                shape->name, shape->bytes, longestGap, shownAfter, height, edit->document()->blockCount(),
                text.startsWith(u'[') ? "cut" : "whole");
    // The reading alone, then with the measure and the cut, on this thread.
    const std::string bytes = testing::MakeLargeDocument(shape->shape, shape->bytes);
    QElapsedTimer reading;
    reading.start();
    {
        QTextDocument document;
        // The document is destroyed at the end of this scope, so readOnly includes that too.
        rtf::LoadDocument(bytes, document);
    }
    const double readOnly = static_cast<double>(reading.nsecsElapsed()) / 1e9;
    reading.restart();
    // The same bytes through the help reader, with the edit's default font, timed on the GUI
    // thread.
    app::ReadHelpDocument(QByteArray::fromStdString(bytes), edit->document()->defaultFont());
    std::printf("  read in %.2f s; read, measured and cut in %.2f s\n", readOnly,
                static_cast<double>(reading.nsecsElapsed()) / 1e9);
    std::fflush(stdout);
    return 0;
}
