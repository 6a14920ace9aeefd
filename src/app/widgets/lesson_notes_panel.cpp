#include "widgets/lesson_notes_panel.hpp"

#include <QPlainTextEdit>

namespace distorsia::app {

LessonNotesPanel::LessonNotesPanel(QWidget* parent)
    : QDockWidget(QString::fromUtf8("Notes de la leçon"), parent), text_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("LessonNotesPanel"));
    setAccessibleName(windowTitle());
    // Docked beside the charts or floating; never across the top or the bottom, where it would
    // take the height the time chart and the spectrum need.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    text_->setObjectName(QStringLiteral("LessonNotesText"));
    text_->setAccessibleName(windowTitle());
    // Read-only but still selectable and reachable by Tab, so that a screen reader reads it line
    // by line and a sentence can be copied.
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFocusPolicy(Qt::StrongFocus);
    text_->setTabChangesFocus(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWidget(text_);
}

void LessonNotesPanel::SetNotes(const QString& notes)
{
    text_->setPlainText(notes);
}

QString LessonNotesPanel::Notes() const
{
    return text_->toPlainText();
}

} // namespace distorsia::app
