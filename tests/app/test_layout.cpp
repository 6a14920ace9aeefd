// Guards the windows' layout on the screens a classroom has: at 1366 x 768, 1920 x 1080 and
// 2560 x 1440 (maximised, in the logical pixels of the scale factor the program runs under,
// which CTest sets to 1, 1.5 and 2), no two visible controls of the main or the harmonic
// window overlap (a control inside a scrolling area counts by the part its viewport shows),
// none goes past the edge of the panel that holds it, no caption is wider than its control, and no field cuts its text.
#include "shell/application.hpp"
#include "widgets/caption_fit.hpp"
#include "charts/chart_view.hpp"
#include "core/number_text.hpp"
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
        CheckWindow(windows_->harmonics);
        QVERIFY(dialogs_->errors.empty());
    }

};

QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
