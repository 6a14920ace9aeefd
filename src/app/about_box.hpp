#pragma once
// TAboutBox, the About box: created hidden at start-up, shown modeless by "A propos..." of the
// main window, only hidden when closed. Centred on the screen the first time it is shown, then
// shown where it was left.
#include <QDialog>

class QLabel;
class QPushButton;

namespace distorsia::app {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QWidget* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* OKButton; // the default button: Enter activates it

    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
};

inline TAboutBox* AboutBox = nullptr;

} // namespace distorsia::app
