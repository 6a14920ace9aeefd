#pragma once
// Controls and menu entries found as a user or a screen reader finds them, by the name each
// window gives them (objectName), never through a window's members; a name that is missing
// fails the test at once instead of crashing it later.
#include "widgets/row_controls.hpp"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace distorsia::testing {

template <typename Control = QWidget>
Control* Named(const QObject& window, const QString& name)
{
    Control* control = window.findChild<Control*>(name);
    if (control == nullptr)
        qFatal("no control named %s in %s", qPrintable(name), qPrintable(window.objectName()));
    return control;
}

// The main window's menu entry or menu with that objectName ("LegendEntry", "ViewMenu").
inline QAction* Entry(const QObject& main, const QString& name)
{
    return Named<QAction>(main, name);
}
inline QMenu* Menu(const QObject& main, const QString& name)
{
    return Named<QMenu>(main, name);
}

// Row k of the main window's parameters; rows 16 to 19 have no box.
struct ParamRowControls {
    app::TEditSpecial* field;
    QLabel* caption;
    app::TCBoxSpecial* box;
};
inline ParamRowControls ParamRow(const QObject& main, int k)
{
    return {Named<app::TEditSpecial>(main, QStringLiteral("ParamEdit%1").arg(k)),
            Named<QLabel>(main, QStringLiteral("ParamCaption%1").arg(k)),
            main.findChild<app::TCBoxSpecial*>(QStringLiteral("ParamBox%1").arg(k))};
}

// Row k = 1..35 of the harmonic window.
struct HarmonicRowControls {
    QLabel* number;
    app::TEditSpecial* frequency;
    app::TEditSpecial* amplitude;
    app::TCBoxSpecial* enable;
    app::TCBoxSpecial* sign;
};
inline HarmonicRowControls HarmonicRow(const QObject& harmonics, int k)
{
    return {Named<QLabel>(harmonics, QStringLiteral("HarmonicRowLabel%1").arg(k)),
            Named<app::TEditSpecial>(harmonics, QStringLiteral("HarmonicFrequencyEdit%1").arg(k)),
            Named<app::TEditSpecial>(harmonics, QStringLiteral("HarmonicAmplitudeEdit%1").arg(k)),
            Named<app::TCBoxSpecial>(harmonics, QStringLiteral("HarmonicEnableBox%1").arg(k)),
            Named<app::TCBoxSpecial>(harmonics, QStringLiteral("HarmonicSignBox%1").arg(k))};
}
inline app::TEditSpecial* ModulationField(const QObject& harmonics, int field)
{
    return Named<app::TEditSpecial>(harmonics, QStringLiteral("ModulationEdit%1").arg(field));
}

} // namespace distorsia::testing
