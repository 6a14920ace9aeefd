#include "dialogs/user_dialogs.hpp"

#include "core/errors.hpp"

#include <QString>
#include <QStringList>

namespace distorsia::app {
namespace {

// A line of a box wider than this is no longer read; the box would also outgrow the screen.
constexpr qsizetype LongestBoxLine = 300;         // characters
constexpr qsizetype KeptAtEachEnd = 120;          // characters kept either side of the cut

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

} // namespace

QString ShortenForBox(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.size() > LongestBoxLine)
            line = line.left(KeptAtEachEnd) + QString::fromUtf8("…") + line.right(KeptAtEachEnd);
    }
    return lines.join(QLatin1Char('\n'));
}

std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const std::string& text)
{
    const QString whole = QString::fromStdString(text);
    auto box = std::make_unique<QMessageBox>(icon, QString::fromUtf8(ApplicationTitle), QString(), QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    const QString shown = ShortenForBox(whole);
    box->setText(shown);
    if (shown != whole)
        box->setDetailedText(whole);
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
