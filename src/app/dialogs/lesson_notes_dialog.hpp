#pragma once
// "Fichier → Notes de la leçon…": a small dialog where the teacher types the lesson's note in
// plain text, kept in the lesson file and printed on the report.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace distorsia::app {

class LessonNotesDialog : public QDialog {
    Q_OBJECT
public:
    // `longest`: the most characters the note may have (what a lesson file keeps of a text).
    LessonNotesDialog(const QString& notes, qsizetype longest, QWidget* parent = nullptr);

    QString Notes() const;

    // OK: refused, with a word under the text, while the note is longer than it may be.
    void accept() override;

private:
    QPlainTextEdit* text_;
    QLabel* warning_;
    qsizetype longest_;
};

} // namespace distorsia::app
