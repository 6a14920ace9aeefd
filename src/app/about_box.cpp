/*
 * Builds the About box as a top-level window and records it in AboutBox.
 */
#include "app/about_box.hpp"

namespace distorsia::app {

TAboutBox::TAboutBox(QWidget* parent) : QWidget(parent, Qt::Window)
{
    AboutBox = this;
}

} // namespace distorsia::app
