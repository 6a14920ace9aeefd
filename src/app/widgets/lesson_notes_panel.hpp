#pragma once
// The side panel "Notes de la leçon" of the main window: the teacher's note of the lesson open,
// to read while teaching, beside the charts. Read-only here (the note is typed in its dialog);
// screen readers read its text. Closable: the menu entry or a lesson with a note shows it again.
#include <QDockWidget>

class QPlainTextEdit;

namespace distorsia::app {

class LessonNotesPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit LessonNotesPanel(QWidget* parent = nullptr);

    void SetNotes(const QString& notes);
    QString Notes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Docked in a window too narrow to give it room (as the program opens, 330 pixels wide), the
    // panel would cover "Paramètres": it floats beside the window instead, and docks again once
    // the window is wide enough (maximised, say).
    void FitTheWindow();

    QPlainTextEdit* text_;
    bool floatsForRoom_ = false; // floated by FitTheWindow, not by the user
};

} // namespace distorsia::app
