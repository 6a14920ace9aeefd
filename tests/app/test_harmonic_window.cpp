// Guards the harmonic window as a person uses it: the start-up state (caption, placement down the
// right edge, every fixed control at its place, the 35 generated rows with their texts, boxes,
// greyed rows, positions and accessible names, the modulation fields, "Note 1", the real
// sound folder in Label6); typing errors and the messages that name the row or the modulation
// field; "Harm auto" and "Recopier" through the buttons; what the enable and sign boxes do when
// clicked, including the conversion error box of a sign box; the notes written by both export
// buttons, numbered note 1, note 2 ... and read back by libsndfile; the plain export that the
// modulation fields no longer stop, the modulated one they do, the refused first frequency,
// a failed write that still shows the new name; and closing, which only hides.
#include "shell/application.hpp"
#include "harmonic_window/harmonic_window.hpp"
#include "widgets/row_controls.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QStyle>
#include <QtTest>

#include <sndfile.h>

#include <memory>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

struct WavContent {
    int rate = 0;
    std::vector<short> samples;
};

WavContent ReadWav(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toUtf8().constData(), SFM_READ, &info);
    if (file == nullptr)
        return {};
    WavContent content{info.samplerate, std::vector<short>(static_cast<std::size_t>(info.frames))};
    sf_readf_short(file, content.samples.data(), info.frames);
    sf_close(file);
    return content;
}

// The field colours a user sees, written out rather than taken from the program: the
// platform's white base for a field in use, light blue for a row that is not.
const QColor ActiveField(255, 255, 255);
const QColor ClearedField(153, 180, 209);

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

std::vector<std::string> One(const char* text)
{
    return {text};
}

} // namespace

