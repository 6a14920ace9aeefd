#include "app/help_window.hpp"

namespace distorsia::app {

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window)
{
    Form2 = this;
}

} // namespace distorsia::app
