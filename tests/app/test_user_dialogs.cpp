// Guards the message and error boxes against typed text that Qt would take as rich text (a
// heading and an image placeholder where "<h1>…<img>" was typed), a 10 kB typed text that
// makes a box wider than any screen, a shortened text that loses its whole form, and a failure
// that reaches the box without its full stop.
#include "dialogs/user_dialogs.hpp"
#include "core/errors.hpp"
#include "support/recording_dialogs.hpp"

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
