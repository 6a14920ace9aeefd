#include "charts/chart_export_dialog.hpp"

#include "charts/chart_export.hpp"
#include "charts/chart_view.hpp"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>
#include <functional>

namespace distorsia::app {
namespace {

// One line per chart: its title on one line (the 40 x zoom's title names no chart, the
// accessible name keeps the chart's own).
QComboBox* ChartChoice(const std::vector<ChartView*>& charts, ChartView* proposed, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setAccessibleName(QStringLiteral("Graphique"));
    for (ChartView* chart : charts)
        combo->addItem(chart->accessibleName().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    const auto found = std::find(charts.begin(), charts.end(), proposed);
    combo->setCurrentIndex(found == charts.end() ? 0 : static_cast<int>(found - charts.begin()));
    return combo;
}

QSpinBox* Side(int value, const QString& name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(SmallestPictureSide, LargestPictureSide);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" px"));
    box->setAccessibleName(name);
    return box;
}

// A file name typed without its extension takes the one of the chosen filter.
QString WithExtension(QString path, const QString& filter)
{
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0 || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + filter.mid(star + 1, filter.indexOf(QLatin1Char(')'), star) - star - 1);
}

QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& stem,
                     const QString& filters)
{
    QString chosenFilter;
    const QString path = QFileDialog::getSaveFileName(parent, caption, QDir(folder).filePath(stem), filters, &chosenFilter);
    return path.isEmpty() ? path : WithExtension(path, chosenFilter);
}

QString FileStem(const ChartView& chart)
{
    return chart.objectName() == QLatin1String("Chart3")   ? QStringLiteral("spectre")
           : chart.objectName() == QLatin1String("Chart1") ? QStringLiteral("courbe de réponse")
                                                           : QStringLiteral("signaux");
}

// The dialog's chart choice, with `moreRows` added below it (the picture's size); the chart
// chosen, or nullptr when the dialog is cancelled. The controls `moreRows` creates end with the
// dialog, within this call: they report their values as they change.
ChartView* AskChart(QWidget* parent, const QString& title, const std::vector<ChartView*>& charts, ChartView* proposed,
                    const std::function<void(QDialog&, QFormLayout&)>& moreRows)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout(&dialog);
    QComboBox* chart = ChartChoice(charts, proposed, &dialog);
    form->addRow(QStringLiteral("&Graphique :"), chart);
    if (moreRows)
        moreRows(dialog, *form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return charts.at(static_cast<std::size_t>(chart->currentIndex()));
}

} // namespace

std::optional<ExportChoice> AskPictureExport(QWidget* parent, const std::vector<ChartView*>& charts,
                                             ChartView* proposed, QSize size, const QString& folder)
{
    QSize chosenSize = size;
    ChartView* chosen = AskChart(parent, QStringLiteral("Exporter le graphique"), charts, proposed,
                                 [&](QDialog& dialog, QFormLayout& form) {
                                     QSpinBox* width = Side(size.width(), QStringLiteral("Largeur en pixels"), &dialog);
                                     QSpinBox* height = Side(size.height(), QStringLiteral("Hauteur en pixels"), &dialog);
                                     QObject::connect(width, &QSpinBox::valueChanged, [&](int w) { chosenSize.setWidth(w); });
                                     QObject::connect(height, &QSpinBox::valueChanged, [&](int h) { chosenSize.setHeight(h); });
                                     form.addRow(QStringLiteral("&Largeur :"), width);
                                     form.addRow(QStringLiteral("&Hauteur :"), height);
                                 });
    if (chosen == nullptr)
        return std::nullopt;
    const QString path = SaveFileName(parent, QStringLiteral("Exporter le graphique"), folder, FileStem(*chosen),
                                      QStringLiteral("Image PNG (*.png);;Image SVG (*.svg);;Document PDF (*.pdf)"));
    if (path.isEmpty())
        return std::nullopt;
    return ExportChoice{chosen, chosenSize, path};
}

std::optional<ExportChoice> AskDataExport(QWidget* parent, const std::vector<ChartView*>& charts,
                                          ChartView* proposed, const QString& folder)
{
    ChartView* chosen = AskChart(parent, QStringLiteral("Exporter les données"), charts, proposed, {});
    if (chosen == nullptr)
        return std::nullopt;
    const QString path = SaveFileName(parent, QStringLiteral("Exporter les données"), folder, FileStem(*chosen),
                                      QStringLiteral("Données CSV (*.csv)"));
    if (path.isEmpty())
        return std::nullopt;
    return ExportChoice{chosen, QSize(), path};
}

} // namespace distorsia::app
