#pragma once
// The controls both windows build alike: a button at a fixed place whose caption is fitted to
// it, and a frameless area whose content scrolls up and down when the window is too short.
#include <QRect>

class QPushButton;
class QScrollArea;
class QWidget;

namespace distorsia::app {

QPushButton* MakeButton(const char* objectName, const char* caption, QWidget* parent, QRect geometry);

struct ScrollingArea {
    QScrollArea* area;
    QWidget* content; // laid out by hand by the window
};
// The area and its content, both see-through so that the panel's own background shows.
ScrollingArea MakeScrollingArea(const char* areaName, const char* contentName, QWidget* parent);

} // namespace distorsia::app
