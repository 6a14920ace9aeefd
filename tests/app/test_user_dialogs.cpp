// Guards the message and error boxes against typed text that Qt would take as rich text (a
// heading and an image placeholder where "<h1>…<img>" was typed), a 10 kB typed text that
// makes a box wider than any screen, a shortened text that loses its whole form, and a failure
// that reaches the box without its full stop; a text of thousands of lines (a lesson's quoted
// field) that made a box 32,767 pixels tall with its button off the screen, and froze the window
// for seconds under details that held the whole text.
#include "dialogs/user_dialogs.hpp"
#include "core/errors.hpp"
#include "support/recording_dialogs.hpp"

#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace distorsia;
using namespace distorsia::app;

class UserDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void boxesShowTypedTextAsPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("markup") << QStringLiteral("'<h1>GROS</h1><img src='x'>' n'est pas une valeur en virgule flottante correcte.")
                                << false;
        QTest::newRow("10 kB typed") << QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte.")
                                            .arg(QString(10000, QLatin1Char('7')))
                                     << true;
        QTest::newRow("two lines, the second long")
            << QStringLiteral("Division par zéro en virgule flottante.\n%1").arg(QString(400, QLatin1Char('x'))) << true;
    }
    void boxesShowTypedTextAsPlainText()
    {
        QFETCH(QString, text);
        QFETCH(bool, shortened);
        for (QMessageBox::Icon icon : {QMessageBox::NoIcon, QMessageBox::Critical}) {
            const auto box = MakeBox(icon, text.toStdString());
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(box->windowTitle(), QStringLiteral("Distorsia"));
            if (!shortened) {
                QCOMPARE(box->text(), text);
                QVERIFY(box->detailedText().isEmpty());
                continue;
            }
            QCOMPARE(box->detailedText(), text); // whole under "details"
            QVERIFY(box->text().contains(QString::fromUtf8("…")));
            for (const QString& line : box->text().split(QLatin1Char('\n')))
                QVERIFY2(line.size() <= 300, qPrintable(QString::number(line.size())));
            // Both ends stay, so the box still says what the text was about.
            QVERIFY(box->text().endsWith(text.right(20)));
            QVERIFY(box->text().startsWith(text.left(20)));
        }
    }

    // A lesson's refusal quotes the field as it was in the file.
    void longTextsStayBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("linesLeftOut"); // 0: shown line for line
        const auto quoted = [](const QString& value) {
            return QString::fromUtf8("Cette leçon ne peut pas être ouverte : « courbe » vaut « %1 » au lieu de "
                                     "« escalier » ou « interpolée ».")
                .arg(value);
        };
        const auto numbered = [](int count) {
            QStringList lines;
            for (int i = 1; i <= count; ++i)
                lines << QStringLiteral("ligne %1").arg(i);
            return lines.join(QLatin1Char('\n'));
        };
        QTest::newRow("12 lines, shown whole") << numbered(12) << 0;
        QTest::newRow("13 lines") << numbered(13) << 2;
        QTest::newRow("10,000 lines quoted") << quoted(numbered(10000)) << 9989;
        QTest::newRow("300,000 lines quoted") << quoted(numbered(300000)) << 299989;
        QTest::newRow("300,000 empty lines quoted") << quoted(QString(300000, QLatin1Char('\n'))) << 299990;
        QTest::newRow("a line of a million characters") << quoted(QString(1000000, QLatin1Char('8'))) << 0;
        QTest::newRow("100 lines of 5,000 characters") << numbered(100).replace(QStringLiteral("ligne"), QString(5000, QLatin1Char('z')))
                                                       << 89;
    }
    void longTextsStayBounded()
    {
        QFETCH(QString, text);
        QFETCH(int, linesLeftOut);
        const auto box = MakeBox(QMessageBox::Critical, text.toStdString());
        const QStringList lines = text.split(QLatin1Char('\n'));
        const QStringList shown = box->text().split(QLatin1Char('\n'));
        QVERIFY2(shown.size() <= 12, qPrintable(QString::number(shown.size())));
        for (const QString& line : shown)
            QVERIFY2(line.size() <= 300, qPrintable(QString::number(line.size())));
        // The first line and the last, which say what the text is about and how it ends.
        QCOMPARE(shown.first().left(20), lines.first().left(20));
        QCOMPARE(shown.last().right(20), lines.last().right(20));
        if (linesLeftOut == 0) {
            QCOMPARE(shown.size(), lines.size());
        } else {
            QCOMPARE(shown.size(), 12);
            QCOMPARE(shown[8], QString::fromUtf8("[… %1 lignes non montrées ici ; voir les détails …]").arg(linesLeftOut));
            for (int i = 0; i < 8; ++i) {
                const QString& line = lines[i];
                QCOMPARE(shown[i], line.size() <= 300 ? line : line.left(120) + QString::fromUtf8("…") + line.right(120));
            }
        }
        // The details: whole up to 64 K characters, otherwise both ends of the text.
        const QString details = box->detailedText();
        if (box->text() == text) {
            QVERIFY(details.isEmpty());
        } else if (text.size() <= 64 * 1024) {
            QCOMPARE(details, text);
        } else {
            QVERIFY2(details.size() <= 64 * 1024, qPrintable(QString::number(details.size())));
            QVERIFY(details.startsWith(text.left(1000)));
            QVERIFY(details.endsWith(text.right(1000)));
            QVERIFY(details.contains(QString::fromUtf8("caractères non montrés")));
        }
        // The box fits the screen with its button on it.
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QRect screen = box->screen()->availableGeometry();
        QVERIFY2(box->height() <= screen.height(), qPrintable(QStringLiteral("%1 > %2").arg(box->height()).arg(screen.height())));
        const QAbstractButton* ok = box->button(QMessageBox::Ok);
        QVERIFY(box->rect().contains(QRect(ok->mapTo(box.get(), QPoint(0, 0)), ok->size())));
    }
    void failuresReachTheErrorBoxWithTheirFullStop()
    {
        testing::RecordingDialogs dialogs;
        RunHandler([] { throw FloatDivisionByZero(); });
        ReportFailure(std::make_exception_ptr(ConversionError("abc")));
        RunHandler([] { throw 42; });
        RunHandler([] {});
        QCOMPARE(dialogs.errors, (std::vector<std::string>{"Division par zéro en virgule flottante.",
                                                           "'abc' n'est pas une valeur en virgule flottante correcte.",
                                                           "Erreur inconnue."}));
    }
};

QTEST_MAIN(UserDialogsTest)
#include "test_user_dialogs.moc"
