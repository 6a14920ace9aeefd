#pragma once
// A window's status line: one line of text whose height never changes, so that nothing above it
// moves when a message comes. A text too long for the width is shortened with "…" on screen;
// its whole text stays the label's text (read by screen readers), its tooltip, and an entry of
// the "Messages…" history, where every message of the session can be read again and copied.
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QDialog;
class QPlainTextEdit;
class QToolButton;

namespace distorsia::app {

// A label that keeps to one line of its font: line breaks read as " — " and the end of a text
// wider than the label gives way to "…". Its text() is always the whole text.
class OneLineLabel : public QLabel {
public:
    explicit OneLineLabel(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as drawn at the present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class StatusLine : public QWidget {
    Q_OBJECT
public:
    // The label is named `labelName` for the windows' tests and checks.
    explicit StatusLine(const QString& labelName, QWidget* parent = nullptr);

    void Show(const QString& text);
    QString Text() const;
    // Every message shown, the oldest first, each after the time it came ("14:03:27 ").
    const QStringList& History() const { return history_; }
    // Opens (or brings forward) the history window.
    void ShowHistory();

    // A long session keeps this many messages, the latest ones.
    static constexpr int HistoryLength = 200;

private:
    void FillHistoryView();

    OneLineLabel* label_;
    QToolButton* historyButton_;
    QStringList history_;
    QPointer<QDialog> historyWindow_;
    QPlainTextEdit* historyView_ = nullptr;
};

} // namespace distorsia::app