class HarmonicWindowTest : public QObject, private testing::OneWindow<TForm4> {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As at start-up: the windows take the application's 8-point font.
        ApplyProgramFont();
    }

    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void startUpWindow()
    {
        QCOMPARE(form_->windowTitle(), QString::fromUtf8("Créer des fichiers Wave, Vaucrest"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(form_->frameGeometry(), QRect(screen.width() - 330, 0, 330, screen.height()));
        QCOMPARE(Named<QFrame>(*form_, "Panel1")->geometry(), QRect(0, 0, 204, form_->height()));
        QCOMPARE(Named<QFrame>(*form_, "Panel2")->geometry(), QRect(204, 0, form_->width() - 204, form_->height()));
        QCOMPARE(Named<QGroupBox>(*form_, "Modulation")->height(), 176);
        QCOMPARE(Named<QGroupBox>(*form_, "Modulation")->geometry().bottom(), Named<QFrame>(*form_, "Panel2")->height() - 2);
        QCOMPARE(Named<QGroupBox>(*form_, "Modulation")->title(), QStringLiteral("Modulation"));
        QCOMPARE(Named<QLabel>(*form_, "Label8")->font().bold(), true);
        QCOMPARE(Named<QLabel>(*form_, "Label8")->font().pixelSize(), 16);
        QCOMPARE(form_->font().pointSize(), 8);
        QCOMPARE(form_->Generator().NoteFileNumber, 0);
        QCOMPARE(ModulationField(*form_, 0)->text(), QStringLiteral("1"));
        QCOMPARE(ModulationField(*form_, 1)->text(), QStringLiteral("3,5"));
        QCOMPARE(ModulationField(*form_, 0)->pos(), QPoint(30, 35));
        QCOMPARE(ModulationField(*form_, 1)->pos(), QPoint(30, 85));
        QCOMPARE(AccessibleName(ModulationField(*form_, 1)), QString::fromUtf8("max / min de la modulation"));
        QVERIFY(dialogs_->messages.empty());
        QVERIFY(dialogs_->errors.empty());
    }

    void startUpFixedControls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("size"); // empty: sized by its text
        QTest::newRow("Label1") << QString::fromUtf8("N° har- monique") << QPoint(3, 23) << QSize();
        QTest::newRow("Label2") << QString::fromUtf8("Fréquence") << QPoint(52, 3) << QSize();
        QTest::newRow("Label3") << QStringLiteral("Amplitude") << QPoint(121, 3) << QSize();
        QTest::newRow("Label4") << QStringLiteral("Signe     +") << QPoint(172, 25) << QSize();
        QTest::newRow("Button1") << QStringLiteral("Harm auto") << QPoint(49, 24) << QSize(60, 25);
        QTest::newRow("Button2") << QStringLiteral("Recopier") << QPoint(115, 24) << QSize(55, 25);
        QTest::newRow("Label5") << QStringLiteral("Adresse du dossier du fichier Wave :") << QPoint(6, 5) << QSize();
        QTest::newRow("Label7") << QStringLiteral("Nom du fichier Wave :") << QPoint(6, 96) << QSize();
        QTest::newRow("Label8") << QStringLiteral("note 1.wav") << QPoint(17, 120) << QSize();
        QTest::newRow("Button3") << QString::fromUtf8("Créer le Wave") << QPoint(9, 160) << QSize(88, 25);
        QTest::newRow("Label9") << QString::fromUtf8("Fréquence") << QPoint(25, 21) << QSize();
        QTest::newRow("Label10") << QStringLiteral("Max / min") << QPoint(25, 70) << QSize();
        QTest::newRow("Button4") << QString::fromUtf8("Créer Wave modulé") << QPoint(6, 128) << QSize(112, 25);
    }
    void startUpFixedControls()
    {
        QFETCH(QString, text);
        QFETCH(QPoint, position);
        QFETCH(QSize, size);
        const std::pair<const char*, QWidget*> controls[] = {
            {"Label1", Named<QLabel>(*form_, "Label1")},   {"Label2", Named<QLabel>(*form_, "Label2")},   {"Label3", Named<QLabel>(*form_, "Label3")},
            {"Label4", Named<QLabel>(*form_, "Label4")},   {"Button1", Named<QPushButton>(*form_, "Button1")}, {"Button2", Named<QPushButton>(*form_, "Button2")},
            {"Label5", Named<QLabel>(*form_, "Label5")},   {"Label7", Named<QLabel>(*form_, "Label7")},   {"Label8", Named<QLabel>(*form_, "Label8")},
            {"Button3", Named<QPushButton>(*form_, "Button3")}, {"Label9", Named<QLabel>(*form_, "Label9")},   {"Label10", Named<QLabel>(*form_, "Label10")},
            {"Button4", Named<QPushButton>(*form_, "Button4")}};
        QWidget* widget = nullptr;
        for (const auto& [name, control] : controls)
            if (QLatin1String(QTest::currentDataTag()) == QLatin1String(name))
                widget = control;
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->pos(), position);
        if (!size.isEmpty())
            QCOMPARE(widget->size(), size);
        auto* label = qobject_cast<QLabel*>(widget);
        if (label == nullptr) {
            QCOMPARE(static_cast<QPushButton*>(widget)->text(), text);
            return;
        }
        QCOMPARE(label->text(), text);
        // Every caption is shown whole: a wrapped label fits its longest word, the others their text.
        const QFontMetrics metrics = label->fontMetrics();
        const QStringList pieces = label->wordWrap() ? text.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{text};
        for (const QString& piece : pieces)
            QVERIFY2(label->width() >= metrics.horizontalAdvance(piece), qPrintable(piece));
    }

    void label6ShowsTheRealFolder()
    {
        const QString folder = folder_->path() + QLatin1Char('/');
        QCOMPARE(Named<QLabel>(*form_, "Label6")->text(), SpacedFolderText(folder));
        QCOMPARE(SpacedFolderText(QStringLiteral("/home/ada/Documents/Ondelys/Sons/Démonstration/")),
                 QString::fromUtf8("/ home / ada / Documents / Ondelys / Sons / Démonstration / "));
        QCOMPARE(Named<QLabel>(*form_, "Label6")->pos(), QPoint(5, 40));
        QVERIFY(Named<QLabel>(*form_, "Label6")->wordWrap());
        QVERIFY(Named<QLabel>(*form_, "Label6")->geometry().bottom() < Named<QLabel>(*form_, "Label7")->y());

        // A wide window gives a long path the panel's width: it reads in full, above "Label7".
        QLabel& label = *Named<QLabel>(*form_, "Label6");
        label.setText(SpacedFolderText(QStringLiteral("/home/ada/Documents/Ondelys/Sons/Démonstration/Séance 12/")));
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->resize(1300, 700);
        QCoreApplication::processEvents();
        QVERIFY(label.width() > 900);
        QVERIFY(label.heightForWidth(label.width()) <= label.height());
        QVERIFY(label.geometry().bottom() < Named<QLabel>(*form_, "Label7")->y());
    }

    void startUpRows_data()
    {
        QTest::addColumn<int>("row");
        for (int k = 1; k <= 35; ++k)
            QTest::addRow("row %d", k) << k;
    }
    void startUpRows()
    {
        QFETCH(int, row);
        const bool active = row == 1;
        // Rows spread over the height below the header, never closer than 21 pixels; closer
        // than that they scroll, the amplitude and sign columns moving left of the scroll bar.
        const int step = std::max(21, (form_->height() - 57) / 35);
        const int y = 57 + step * (row - 1);
        const bool scrolls = step * 34 + 20 > form_->height() - 57;
        const int right = 204 - (scrolls ? std::min(form_->style()->pixelMetric(QStyle::PM_ScrollBarExtent), 19) : 0);
        TEditSpecial* frequency = HarmonicRow(*form_, row).frequency;
        TEditSpecial* amplitude = HarmonicRow(*form_, row).amplitude;
        QCOMPARE(frequency->text(), QString::number(220 * row));
        QCOMPARE(amplitude->text(), QStringLiteral("0,1"));
        QCOMPARE(HarmonicRow(*form_, row).number->text(), QString::number(row));
        QCOMPARE(HarmonicRow(*form_, row).number->font().pointSize(), 14);
        QCOMPARE(HarmonicRow(*form_, row).enable->isChecked(), active);
        QVERIFY(HarmonicRow(*form_, row).sign->isChecked());
        for (TEditSpecial* field : {frequency, amplitude}) {
            QCOMPARE(field->isEnabled(), active);
            QCOMPARE(field->Color(), active ? ActiveField : ClearedField);
            QCOMPARE(field->size(), QSize(50, 19));
            QVERIFY(Named<QFrame>(*form_, "Panel1")->isAncestorOf(field));
        }
        // Where the rows do not touch, they stand where the rows' rule puts them in the panel.
        const auto inPanel = [this](QWidget* w) { return w->mapTo(Named<QFrame>(*form_, "Panel1"), QPoint(0, 0)); };
        QCOMPARE(inPanel(frequency), QPoint(204 - 150, y));
        QCOMPARE(inPanel(amplitude), QPoint(right - 80, y));
        QCOMPARE(inPanel(HarmonicRow(*form_, row).number).x(), 10);
        QCOMPARE(inPanel(HarmonicRow(*form_, row).enable), QPoint(204 - 166, y + 2));
        QCOMPARE(inPanel(HarmonicRow(*form_, row).sign), QPoint(right - 25, y + 2));
        QCOMPARE(HarmonicRow(*form_, row).sign->size(), QSize(15, 17));
        const QString n = QString::number(row);
        QCOMPARE(AccessibleName(frequency), QString::fromUtf8("fréquence ") + n);
        QCOMPARE(AccessibleName(amplitude), QStringLiteral("amplitude ") + n);
        QCOMPARE(AccessibleName(HarmonicRow(*form_, row).enable), QStringLiteral("active ") + n);
        QCOMPARE(AccessibleName(HarmonicRow(*form_, row).sign), QStringLiteral("signe + ") + n);
    }

    void typingErrorsNameTheFieldAndKeepThePreviousValue()
    {
        // Before any reading the kept value is the start-up text's, and the box's second line
        // names the column.
        HarmonicRow(*form_, 7).frequency->setText("abc");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button2"), Qt::LeftButton);
        QCOMPARE(dialogs_->messages, One("erreur de frappe dans 7"));
        QVERIFY(dialogs_->advices.front().starts_with("Colonne « Fréquence », ligne 7 :"));
        QCOMPARE(HarmonicRow(*form_, 7).frequency->text(), QStringLiteral("1540"));

        // After a clean reading it is what that reading gave.
        HarmonicRow(*form_, 7).frequency->setText("1540");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button2"), Qt::LeftButton);
        dialogs_->Clear();
        HarmonicRow(*form_, 7).frequency->setText("abc");
        ModulationField(*form_, 1)->setText("x");
        ModulationField(*form_, 0)->setText("");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button2"), Qt::LeftButton);
        QCOMPARE(dialogs_->messages, (std::vector<std::string>{"erreur de frappe dans 7", "erreur de frappe dans Fréquence",
                                                               "erreur de frappe dans Max / min"}));
        QCOMPARE(HarmonicRow(*form_, 7).frequency->text(), QStringLiteral("1540"));
        QCOMPARE(ModulationField(*form_, 1)->text(), QStringLiteral("x")); // a modulation field keeps its text
        QCOMPARE(ModulationField(*form_, 0)->text(), QString());
        QVERIFY(dialogs_->errors.empty());
    }

    void pointTypedWithACommaSeparator()
    {
        HarmonicRow(*form_, 1).amplitude->setText("0.25");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button2"), Qt::LeftButton);
        QCOMPARE(HarmonicRow(*form_, 1).amplitude->text(), QStringLiteral("0,25"));
        QCOMPARE(HarmonicRow(*form_, 2).amplitude->text(), QStringLiteral("0,25"));
        // The max/min typed with a point: the whole write-back of that reading uses it.
        ModulationField(*form_, 1)->setText("3.5");
        HarmonicRow(*form_, 1).frequency->setText("261,63");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QCOMPARE(HarmonicRow(*form_, 1).amplitude->text(), QStringLiteral("0.25"));
        QCOMPARE(HarmonicRow(*form_, 35).amplitude->text(), QStringLiteral("0.25"));
        // "Harm auto" writes its frequencies after the reading, under the comma again.
        QCOMPARE(HarmonicRow(*form_, 2).frequency->text(), QStringLiteral("523,26"));
        QCOMPARE(DecimalSeparator(), ',');
        QVERIFY(dialogs_->messages.empty());
    }

    // A harmonic at or above half the note's rate (22 050 Hz) is marked in its row with where it
    // is heard once folded; the mark goes with the frequency.
    void foldingHarmonicsAreFlagged_data()
    {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("heard"); // empty: no mark
        QTest::newRow("660 Hz") << QStringLiteral("660") << QString();
        QTest::newRow("22 049,5 Hz") << QStringLiteral("22049,5") << QString();
        QTest::newRow("22 050 Hz") << QStringLiteral("22050") << QString::fromUtf8("22\u202F050");
        QTest::newRow("30 000 Hz") << QStringLiteral("30000") << QString::fromUtf8("14\u202F100");
        QTest::newRow("100 000 Hz") << QStringLiteral("100000") << QString::fromUtf8("11\u202F800");
        QTest::newRow("-30 000 Hz") << QStringLiteral("-30000") << QString::fromUtf8("14\u202F100");
        QTest::newRow("not a number") << QStringLiteral("3e") << QString();
    }
    void foldingHarmonicsAreFlagged()
    {
        QFETCH(QString, frequency);
        QFETCH(QString, heard);
        HarmonicRow(*form_, 3).frequency->setText(frequency);
        const QString note = Named<QLabel>(*form_, "HarmonicRowLabel3")->toolTip();
        if (heard.isEmpty()) {
            QVERIFY(note.isEmpty());
        } else {
            QVERIFY2(note.endsWith(QString::fromUtf8("s'entend à ") + heard + QStringLiteral(" Hz")), qPrintable(note));
            QVERIFY(HarmonicRow(*form_, 3).frequency->accessibleDescription().contains(note));
        }
        HarmonicRow(*form_, 3).frequency->setText(QStringLiteral("660"));
        QVERIFY(Named<QLabel>(*form_, "HarmonicRowLabel3")->toolTip().isEmpty());
    }

    void harmAuto()
    {
        HarmonicRow(*form_, 1).frequency->setText("261,63");
        HarmonicRow(*form_, 3).amplitude->setText("0,7");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QCOMPARE(HarmonicRow(*form_, 2).frequency->text(), QStringLiteral("523,26"));
        QCOMPARE(HarmonicRow(*form_, 3).frequency->text(), QStringLiteral("784,89"));
        QCOMPARE(HarmonicRow(*form_, 35).frequency->text(), QStringLiteral("9157,05"));
        QCOMPARE(HarmonicRow(*form_, 3).amplitude->text(), QStringLiteral("0,7"));
        QVERIFY(!HarmonicRow(*form_, 35).frequency->isEnabled());
        QVERIFY(dialogs_->messages.empty());
        QVERIFY(dialogs_->errors.empty());
    }

    void recopier_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("firstEnabled");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("cleared"); // row 5, whose sign box is cleared
        QTest::newRow("positive") << "0,2" << true << "0,2" << "-0,2";
        QTest::newRow("negative first amplitude keeps its sign") << "-0,2" << true << "-0,2" << "0,2";
        QTest::newRow("row 1 disabled copies 0") << "0,2" << false << "0" << "0";
    }
    void recopier()
    {
        QFETCH(QString, first);
        QFETCH(bool, firstEnabled);
        QFETCH(QString, ticked);
        QFETCH(QString, cleared);
        QTest::mouseClick(HarmonicRow(*form_, 5).sign, Qt::LeftButton);
        HarmonicRow(*form_, 1).amplitude->setText(first);
        if (!firstEnabled)
            QTest::mouseClick(HarmonicRow(*form_, 1).enable, Qt::LeftButton);
        QTest::mouseClick(Named<QPushButton>(*form_, "Button2"), Qt::LeftButton);
        for (int k = 2; k <= 35; ++k)
            QCOMPARE(HarmonicRow(*form_, k).amplitude->text(), k == 5 ? cleared : ticked);
        QVERIFY(dialogs_->errors.empty());
    }

    void signBoxes()
    {
        QTest::mouseClick(HarmonicRow(*form_, 5).sign, Qt::LeftButton);
        QVERIFY(!HarmonicRow(*form_, 5).sign->isChecked());
        QCOMPARE(HarmonicRow(*form_, 5).amplitude->text(), QStringLiteral("-0,1"));
        QTest::mouseClick(HarmonicRow(*form_, 5).sign, Qt::LeftButton);
        QCOMPARE(HarmonicRow(*form_, 5).amplitude->text(), QStringLiteral("0,1"));

        // A cleared box makes a typed negative amplitude stay negative.
        HarmonicRow(*form_, 6).amplitude->setText("-2");
        QTest::mouseClick(HarmonicRow(*form_, 6).sign, Qt::LeftButton);
        QCOMPARE(HarmonicRow(*form_, 6).amplitude->text(), QStringLiteral("-2"));

        // No point retry: 0.5 is not a number under the comma.
        HarmonicRow(*form_, 5).amplitude->setText("abc");
        QTest::mouseClick(HarmonicRow(*form_, 5).sign, Qt::LeftButton);
        QCOMPARE(dialogs_->errors, One("'abc' n'est pas une valeur en virgule flottante correcte."));
        QCOMPARE(HarmonicRow(*form_, 5).amplitude->text(), QStringLiteral("abc"));
        QVERIFY(!HarmonicRow(*form_, 5).sign->isChecked());
    }

    void enableBoxes()
    {
        QTest::mouseClick(HarmonicRow(*form_, 1).enable, Qt::LeftButton);
        QVERIFY(!HarmonicRow(*form_, 1).frequency->isEnabled());
        QVERIFY(!HarmonicRow(*form_, 1).amplitude->isEnabled());
        QCOMPARE(HarmonicRow(*form_, 1).amplitude->Color(), ClearedField);
        QCOMPARE(HarmonicRow(*form_, 1).amplitude->text(), QStringLiteral("0,1"));
        QTest::mouseClick(HarmonicRow(*form_, 4).enable, Qt::LeftButton);
        QVERIFY(HarmonicRow(*form_, 4).frequency->isEnabled());
        QCOMPARE(HarmonicRow(*form_, 4).frequency->Color(), ActiveField);

        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QCOMPARE(form_->Generator().values.HarmonicAmplitudes[1], 0.0);
        QCOMPARE(form_->Generator().values.HarmonicAmplitudes[4], 0.1);
        // The disabled first row still sets the length of the note: whole periods of 220 Hz.
        const WavContent note = ReadWav(QDir(folder_->path()).filePath("note 1.wav"));
        QCOMPARE(note.samples.size(), std::size_t{220499});
        QCOMPARE(note.samples[1], short(256)); // 2048 * sin(2*pi*880/44100) = 256.1, truncated
    }

    void exportsAreNumberedAndReadBack()
    {
        const QDir dir(folder_->path());
        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(Named<QLabel>(*form_, "Label8")->text(), QStringLiteral("note 1.wav"));
        const WavContent plain = ReadWav(dir.filePath("note 1.wav"));
        QCOMPARE(plain.rate, 44100);
        QCOMPARE(plain.samples.size(), std::size_t{220499});
        QCOMPARE(plain.samples[1], short(64));
        QCOMPARE(QFileInfo(dir.filePath("note 1.wav")).size(), 441078);

        QTest::mouseClick(Named<QPushButton>(*form_, "Button4"), Qt::LeftButton);
        QCOMPARE(Named<QLabel>(*form_, "Label8")->text(), QStringLiteral("note 2.wav"));
        const WavContent modulated = ReadWav(dir.filePath("note 2.wav"));
        QCOMPARE(modulated.samples.size(), std::size_t{220499});
        QCOMPARE(modulated.samples[1], short(42)); // two thirds at the start of the envelope
        QCOMPARE(form_->Generator().lastModulation.ModulationOffset, 2.0);

        // A modulation of 0: the modulated note fails and writes nothing, the plain one works.
        ModulationField(*form_, 0)->setText("0");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button4"), Qt::LeftButton);
        QCOMPARE(dialogs_->errors, One("Division par zéro en virgule flottante."));
        QVERIFY(!dir.exists("note 3.wav"));
        QCOMPARE(Named<QLabel>(*form_, "Label8")->text(), QStringLiteral("note 2.wav"));
        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY(dir.exists("note 3.wav"));
        QCOMPARE(Named<QLabel>(*form_, "Label8")->text(), QStringLiteral("note 3.wav"));

        // Max/min 0.5: only the modulated note fails.
        dialogs_->Clear();
        ModulationField(*form_, 0)->setText("1");
        ModulationField(*form_, 1)->setText("0,5");
        QTest::mouseClick(Named<QPushButton>(*form_, "Button4"), Qt::LeftButton);
        QCOMPARE(dialogs_->errors, One("Division par zéro en virgule flottante."));
        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QVERIFY(dir.exists("note 4.wav"));

        // No whole period of the first harmonic: neither export writes, and the box says why.
        dialogs_->Clear();
        HarmonicRow(*form_, 1).frequency->setText("0,1");
        ModulationField(*form_, 1)->setText("3,5");
        for (QPushButton* button : {Named<QPushButton>(*form_, "Button3"), Named<QPushButton>(*form_, "Button4")})
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(dialogs_->errors.size(), std::size_t{2});
        for (const std::string& error : dialogs_->errors)
            QVERIFY2(QString::fromStdString(error).startsWith(QString::fromUtf8(
                         "Le fichier Wave n'a pas été créé : la fréquence de l'harmonique 1 (0,1 Hz) doit valoir au moins 0,2 Hz")),
                     error.c_str());
        QVERIFY(!dir.exists("note 5.wav"));
        QCOMPARE(Named<QLabel>(*form_, "Label8")->text(), QStringLiteral("note 4.wav"));
    }

    void failedWriteStillShowsTheNewName()
    {
        const QDir dir(folder_->path());
        QVERIFY(dir.mkdir("note 1.wav"));
        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(Named<QLabel>(*form_, "Label8")->text(), QStringLiteral("note 1.wav"));
        QTest::mouseClick(Named<QPushButton>(*form_, "Button3"), Qt::LeftButton);
        QCOMPARE(ReadWav(dir.filePath("note 2.wav")).samples.size(), std::size_t{220499});
    }

    void closingOnlyHides()
    {
        HarmonicRow(*form_, 3).frequency->setText("123");
        QTest::mouseClick(HarmonicRow(*form_, 3).enable, Qt::LeftButton);
        QVERIFY(form_->close());
        QVERIFY(!form_->isVisible());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QCOMPARE(HarmonicRow(*form_, 3).frequency->text(), QStringLiteral("123"));
        QVERIFY(HarmonicRow(*form_, 3).enable->isChecked());
        QVERIFY(HarmonicRow(*form_, 3).frequency->isEnabled());
    }

private:
};

QTEST_MAIN(HarmonicWindowTest)
#include "test_harmonic_window.moc"
