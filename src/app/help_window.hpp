#pragma once
// TForm2, the quick-help window: created hidden at start-up, shown modeless by a button of the main
// window, only hidden when closed.
#include <QWidget>

namespace distorsia::app {

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};

inline TForm2* Form2 = nullptr;

} // namespace distorsia::app
