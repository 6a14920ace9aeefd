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

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each control's objectName is the name the layout tables give it.
    QWidget* panel_;           // the bevelled panel that holds the icon and the credit lines
    QLabel* iconLabel_;
    QLabel* productNameLabel_;
    QLabel* versionLabel_;     // "Version 1.06"
    QLabel* creditLabel1_;
    QLabel* creditLabel2_;
    QLabel* creditLabel3_;
    QPushButton* okButton_;    // the default button: Enter activates it

    bool shownBefore_ = false;
};

} // namespace distorsia::app
