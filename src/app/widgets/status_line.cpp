/*
 * Shows status messages on one elided line and keeps a timestamped history that a tool button
 * opens in a dialog. OneLineLabel paints its text itself, flattened to one line and cut with an
 * ellipsis to its width. It reports only one line's height and no text width, so long messages
 * never grow the layout. StatusLine::Show updates the label, records non-empty text, and refreshes
 * the dialog while it is visible. The dialog is built on the first ShowHistory and reused after
 * that.
 */
#include "widgets/status_line.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace distorsia::app {

namespace {

QString OnOneLine(QString text)
{
    // CRLF is folded first, so a Windows line break gives one dash. For example, "a\r\nb\n"
    // becomes "a\nb\n", is trimmed to "a\nb", and ends as "a — b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.trimmed().replace(QLatin1Char('\n'), QString::fromUtf8(" — "));
}

} // namespace

OneLineLabel::OneLineLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Ignored width: the label takes whatever width the layout gives and never pushes the window
    // wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize OneLineLabel::sizeHint() const
{
    // The hint is only the margins wide, so the length of the text never enlarges the layout.
    return minimumSizeHint();
}

QSize OneLineLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), fontMetrics().height() + margins.top() + margins.bottom()};
}

QString OneLineLabel::ShownText() const
{
    // Only painting elides; text() and the tooltip keep the full message.
    return fontMetrics().elidedText(OnOneLine(text()), Qt::ElideRight, contentsRect().width());
}

void OneLineLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

StatusLine::StatusLine(const QString& labelName, QWidget* parent) : QWidget(parent)
{
    setObjectName(labelName + QStringLiteral("Bar"));
    label_ = new OneLineLabel(this);
    label_->setObjectName(labelName);
    historyButton_ = new QToolButton(this);
    historyButton_->setObjectName(QStringLiteral("MessagesButton"));
    historyButton_->setText(QString::fromUtf8("Messages…"));
    historyButton_->setToolTip(QString::fromUtf8("tous les messages de la séance, à relire ou copier"));
    historyButton_->setAutoRaise(true);
    historyButton_->setFocusPolicy(Qt::StrongFocus);
    connect(historyButton_, &QToolButton::clicked, this, &StatusLine::ShowHistory);

    // No taller than the text: the status line keeps the height a plain label gives it.
    historyButton_->setMaximumHeight(label_->minimumSizeHint().height());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_, 1);
    layout->addWidget(historyButton_);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void StatusLine::Show(const QString& text)
{
    label_->setText(text);
    label_->setToolTip(text);
    // Empty text clears the label but adds nothing to the history.
    if (text.isEmpty())
        return;
    history_.append(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss ")) + text);
    // Keeps the latest HistoryLength entries by dropping the oldest from the front.
    if (history_.size() > HistoryLength)
        history_.remove(0, history_.size() - HistoryLength);
    if (historyWindow_ && historyWindow_->isVisible())
        FillHistoryView();
}

QString StatusLine::Text() const
{
    return label_->text();
}

void StatusLine::ShowHistory()
{
    if (!historyWindow_) {
        // Parented to the top-level window, so Qt deletes it with that window.
        historyWindow_ = new QDialog(window());
        historyWindow_->setObjectName(QStringLiteral("MessagesWindow"));
        historyWindow_->setWindowTitle(QStringLiteral("Messages"));
        historyView_ = new QPlainTextEdit(historyWindow_);
        historyView_->setObjectName(QStringLiteral("MessagesHistory"));
        historyView_->setAccessibleName(QStringLiteral("Messages de la séance"));
        historyView_->setReadOnly(true);
        historyView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, historyWindow_);
        connect(buttons, &QDialogButtonBox::rejected, historyWindow_, &QDialog::close);
        auto* layout = new QVBoxLayout(historyWindow_);
        layout->addWidget(historyView_);
        layout->addWidget(buttons);
        historyWindow_->resize(historyWindow_->fontMetrics().averageCharWidth() * 90,
                               historyWindow_->fontMetrics().height() * 16);
    }
    FillHistoryView();
    historyWindow_->show();
    historyWindow_->raise();
    historyWindow_->activateWindow();
}

void StatusLine::FillHistoryView()
{
    historyView_->setPlainText(history_.join(QLatin1Char('\n')));
    // Scrolls to the newest message, which is the last line.
    historyView_->moveCursor(QTextCursor::End);
}

} // namespace distorsia::app
