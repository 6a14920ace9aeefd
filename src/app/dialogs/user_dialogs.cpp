#include "dialogs/user_dialogs.hpp"

#include "core/errors.hpp"

#include <QString>
#include <QStringList>

namespace distorsia::app {
namespace {

// A cut keeps this much either side of a line that is too long for a box.
constexpr qsizetype KeptAtEachEnd = 120;          // characters
// A text of more than BoxLines lines keeps its first lines (what it is about) and its last ones
// (how a message ends: what was expected, what to do), around one that stands for the others.
constexpr qsizetype TailLines = 3;
constexpr qsizetype HeadLines = BoxLines - TailLines - 1;
// Details longer than BoxDetailCharacters keep this share of it from their beginning.
constexpr qsizetype DetailHead = BoxDetailCharacters * 3 / 4;

QtUserDialogs qtDialogs;
UserDialogs* installed = &qtDialogs;

void ShowBox(QMessageBox::Icon icon, const std::string& text)
{
    MakeBox(icon, text)->exec();
}

// The error box's text of a failure and the advice that goes with it.
struct DescribedFailure {
    std::string text;
    std::string advice;
};

DescribedFailure Describe(const std::exception_ptr& failure, const FailureAdvice& advise)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return {ErrorBoxText(error), advise ? advise(error) : std::string()};
    } catch (...) {
        return {"Erreur inconnue.", {}};
    }
}

// The first `count` characters of `text`, or one fewer where the cut would split a surrogate pair.
QString Beginning(const QString& text, qsizetype count)
{
    if (count > 0 && count < text.size() && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count);
}

// The last `count` characters of `text`, or one fewer where the cut would split a surrogate pair.
QString Ending(const QString& text, qsizetype count)
{
    if (count > 0 && count < text.size() && text.at(text.size() - count).isLowSurrogate())
        --count;
    return text.right(count);
}

} // namespace

QString ShortenForBox(const QString& text)
{
    QStringList lines;
    // Counted, not split: a text of 300,000 lines is looked at only at its two ends.
    const qsizetype breaks = text.count(QLatin1Char('\n'));
    if (breaks < BoxLines) {
        lines = text.split(QLatin1Char('\n'));
    } else {
        qsizetype from = 0;
        for (qsizetype i = 0; i < HeadLines; ++i) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
            lines << text.mid(from, end - from);
            from = end + 1;
        }
        lines << QString::fromUtf8("[… %1 lignes non montrées ici ; voir les détails …]")
                     .arg(breaks + 1 - HeadLines - TailLines);
        // With BoxLines breaks or more, every break looked for here lies after position 0.
        QStringList tail;
        qsizetype end = text.size();
        for (qsizetype i = 0; i < TailLines; ++i) {
            const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), end - 1) + 1;
            tail.prepend(text.mid(start, end - start));
            end = start - 1;
        }
        lines << tail;
    }
    for (QString& line : lines) {
        if (line.size() > LongestBoxLine)
            line = Beginning(line, KeptAtEachEnd) + QString::fromUtf8("…") + Ending(line, KeptAtEachEnd);
    }
    return lines.join(QLatin1Char('\n'));
}

QString ShortenForDetails(const QString& text)
{
    if (text.size() <= BoxDetailCharacters)
        return text;
    const QString gap = QString::fromUtf8("\n[… %1 caractères non montrés …]\n");
    const qsizetype tail = BoxDetailCharacters - DetailHead - gap.size() - 8; // 8: room for the count's digits
    const QString head = Beginning(text, DetailHead);
    const QString end = Ending(text, tail);
    return head + gap.arg(text.size() - head.size() - end.size()) + end;
}

std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const std::string& text)
{
    const QString whole = QString::fromStdString(text);
    auto box = std::make_unique<QMessageBox>(icon, QString::fromUtf8(ApplicationTitle), QString(), QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    const QString shown = ShortenForBox(whole);
    box->setText(shown);
    if (shown != whole)
        box->setDetailedText(ShortenForDetails(whole));
    return box;
}

void QtUserDialogs::ShowMessage(const std::string& text)
{
    ShowBox(QMessageBox::NoIcon, text);
}

void QtUserDialogs::ShowError(const std::string& text)
{
    ShowBox(QMessageBox::Critical, text);
}

UserDialogs& Dialogs()
{
    return *installed;
}

void InstallDialogs(UserDialogs& dialogs)
{
    installed = &dialogs;
}

void ReportFailure(const std::exception_ptr& failure, const FailureAdvice& advise)
{
    const DescribedFailure described = Describe(failure, advise);
    Dialogs().ShowAdvisedError(described.text, described.advice);
}

QString FailureText(const std::exception_ptr& failure, const FailureAdvice& advise)
{
    const DescribedFailure described = Describe(failure, advise);
    return QString::fromStdString(described.text + (described.advice.empty() ? "" : " " + described.advice));
}

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        ReportFailure(std::current_exception());
    }
}

} // namespace distorsia::app
