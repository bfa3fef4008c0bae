#pragma once
// The report engine of the desktop and of scripted sessions, with Qt: a
// report file is read, its queries run on the connection handed over at
// LogOn, and the note is laid out with QTextDocument and painted page by
// page (the user and print time, "Page x of y" at the foot of each page).
// On the desktop the preview is a print preview window (print, page setup,
// zoom, page navigation; "Print to File" saves a PDF); without a screen the
// engine writes the PDF into a folder and records the file
// (report::takeWrittenReports).

#include <functional>
#include <memory>
#include <string>

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportFile.h"

class QPagedPaintDevice;

namespace report::qt {

struct EngineOptions {
    enum class Output { PreviewWindow, PdfFile };
    Output output = Output::PreviewWindow;
    /// PdfFile: the folder the PDF files go to (created when missing).
    std::string pdfFolder;
    /// The print time shown at the foot of the pages.
    std::function<vb::Date()> clock;
};

std::unique_ptr<Application> CreateEngine(EngineOptions options);

/// Paints the document onto a paged device (a PDF writer or a printer), the
/// footer line at the left and "Page x of y" at the right of each page.
/// Returns the number of pages.
int PaintDocument(const ReportDocument& document, QPagedPaintDevice& device, const std::string& footer);

/// Writes the document as a PDF file (written beside its name, then renamed
/// into place). Throws std::runtime_error when the file cannot be written.
void WritePdf(const ReportDocument& document, const std::string& path, const std::string& footer);

}  // namespace report::qt
