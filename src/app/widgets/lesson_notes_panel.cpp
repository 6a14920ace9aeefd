#include "widgets/lesson_notes_panel.hpp"

#include <QPlainTextEdit>
#include <QEvent>
#include <QScreen>

#include <algorithm>

namespace distorsia::app {
namespace {

// Docked, the panel would leave a window narrower than this too little room for the charts and
// "Paramètres" (the window opens 330 pixels wide at the screen's right edge): it floats beside
// the window instead.
constexpr int NarrowestWindowForDocking = 860;
constexpr int FloatingWidth = 260;

} // namespace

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
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            FitTheWindow();
    });
    if (parent != nullptr)
        parent->installEventFilter(this);
}

bool LessonNotesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        FitTheWindow();
    return QDockWidget::eventFilter(watched, event);
}

void LessonNotesPanel::FitTheWindow()
{
    QWidget* window = parentWidget();
    if (window == nullptr)
        return;
    const bool narrow = window->width() < NarrowestWindowForDocking;
    // Back in its place once the window is wide enough, if it floats only for want of room.
    if (!narrow) {
        if (isFloating() && floatsForRoom_) {
            floatsForRoom_ = false;
            setFloating(false);
        }
        return;
    }
    if (isFloating())
        return;
    floatsForRoom_ = true;
    setFloating(true);
    // Left of the window, as tall as half of it, within its screen.
    const QRect frame = window->frameGeometry();
    const QRect screen = window->screen() != nullptr ? window->screen()->availableGeometry() : frame;
    const int left = std::max(screen.left(), frame.left() - FloatingWidth - 8);
    setGeometry(left, frame.top() + 60, FloatingWidth, std::max(200, frame.height() / 2));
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
