/*
 * Builds the two kinds of control both windows share: a named button set at a fixed geometry with
 * its caption fitted, and a scroll area holding a content widget that the window lays out itself.
 */
#include "widgets/window_controls.hpp"

#include "widgets/caption_fit.hpp"

#include <QFrame>
#include <QPushButton>
#include <QScrollArea>

namespace distorsia::app {

QPushButton* MakeButton(const char* objectName, const char* caption, QWidget* parent, QRect geometry)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(objectName));
    button->setGeometry(geometry);
    // Fitting comes after setGeometry, so the caption is fitted to the button's final size.
    FitCaption(*button);
    return button;
}

ScrollingArea MakeScrollingArea(const char* areaName, const char* contentName, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QLatin1String(areaName));
    area->setFrameShape(QFrame::NoFrame);
    // Only vertical scrolling is offered; content wider than the area is never scrolled sideways.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setObjectName(QLatin1String(contentName));
    content->setAutoFillBackground(false);
    area->setWidget(content);
    return {area, content};
}

} // namespace distorsia::app
