#pragma once
// "Exporter un compte rendu…" and "Imprimer…": what a session set, saw and measured, on A4
// pages in portrait: the title, the date and the lesson; the 19 parameters as typed beside the
// response curve, the curve as an equation, what the rates explain, the time chart and the
// spectrum as vectors, the distortion figures with their definitions and the strongest lines,
// all in the texts the windows show them in. One page, a second where the lines do not fit.
// The windows gather what they show into ReportSources; the texts are worked out by the
// numeric modules, the pages laid out here.
#include "analysis/spectrum_analysis.hpp"
#include "bench/param_set.hpp"
#include "bench/sampling.hpp"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class QPrinter;

namespace distorsia::app {

class ChartView;

struct ReportSources {
    QDateTime made;
    QString lesson; // the lesson file's name; empty while none is open
    QString notes;  // the lesson's own words for the class; empty where it has none
    ParamTable rows; // the 19 texts and the boxes, as the main window shows them (rows without a box ticked)
    Parameters values; // as the last request read them: the curve drawn and the rates
    int pointCount = DefaultPointCount; // of the last request's signal and spectrum
    // The analysis of the last request that ran to its end, with the form of its resample;
    // without one, why not (as the line analysis window says it).
    std::optional<SpectrumAnalysis> analysis;
    SamplingForm form = SamplingForm::Staircase;
    QString noAnalysis;
    const ChartView* timeChart = nullptr;
    const ChartView* spectrumChart = nullptr;
    const ChartView* responseChart = nullptr;
};

// A4 portrait, ~15 mm margins; the devices are set to this resolution (see ChartPaper).
struct ReportDocument {
    QByteArray pdf;
    int pages = 0;
};
ReportDocument ReportPdf(const ReportSources& sources);

// Writes ReportPdf to `path`, whole or not at all (WriteFileAtomically); returns its pages.
int WriteReport(const ReportSources& sources, const QString& path);

// A printer set to A4 portrait with the report's margins, before the print dialog shows it.
void PrepareReportPrinter(QPrinter& printer);
// Prints the same pages on `printer`, as the print dialog left it; returns the pages.
int PrintReport(const ReportSources& sources, QPrinter& printer);

} // namespace distorsia::app
