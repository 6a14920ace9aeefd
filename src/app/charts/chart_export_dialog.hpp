#pragma once
// The modal questions before an export: which chart, at what size for a picture, and under
// what file name. Both return nullopt when the user cancels.
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace distorsia::app {

class ChartView;

struct ExportChoice {
    ChartView* chart;
    QSize size;   // pixels; pictures only
    QString path; // with its extension (.png, .svg, .pdf or .csv)
};

// The chart (`proposed` selected first), the size (`size` first), then the file in `folder`.
std::optional<ExportChoice> AskPictureExport(QWidget* parent, const std::vector<ChartView*>& charts,
                                             ChartView* proposed, QSize size, const QString& folder);
// The chart, then the CSV file in `folder`.
std::optional<ExportChoice> AskDataExport(QWidget* parent, const std::vector<ChartView*>& charts,
                                          ChartView* proposed, const QString& folder);

} // namespace distorsia::app
