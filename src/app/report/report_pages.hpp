#pragma once
// Inside the report module: the pages laid out and painted on a device already set to A4 with
// the report's margins (report.cpp), for a PDF writer and a printer alike.
#include "report/report.hpp"

class QPagedPaintDevice;

namespace distorsia::app {

// Paints the report on `device`, whose paint rectangle is the area inside the margins; returns
// the pages painted.
int PaintReport(const ReportSources& sources, QPagedPaintDevice& device);

} // namespace distorsia::app
