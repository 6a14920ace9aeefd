/*
 * Keeps one process-wide UserDialogs pointer, which starts at a static QtUserDialogs. Dialogs
 * returns it, InstallDialogs replaces it, and RunHandler sends any exception to its error box.
 */
#include "app/user_dialogs.hpp"

#include "core/errors.hpp"

#include <QMessageBox>
#include <QString>

#include <exception>

namespace distorsia::app {
namespace {

QtUserDialogs qtDialogs;
// Only the address is stored, so an installed object must outlive every later call to Dialogs.
UserDialogs* installed = &qtDialogs;

void ShowBox(QMessageBox::Icon icon, const std::string& text)
{
    QMessageBox box(icon, QString::fromUtf8(ApplicationTitle), QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

} // namespace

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

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        Dialogs().ShowError(ErrorBoxText(error));
    } catch (...) {
        // Thrown values that are not std::exception carry no text, so a fixed French message is
        // shown.
        Dialogs().ShowError("Erreur inconnue.");
    }
}

} // namespace distorsia::app
