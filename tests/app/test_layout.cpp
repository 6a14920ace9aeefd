// Guards the windows' layout on the screens a classroom has: at 1366 x 768, 1920 x 1080 and
// 2560 x 1440 (maximised, in the logical pixels of the scale factor the program runs under,
// which CTest sets to 1, 1.5 and 2), no two visible controls of the main or the harmonic
// window overlap (a control inside a scrolling area counts by the part its viewport shows),
// none goes past the edge of the panel that holds it, no caption is wider than its control, no
// field cuts its text, and all 19 parameter rows show whole without scrolling (the rows go into
// columns of their groups where one column is too short). The column arithmetic: the fewest
// columns, then the most even, the response curve leaving "Paramètres" only when that is the
// only way to fit.
#include "shell/application.hpp"
#include "widgets/caption_fit.hpp"
#include "charts/chart_view.hpp"
#include "widgets/param_columns.hpp"
#include "core/number_text.hpp"
#include "support/named_controls.hpp"
#include "support/program_windows.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;

namespace {

// Room a maximised window leaves for the window manager's title bar, in device pixels.
constexpr int TitleBar = 30;

bool IsControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const ChartView*>(w);
}

// The innermost scroll area viewport holding `w`, if any.
QWidget* ViewportOf(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p->parentWidget()); area != nullptr && area->viewport() == p)
            return p;
    return nullptr;
}

struct Placed {
    QWidget* widget;
    QRect rect;        // in the window, as far as its viewport shows it
    QWidget* viewport; // nullptr outside scrolling areas
    QRect whole;       // in its viewport's content (or the window)
};

std::vector<Placed> Controls(QWidget& window)
{
    std::vector<Placed> placed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!IsControl(w) || !w->isVisibleTo(&window) || w->width() == 0 || w->height() == 0)
            continue;
        // Controls inside another control (a chart's own parts) are that control's business.
        bool nested = false;
        for (QWidget* p = w->parentWidget(); p != &window && p != nullptr; p = p->parentWidget())
            nested = nested || IsControl(p);
        if (nested)
            continue;
        QWidget* viewport = ViewportOf(w);
        QRect rect(w->mapTo(&window, QPoint(0, 0)), w->size());
        QRect whole = rect;
        if (viewport != nullptr) {
            rect &= QRect(viewport->mapTo(&window, QPoint(0, 0)), viewport->size());
            QWidget* content = qobject_cast<QScrollArea*>(viewport->parentWidget())->widget();
            whole = QRect(w->mapTo(content, QPoint(0, 0)), w->size());
        }
        placed.push_back({w, rect, viewport, whole});
    }
    return placed;
}

QString Name(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return w->objectName() + QStringLiteral(" «") +
           (label ? label->text() : button ? button->text() : QString()) + QStringLiteral("»");
}

void CheckWindow(QWidget& window)
{
    const std::vector<Placed> controls = Controls(window);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Placed& a = controls[i];
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Placed& b = controls[j];
            const bool sameContent = a.viewport != nullptr && a.viewport == b.viewport;
            const bool overlap = sameContent ? a.whole.intersects(b.whole) : a.rect.intersects(b.rect);
            if (overlap)
                QFAIL(qPrintable(QStringLiteral("%1 overlaps %2").arg(Name(a.widget), Name(b.widget))));
        }
        QWidget* w = a.widget;
        if (!QRect(QPoint(0, 0), w->parentWidget()->size()).contains(w->geometry()))
            QFAIL(qPrintable(QStringLiteral("%1 goes past its panel's edge").arg(Name(w))));
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                : label->sizeHint().width() <= label->width();
            if (!fits && label->objectName() != QLatin1String("StatusLine"))
                QFAIL(qPrintable(QStringLiteral("%1 is cut").arg(Name(w))));
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!CaptionFits(*button))
                QFAIL(qPrintable(QStringLiteral("%1 is cut").arg(Name(w))));
        }
        if (auto* field = qobject_cast<QLineEdit*>(w)) {
            const int room = field->contentsRect().width() - 4;
            if (field->fontMetrics().horizontalAdvance(field->text()) > room)
                QFAIL(qPrintable(QStringLiteral("%1 cuts «%2»").arg(field->objectName(), field->text())));
        }
    }
}

// Every parameter field of the main window shows whole: its viewport does not hide any part of it.
void CheckEveryRowShows(QWidget& window)
{
    for (int k = 1; k <= 19; ++k) {
        QWidget* field = testing::ParamRow(window, k).field;
        const QRect whole(field->mapTo(&window, QPoint(0, 0)), field->size());
        QRect shown = whole & QRect(QPoint(0, 0), window.size());
        if (QWidget* viewport = ViewportOf(field))
            shown &= QRect(viewport->mapTo(&window, QPoint(0, 0)), viewport->size());
        if (shown != whole)
            QFAIL(qPrintable(QStringLiteral("row %1 is hidden: %2 of it shows").arg(k).arg(shown.height())));
    }
}

using Places = QList<QPair<int, int>>; // column and top of each block

Places PlacesOf(const ColumnStack& stack)
{
    Places places;
    for (const BlockPlace& place : stack.places)
        places.append({place.column, place.top});
    return places;
}

} // namespace

class LayoutTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        ApplyProgramFont(); // the program's font, as the program starts with
        OpenWindows();
    }
    void cleanup() { CloseWindows(); }

    void nothingOverlapsOrIsCut_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("afterApply");
        for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440)}) {
            const QByteArray name = QByteArray::number(screen.width()) + "x" + QByteArray::number(screen.height());
            QTest::newRow(name + " at start") << screen << false;
            QTest::newRow(name + " after an apply") << screen << true;
        }
    }
    void nothingOverlapsOrIsCut()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, afterApply);
        const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
        const QSize logical(static_cast<int>(screen.width() / scale), static_cast<int>((screen.height() - TitleBar) / scale));
        windows_->main.show();
        windows_->main.setGeometry(QRect(QPoint(0, 0), logical));
        windows_->harmonics.show();
        windows_->harmonics.setGeometry(QRect(QPoint(logical.width() - 330, 0), QSize(330, logical.height())));
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        if (afterApply) {
            windows_->main.Apply();
            windows_->main.ExportSignal(); // the status line fills
        }
        QCoreApplication::processEvents();
        QCOMPARE(windows_->main.size(), logical);
        CheckWindow(windows_->main);
        CheckEveryRowShows(windows_->main);
        CheckWindow(windows_->harmonics);
        QVERIFY(dialogs_->errors.empty());
        // The drive stands over the response curve without squeezing it: its plot stays at least
        // three quarters as tall as wide, a curve to be read and its handles dragged. (A screen under
        // 400 pixels high, 1366 x 768 at scale 2, has no room for it beside the three charts.)
        if (afterApply && logical.height() >= 400) {
            const QRect plot = testing::Named<ChartView>(windows_->main, "Chart1")->PlotArea();
            QVERIFY2(plot.height() * 4 >= plot.width() * 3,
                     qPrintable(QStringLiteral("response plot %1 x %2").arg(plot.width()).arg(plot.height())));
        }
    }

    void blocksStackInTheFewestAndMostEvenColumns_data()
    {
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<int>("columnHeight");
        QTest::addColumn<int>("maxColumns");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<Places>("places");
        QTest::newRow("one column holds all") << QList<int>{100, 50} << 200 << 3 << true << Places{{0, 0}, {0, 100}};
        // Filling the first column would leave 440 in it; breaking earlier leaves at most 372.
        QTest::newRow("even rather than full") << QList<int>{180, 180, 80, 113, 179} << 480 << 2 << true
                                               << Places{{0, 0}, {0, 180}, {1, 0}, {1, 80}, {1, 193}};
        QTest::newRow("exactly a column's height") << QList<int>{120, 80, 200} << 200 << 2 << true
                                                   << Places{{0, 0}, {0, 120}, {1, 0}};
        QTest::newRow("a block taller than a column") << QList<int>{100, 250} << 200 << 3 << false << Places{};
        QTest::newRow("more columns than the width allows") << QList<int>{150, 150, 150} << 200 << 2 << false << Places{};
        QTest::newRow("no room for a column") << QList<int>{10} << 200 << 0 << false << Places{};
    }
    void blocksStackInTheFewestAndMostEvenColumns()
    {
        QFETCH(QList<int>, heights);
        QFETCH(int, columnHeight);
        QFETCH(int, maxColumns);
        QFETCH(bool, fits);
        QFETCH(Places, places);
        const std::vector<int> blocks(heights.begin(), heights.end());
        const std::optional<ColumnStack> stack = StackInColumns(blocks, columnHeight, maxColumns);
        QCOMPARE(stack.has_value(), fits);
        if (stack)
            QCOMPARE(PlacesOf(*stack), places);
    }

    void responseCurveLeavesOnlyWhenNothingElseFits()
    {
        using B = ParamBlock;
        // Rows of curve (8), tones (8), sampling (3), the request buttons, the response curve.
        const std::array<int, ParamBlockCount> heights{178, 178, 73, 113, 179};

        const std::optional<ParamArrangement> roomy = ArrangeParamBlocks(heights, 480, 2);
        QVERIFY(roomy.has_value());
        QVERIFY(roomy->responseInGroup);
        QCOMPARE(roomy->order, (std::vector<B>{B::CurveRows, B::ToneRows, B::SamplingRows, B::Requests, B::ResponseCurve}));
        QCOMPARE(roomy->stack.columns, 2);

        // 310 pixels high and two columns wide: only the sampling rows under the curve's, the
        // tones over the buttons, and the response curve beside the charts fit.
        const std::optional<ParamArrangement> tight = ArrangeParamBlocks(heights, 310, 2);
        QVERIFY(tight.has_value());
        QVERIFY(!tight->responseInGroup);
        QCOMPARE(tight->order, (std::vector<B>{B::CurveRows, B::SamplingRows, B::ToneRows, B::Requests}));
        QCOMPARE(PlacesOf(tight->stack), (Places{{0, 0}, {0, 178}, {1, 0}, {1, 178}}));

        QVERIFY(!ArrangeParamBlocks(heights, 310, 1).has_value());
    }

};

QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
