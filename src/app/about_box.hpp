#pragma once
// TAboutBox, the About box: created hidden at start-up, shown modeless by a button of the main
// window, only hidden when closed.
#include <QWidget>

namespace distorsia::app {

class TAboutBox : public QWidget {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

inline TAboutBox* AboutBox = nullptr;

} // namespace distorsia::app
