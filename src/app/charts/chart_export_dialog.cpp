#include "charts/chart_export_dialog.hpp"

#include "charts/chart_export.hpp"
#include "charts/chart_view.hpp"
#include "dialogs/save_file_dialog.hpp"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// A side of the picture. Enter on a value out of bounds ("0 px") is kept from the spin box, which
// would put the previous value back, and from the dialog, which would take that value unseen.
class PictureSide : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    // The text as typed: QSpinBox::textChanged stays silent while it is not a value in bounds.
    QLineEdit* Editor() const { return lineEdit(); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !hasAcceptableInput()) {
            event->accept();
            return;
        }
        QSpinBox::keyPressEvent(event);
    }
};

PictureSide* Side(int value, const QString& objectName, const QString& name, QWidget* parent)
{
    auto* box = new PictureSide(parent);
    box->setObjectName(objectName);
    box->setRange(SmallestPictureSide, LargestPictureSide);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" px"));
    box->setAccessibleName(name);
    return box;
}

// The line under the picture's size: its bounds, or which side is out of them and what to do.
QString SizeAdvice(const char* sideAtFault)
{
    const QString bounds = QStringLiteral("%1 à %2 pixels").arg(SmallestPictureSide).arg(LargestPictureSide);
    if (sideAtFault == nullptr)
        return QStringLiteral("Chaque côté va de %1.").arg(bounds);
    return QStringLiteral("%1 doit aller de %2 : corrigez-la pour exporter.").arg(QString::fromUtf8(sideAtFault), bounds);
}

QString FileStem(const ChartView& chart)
{
    return chart.objectName() == QLatin1String("Chart3")   ? QStringLiteral("spectre")
           : chart.objectName() == QLatin1String("Chart1") ? QStringLiteral("courbe de réponse")
                                                           : QStringLiteral("signaux");
}

// The dialog's chart choice, with `moreRows` added below it (the picture's size); the chart
// chosen, or nullptr when the dialog is cancelled. The controls `moreRows` creates end with the
// dialog, within this call: they give their values as it is accepted, and may disable its OK
// button while a value is not one to export.
ChartView* AskChart(QWidget* parent, const QString& title, const std::vector<ChartView*>& charts, ChartView* proposed,
                    const std::function<void(QDialog&, QFormLayout&, QPushButton&)>& moreRows)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout(&dialog);
    QComboBox* chart = ChartChoice(charts, proposed, &dialog);
    form->addRow(QStringLiteral("&Graphique :"), chart);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    if (moreRows)
        moreRows(dialog, *form, *buttons->button(QDialogButtonBox::Ok));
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
                                 [&](QDialog& dialog, QFormLayout& form, QPushButton& ok) {
                                     PictureSide* width = Side(size.width(), QStringLiteral("PictureWidth"),
                                                            QStringLiteral("Largeur en pixels"), &dialog);
                                     PictureSide* height = Side(size.height(), QStringLiteral("PictureHeight"),
                                                             QStringLiteral("Hauteur en pixels"), &dialog);
                                     auto* advice = new QLabel(&dialog);
                                     advice->setObjectName(QStringLiteral("PictureSizeAdvice"));
                                     QObject::connect(&dialog, &QDialog::accepted, [&chosenSize, width, height] {
                                         chosenSize = QSize(width->value(), height->value());
                                     });
                                     // A side typed out of bounds ("0 px") is not taken as the last good
                                     // value: the dialog says so and cannot be accepted until it is corrected.
                                     const auto check = [width, height, advice, &ok] {
                                         ok.setEnabled(width->hasAcceptableInput() && height->hasAcceptableInput());
                                         advice->setText(SizeAdvice(!width->hasAcceptableInput()    ? "La largeur"
                                                                    : !height->hasAcceptableInput() ? "La hauteur"
                                                                                                    : nullptr));
                                     };
                                     QObject::connect(width->Editor(), &QLineEdit::textChanged, &dialog, check);
                                     QObject::connect(height->Editor(), &QLineEdit::textChanged, &dialog, check);
                                     check();
                                     form.addRow(QStringLiteral("&Largeur :"), width);
                                     form.addRow(QStringLiteral("&Hauteur :"), height);
                                     form.addRow(advice);
                                 });
    if (chosen == nullptr)
        return std::nullopt;
    const QString path = AskSaveFileName(parent, QStringLiteral("Exporter le graphique"), QDir(folder).filePath(FileStem(*chosen)),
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
    const QString path = AskSaveFileName(parent, QStringLiteral("Exporter les données"), QDir(folder).filePath(FileStem(*chosen)),
                                         QStringLiteral("Données CSV (*.csv)"));
    if (path.isEmpty())
        return std::nullopt;
    return ExportChoice{chosen, QSize(), path};
}

} // namespace distorsia::app
