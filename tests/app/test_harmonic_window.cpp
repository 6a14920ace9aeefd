// Guards the harmonic window as a person uses it: the start-up state (caption, placement down the
// right edge, every fixed control at its place, the 35 generated rows with their texts, boxes,
// greyed rows, positions and accessible names, the modulation fields, "Note 1", the real
// sound folder in Label6); typing errors and the messages that name the row or the modulation
// field; "Harm auto" and "Recopier" through the buttons; what the enable and sign boxes do when
// clicked, including the conversion error box of a sign box; the notes written by both export
// buttons, numbered note 1, note 2 ... and read back by libsndfile; the plain export that the
// modulation fields no longer stop, the modulated one they do, the refused first frequency,
// a failed write that still shows the new name; and closing, which only hides.
#include "app/application.hpp"
#include "app/harmonic_window.hpp"
#include "app/row_controls.hpp"
#include "core/number_text.hpp"
#include "support/recording_dialogs.hpp"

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
#include <QtTest>

#include <sndfile.h>

#include <memory>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;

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

class HarmonicWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As at start-up: the windows take the application's 8-point font.
        ApplyProgramFont();
    }

    void init()
    {
        SetDecimalSeparator(',');
        folder_ = std::make_unique<QTemporaryDir>();
        qputenv("DISTORSIA_SOUND_FOLDER", folder_->path().toUtf8());
        dialogs_ = std::make_unique<testing::RecordingDialogs>();
        form_ = std::make_unique<TForm4>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup()
    {
        form_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    void startUpWindow()
    {
        QCOMPARE(Form4, form_.get());
        QCOMPARE(form_->windowTitle(), QString::fromUtf8("Créer des fichiers Wave, Vaucrest"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(form_->frameGeometry(), QRect(screen.width() - 330, 0, 330, screen.height()));
        QCOMPARE(form_->Panel1->geometry(), QRect(0, 0, 204, form_->height()));
        QCOMPARE(form_->Panel2->geometry(), QRect(204, 0, form_->width() - 204, form_->height()));
        QCOMPARE(form_->Modulation->height(), 176);
        QCOMPARE(form_->Modulation->geometry().bottom(), form_->Panel2->height() - 2);
        QCOMPARE(form_->Modulation->title(), QStringLiteral("Modulation"));
        QCOMPARE(form_->Label8->font().bold(), true);
        QCOMPARE(form_->Label8->font().pixelSize(), 16);
        QCOMPARE(form_->font().pointSize(), 8);
        QCOMPARE(form_->Generator().NoteFileNumber, 0);
        QCOMPARE(ModulationEdits[0]->text(), QStringLiteral("1"));
        QCOMPARE(ModulationEdits[1]->text(), QStringLiteral("3,5"));
        QCOMPARE(ModulationEdits[0]->pos(), QPoint(30, 35));
        QCOMPARE(ModulationEdits[1]->pos(), QPoint(30, 85));
        QCOMPARE(AccessibleName(ModulationEdits[1]), QString::fromUtf8("max / min de la modulation"));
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
        QTest::newRow("Label8") << QStringLiteral("Note 1") << QPoint(17, 120) << QSize();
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
            {"Label1", form_->Label1},   {"Label2", form_->Label2},   {"Label3", form_->Label3},
            {"Label4", form_->Label4},   {"Button1", form_->Button1}, {"Button2", form_->Button2},
            {"Label5", form_->Label5},   {"Label7", form_->Label7},   {"Label8", form_->Label8},
            {"Button3", form_->Button3}, {"Label9", form_->Label9},   {"Label10", form_->Label10},
            {"Button4", form_->Button4}};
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
        QCOMPARE(form_->Label6->text(), SpacedFolderText(folder));
        QCOMPARE(SpacedFolderText(QStringLiteral("/home/ada/Documents/Ondelys/Sons/Démonstration/")),
                 QString::fromUtf8("/ home / ada / Documents / Ondelys / Sons / Démonstration / "));
        QCOMPARE(form_->Label6->pos(), QPoint(5, 40));
        QVERIFY(form_->Label6->wordWrap());
        QVERIFY(form_->Label6->geometry().bottom() < form_->Label7->y());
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
        const int step = (form_->height() - 57) / 35;
        const int y = 57 + step * (row - 1);
        TEditSpecial* frequency = HarmonicFrequencyEdits[row];
        TEditSpecial* amplitude = HarmonicAmplitudeEdits[row];
        QCOMPARE(frequency->text(), QString::number(220 * row));
        QCOMPARE(amplitude->text(), QStringLiteral("0,1"));
        QCOMPARE(HarmonicRowLabels[row]->text(), QString::number(row));
        QCOMPARE(HarmonicRowLabels[row]->font().pointSize(), 14);
        QCOMPARE(HarmonicEnableBoxes[row]->isChecked(), active);
        QVERIFY(HarmonicSignBoxes[row]->isChecked());
        for (TEditSpecial* field : {frequency, amplitude}) {
            QCOMPARE(field->isEnabled(), active);
            QCOMPARE(field->Color(), active ? clWindow() : clActiveCaption());
            QCOMPARE(field->size(), QSize(50, 19));
            QCOMPARE(field->parentWidget(), form_->Panel1);
        }
        QCOMPARE(frequency->pos(), QPoint(204 - 150, y));
        QCOMPARE(amplitude->pos(), QPoint(204 - 80, y));
        QCOMPARE(HarmonicRowLabels[row]->pos(), QPoint(10, y));
        QCOMPARE(HarmonicEnableBoxes[row]->pos(), QPoint(204 - 166, y + 2));
        QCOMPARE(HarmonicSignBoxes[row]->pos(), QPoint(204 - 25, y + 2));
        QCOMPARE(HarmonicSignBoxes[row]->size(), QSize(15, 17));
        const QString n = QString::number(row);
        QCOMPARE(AccessibleName(frequency), QString::fromUtf8("fréquence ") + n);
        QCOMPARE(AccessibleName(amplitude), QStringLiteral("amplitude ") + n);
        QCOMPARE(AccessibleName(HarmonicEnableBoxes[row]), QStringLiteral("active ") + n);
        QCOMPARE(AccessibleName(HarmonicSignBoxes[row]), QStringLiteral("signe + ") + n);
    }

    void typingErrorsNameTheFieldAndKeepThePreviousValue()
    {
        // Before any reading the kept value is 0.
        HarmonicFrequencyEdits[7]->setText("abc");
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QCOMPARE(dialogs_->messages, One("erreur de frappe dans 7"));
        QCOMPARE(HarmonicFrequencyEdits[7]->text(), QStringLiteral("0"));

        // After a clean reading it is what that reading gave.
        HarmonicFrequencyEdits[7]->setText("1540");
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        dialogs_->Clear();
        HarmonicFrequencyEdits[7]->setText("abc");
        ModulationEdits[1]->setText("x");
        ModulationEdits[0]->setText("");
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QCOMPARE(dialogs_->messages, (std::vector<std::string>{"erreur de frappe dans 7", "erreur de frappe dans Fréquence",
                                                               "erreur de frappe dans Max / min"}));
        QCOMPARE(HarmonicFrequencyEdits[7]->text(), QStringLiteral("1540"));
        QCOMPARE(ModulationEdits[1]->text(), QStringLiteral("x")); // a modulation field keeps its text
        QCOMPARE(ModulationEdits[0]->text(), QString());
        QVERIFY(dialogs_->errors.empty());
    }

    void pointTypedWithACommaSeparator()
    {
        HarmonicAmplitudeEdits[1]->setText("0.25");
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QCOMPARE(HarmonicAmplitudeEdits[1]->text(), QStringLiteral("0,25"));
        QCOMPARE(HarmonicAmplitudeEdits[2]->text(), QStringLiteral("0,25"));
        // The max/min typed with a point: the whole write-back of that reading uses it.
        ModulationEdits[1]->setText("3.5");
        HarmonicFrequencyEdits[1]->setText("261,63");
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(HarmonicAmplitudeEdits[1]->text(), QStringLiteral("0.25"));
        QCOMPARE(HarmonicAmplitudeEdits[35]->text(), QStringLiteral("0.25"));
        // "Harm auto" writes its frequencies after the reading, under the comma again.
        QCOMPARE(HarmonicFrequencyEdits[2]->text(), QStringLiteral("523,26"));
        QCOMPARE(DecimalSeparator(), ',');
        QVERIFY(dialogs_->messages.empty());
    }

    void harmAuto()
    {
        HarmonicFrequencyEdits[1]->setText("261,63");
        HarmonicAmplitudeEdits[3]->setText("0,7");
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(HarmonicFrequencyEdits[2]->text(), QStringLiteral("523,26"));
        QCOMPARE(HarmonicFrequencyEdits[3]->text(), QStringLiteral("784,89"));
        QCOMPARE(HarmonicFrequencyEdits[35]->text(), QStringLiteral("9157,05"));
        QCOMPARE(HarmonicAmplitudeEdits[3]->text(), QStringLiteral("0,7"));
        QVERIFY(!HarmonicFrequencyEdits[35]->isEnabled());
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
        QTest::mouseClick(HarmonicSignBoxes[5], Qt::LeftButton);
        HarmonicAmplitudeEdits[1]->setText(first);
        if (!firstEnabled)
            QTest::mouseClick(HarmonicEnableBoxes[1], Qt::LeftButton);
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        for (int k = 2; k <= 35; ++k)
            QCOMPARE(HarmonicAmplitudeEdits[k]->text(), k == 5 ? cleared : ticked);
        QVERIFY(dialogs_->errors.empty());
    }

    void signBoxes()
    {
        QTest::mouseClick(HarmonicSignBoxes[5], Qt::LeftButton);
        QVERIFY(!HarmonicSignBoxes[5]->isChecked());
        QCOMPARE(HarmonicAmplitudeEdits[5]->text(), QStringLiteral("-0,1"));
        QTest::mouseClick(HarmonicSignBoxes[5], Qt::LeftButton);
        QCOMPARE(HarmonicAmplitudeEdits[5]->text(), QStringLiteral("0,1"));

        // A cleared box makes a typed negative amplitude stay negative.
        HarmonicAmplitudeEdits[6]->setText("-2");
        QTest::mouseClick(HarmonicSignBoxes[6], Qt::LeftButton);
        QCOMPARE(HarmonicAmplitudeEdits[6]->text(), QStringLiteral("-2"));

        // No point retry: 0.5 is not a number under the comma.
        HarmonicAmplitudeEdits[5]->setText("abc");
        QTest::mouseClick(HarmonicSignBoxes[5], Qt::LeftButton);
        QCOMPARE(dialogs_->errors, One("'abc' n'est pas une valeur en virgule flottante correcte."));
        QCOMPARE(HarmonicAmplitudeEdits[5]->text(), QStringLiteral("abc"));
        QVERIFY(!HarmonicSignBoxes[5]->isChecked());
    }

    void enableBoxes()
    {
        QTest::mouseClick(HarmonicEnableBoxes[1], Qt::LeftButton);
        QVERIFY(!HarmonicFrequencyEdits[1]->isEnabled());
        QVERIFY(!HarmonicAmplitudeEdits[1]->isEnabled());
        QCOMPARE(HarmonicAmplitudeEdits[1]->Color(), clActiveCaption());
        QCOMPARE(HarmonicAmplitudeEdits[1]->text(), QStringLiteral("0,1"));
        QTest::mouseClick(HarmonicEnableBoxes[4], Qt::LeftButton);
        QVERIFY(HarmonicFrequencyEdits[4]->isEnabled());
        QCOMPARE(HarmonicFrequencyEdits[4]->Color(), clWindow());

        QTest::mouseClick(form_->Button3, Qt::LeftButton);
        QCOMPARE(form_->Generator().HarmonicAmplitudes[1], 0.0);
        QCOMPARE(form_->Generator().HarmonicAmplitudes[4], 0.1);
        // The disabled first row still sets the length of the note: whole periods of 220 Hz.
        const WavContent note = ReadWav(QDir(folder_->path()).filePath("note 1.wav"));
        QCOMPARE(note.samples.size(), std::size_t{220499});
        QCOMPARE(note.samples[1], short(256)); // 2048 * sin(2*pi*880/44100) = 256.1, truncated
    }

    void exportsAreNumberedAndReadBack()
    {
        const QDir dir(folder_->path());
        QTest::mouseClick(form_->Button3, Qt::LeftButton);
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(form_->Label8->text(), QStringLiteral("note 1"));
        const WavContent plain = ReadWav(dir.filePath("note 1.wav"));
        QCOMPARE(plain.rate, 44100);
        QCOMPARE(plain.samples.size(), std::size_t{220499});
        QCOMPARE(plain.samples[1], short(64));
        QCOMPARE(QFileInfo(dir.filePath("note 1.wav")).size(), 441078);

        QTest::mouseClick(form_->Button4, Qt::LeftButton);
        QCOMPARE(form_->Label8->text(), QStringLiteral("note 2"));
        const WavContent modulated = ReadWav(dir.filePath("note 2.wav"));
        QCOMPARE(modulated.samples.size(), std::size_t{220499});
        QCOMPARE(modulated.samples[1], short(42)); // two thirds at the start of the envelope
        QVERIFY(form_->Generator().Modulated);

        // A modulation of 0: the modulated note fails and writes nothing, the plain one works.
        ModulationEdits[0]->setText("0");
        QTest::mouseClick(form_->Button4, Qt::LeftButton);
        QCOMPARE(dialogs_->errors, One("Division par zéro en virgule flottante."));
        QVERIFY(!dir.exists("note 3.wav"));
        QCOMPARE(form_->Label8->text(), QStringLiteral("note 2"));
        QTest::mouseClick(form_->Button3, Qt::LeftButton);
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY(dir.exists("note 3.wav"));
        QCOMPARE(form_->Label8->text(), QStringLiteral("note 3"));

        // Max/min 0.5: only the modulated note fails.
        dialogs_->Clear();
        ModulationEdits[0]->setText("1");
        ModulationEdits[1]->setText("0,5");
        QTest::mouseClick(form_->Button4, Qt::LeftButton);
        QCOMPARE(dialogs_->errors, One("Division par zéro en virgule flottante."));
        QTest::mouseClick(form_->Button3, Qt::LeftButton);
        QVERIFY(dir.exists("note 4.wav"));

        // No whole period of the first harmonic: neither export writes, and the box says why.
        dialogs_->Clear();
        HarmonicFrequencyEdits[1]->setText("0,1");
        ModulationEdits[1]->setText("3,5");
        for (QPushButton* button : {form_->Button3, form_->Button4})
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(dialogs_->errors.size(), std::size_t{2});
        for (const std::string& error : dialogs_->errors)
            QVERIFY2(QString::fromStdString(error).startsWith(QString::fromUtf8(
                         "Le fichier Wave n'a pas été créé : la fréquence de l'harmonique 1 (0,1 Hz) doit valoir au moins 0,2 Hz")),
                     error.c_str());
        QVERIFY(!dir.exists("note 5.wav"));
        QCOMPARE(form_->Label8->text(), QStringLiteral("note 4"));
    }

    void failedWriteStillShowsTheNewName()
    {
        const QDir dir(folder_->path());
        QVERIFY(dir.mkdir("note 1.wav"));
        QTest::mouseClick(form_->Button3, Qt::LeftButton);
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(form_->Label8->text(), QStringLiteral("note 1"));
        QTest::mouseClick(form_->Button3, Qt::LeftButton);
        QCOMPARE(ReadWav(dir.filePath("note 2.wav")).samples.size(), std::size_t{220499});
    }

    void closingOnlyHides()
    {
        HarmonicFrequencyEdits[3]->setText("123");
        QTest::mouseClick(HarmonicEnableBoxes[3], Qt::LeftButton);
        QVERIFY(form_->close());
        QVERIFY(!form_->isVisible());
        QCOMPARE(Form4, form_.get());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QCOMPARE(HarmonicFrequencyEdits[3]->text(), QStringLiteral("123"));
        QVERIFY(HarmonicEnableBoxes[3]->isChecked());
        QVERIFY(HarmonicFrequencyEdits[3]->isEnabled());
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<testing::RecordingDialogs> dialogs_;
    std::unique_ptr<TForm4> form_;
};

QTEST_MAIN(HarmonicWindowTest)
#include "test_harmonic_window.moc"
