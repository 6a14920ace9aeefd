#pragma once
// The program's windows as a window test opens them before each test: the decimal comma, WAV
// files going to a fresh temporary folder (or a folder inside it), boxes recorded instead of
// shown, the program's settings in Qt's test location and empty, never the user's. Tests of one
// window take the same start without the windows and open theirs (OneWindow below).
#include "shell/application.hpp"
#include "settings/program_settings.hpp"
#include "core/number_text.hpp"
#include "support/recording_dialogs.hpp"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace distorsia::testing {

class ProgramWindows {
protected:
    // Everything but the windows, for tests that open one window of their own.
    // `soundSubfolder`, when given, is the sound folder inside the temporary one.
    void PrepareProgram(const QString& soundSubfolder = QString())
    {
        QStandardPaths::setTestModeEnabled(true);
        app::ProgramSettings().clear();
        SetDecimalSeparator(',');
        folder_ = std::make_unique<QTemporaryDir>();
        const QString sounds = soundSubfolder.isEmpty() ? folder_->path() : folder_->filePath(soundSubfolder);
        qputenv("DISTORSIA_SOUND_FOLDER", sounds.toUtf8());
        dialogs_ = std::make_unique<RecordingDialogs>();
    }
    // After the test's own windows are closed.
    void ForgetProgram()
    {
        dialogs_.reset();
        folder_.reset();
        app::ProgramSettings().clear();
    }

    void OpenWindows(const QString& soundSubfolder = QString())
    {
        PrepareProgram(soundSubfolder);
        windows_ = std::make_unique<app::ApplicationWindows>();
    }
    void CloseWindows()
    {
        windows_.reset();
        ForgetProgram();
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<RecordingDialogs> dialogs_;
    std::unique_ptr<app::ApplicationWindows> windows_;
};

// The start above with one window of the program alone, created before each test and closed
// after it. Tests that only drive the window's actions leave it hidden.
template <class Form>
class OneWindow : protected ProgramWindows {
protected:
    enum class Shown { Yes, No };

    void OpenForm(Shown shown = Shown::Yes)
    {
        PrepareProgram();
        CreateForm(shown);
    }
    // A new window on the same start: what the previous one remembered is kept.
    void CreateForm(Shown shown = Shown::Yes)
    {
        form_.reset();
        form_ = std::make_unique<Form>();
        if (shown == Shown::Yes) {
            form_->show();
            QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        }
    }
    void CloseForm()
    {
        form_.reset();
        ForgetProgram();
    }

    std::unique_ptr<Form> form_;
};

} // namespace distorsia::testing
