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

private:
    QPlainTextEdit* text_;
};

} // namespace distorsia::app
