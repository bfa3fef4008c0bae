/*
 * Turns a report definition into printed pages with Qt. QtApplication keeps the engine options and
 * the connection given at LogOn, and opens one QtReport per report file. On Preview, a QtReport
 * runs the definition's queries with its positional parameters into a ReportDocument. documentHtml
 * renders that document as HTML, and PaintDocument lays the HTML out in a QTextDocument and paints
 * it page by page with a footer line. Preview then either writes a PDF through WritePdf or opens a
 * print preview dialog whose paint requests call PaintDocument.
 */
#include "platform/report/qt/QtReportEngine.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/qt/KeepOpen.h"
#include "platform/vb/Runtime.h"

namespace report::qt {

namespace {

// Every text taken from the document or the definition passes through here, so characters such as
// < or & in data are shown as text instead of being read as markup.
QString html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

/// The note as rich text: one block per note, each after the first on a new page.
QString documentHtml(const ReportDocument& doc) {
    QString out = QStringLiteral("<html><body style=\"font-family: 'DejaVu Sans', sans-serif; font-size: 10pt;\">");
    bool first = true;
    for (const ReportDocument::Note& note : doc.notes) {
        // Only the first note starts without a page break, so each further note begins on a new
        // page; the heading lines and title are repeated for every note.
        out += first ? QStringLiteral("<div>") : QStringLiteral("<div style=\"page-break-before: always;\">");
        first = false;
        // The first heading line is bold at 14pt and later lines are plain at 10pt; the heading
        // comes from the document, not the note, so it is the same for every note.
        for (std::size_t i = 0; i < doc.heading.size(); ++i)
            out += QStringLiteral("<p align=\"center\" style=\"margin: 0; font-size: %1pt;%2\">%3</p>")
                       .arg(i == 0 ? 14 : 10)
                       .arg(i == 0 ? QStringLiteral(" font-weight: bold;") : QString())
                       .arg(html(doc.heading[i]));
        out += QStringLiteral("<h2 align=\"center\" style=\"margin-top: 8px; white-space: pre-wrap;\">%1</h2>")
                   .arg(html(doc.title));
        out += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
        for (const auto& [label, value] : note.fields)
            out += QStringLiteral("<tr><td><b>%1</b></td><td>:&nbsp;%2</td></tr>").arg(html(label), html(value));
        out += QStringLiteral("</table><br/>");

        out += QStringLiteral(
            "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" style=\"border-collapse: collapse; "
            "border-color: #808080;\"><thead><tr style=\"background-color: #e0e0e0;\">");
        // rightAligned is read at the same index as captions and as each line's cells, so it must
        // have at least as many entries as either.
        for (std::size_t c = 0; c < doc.captions.size(); ++c)
            out += QStringLiteral("<th align=\"%1\">%2</th>")
                       .arg(doc.rightAligned[c] ? QStringLiteral("right") : QStringLiteral("left"), html(doc.captions[c]));
        out += QStringLiteral("</tr></thead>");
        for (const ReportDocument::Line& line : note.lines) {
            out += QStringLiteral("<tr>");
            for (std::size_t c = 0; c < line.cells.size(); ++c)
                out += QStringLiteral("<td align=\"%1\">%2</td>")
                           .arg(doc.rightAligned[c] ? QStringLiteral("right") : QStringLiteral("left"),
                                html(line.cells[c]));
            out += QStringLiteral("</tr>");
            // Each detail is a row of its own under its line: the first cell is left empty and the
            // rest are spanned, e.g. with 4 captions an empty cell plus colspan 3, so the detail
            // sits indented from the second column on.
            for (const std::string& detail : line.details)
                out += QStringLiteral("<tr><td></td><td colspan=\"%1\" style=\"font-size: 8pt;\"><i>%2</i></td></tr>")
                           .arg(static_cast<int>(doc.captions.size()) - 1)
                           .arg(html(detail));
        }
        out += QStringLiteral("</table>");
        for (const auto& [label, value] : note.totals)
            out += QStringLiteral("<p align=\"right\" style=\"font-weight: bold;\">%1 : %2</p>").arg(html(label), html(value));
        // The table and its header are still written for a note with no lines; the message comes
        // after the totals.
        if (note.lines.empty()) out += QStringLiteral("<p><i>No lines.</i></p>");
        out += QStringLiteral("</div>");
    }
    // With no notes at all, the output holds only the title and a message, without heading lines.
    if (doc.notes.empty())
        out += QStringLiteral("<h2 align=\"center\">%1</h2><p align=\"center\">Nothing to print.</p>").arg(html(doc.title));
    return out + QStringLiteral("</body></html>");
}

/// Scripted sessions have no application object; the report needs one for fonts.
void ensureGuiApplication() {
    // An application object that already exists, such as the desktop's, is kept; only when there
    // is none is an offscreen QGuiApplication made.
    if (QCoreApplication::instance()) return;
    // The arguments and the application are static because Qt keeps using argc and argv for the
    // application's life, and the application must outlive this call; it is created once.
    static int argc = 3;
    static char name[] = "despatch", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QGuiApplication application(argc, argv);
}

std::string printedLine(const ReportDocument& doc, const std::function<vb::Date()>& clock) {
    const vb::Date now = clock ? clock() : vb::Date{};
    std::string line = doc.footer;
    const std::string time = vb::Format(vb::Variant(now), "dd/mm/yyyy") + " " + vb::Format(vb::Variant(now), "HH:MM:SS");
    // An empty footer gives "Printed" followed by the date and time; otherwise the footer text, a
    // dash and the date and time.
    return line.empty() ? "Printed " + time : line + " - " + time;
}

// Each run of characters other than letters, digits, '-' and '_' becomes one dash, leading ones
// are dropped, and trailing dashes are cut; e.g. "Delivery note 12/3" gives
// "Delivery-note-12-3.pdf", and a title with no such character gives "report.pdf".
std::string fileNameFor(const std::string& title) {
    std::string name;
    for (char c : title) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        if (plain) name += c;
        else if (!name.empty() && name.back() != '-') name += '-';
    }
    while (!name.empty() && name.back() == '-') name.pop_back();
    return (name.empty() ? std::string("report") : name) + ".pdf";
}

class QtReport : public Report {
public:
    QtReport(const EngineOptions& options, db::Connection connection, ReportDefinition definition)
        : options_(options), connection_(std::move(connection)), definition_(std::move(definition)) {}

    // Positions start at 1. Setting a higher position grows the list and leaves the positions
    // skipped over as default Variants; e.g. setting 3 first gives three entries, the first two
    // default.
    void SetParameter(int position, const vb::Variant& value) override {
        if (position < 1) throw std::invalid_argument("Report parameters are numbered from 1");
        if (parameters_.size() < static_cast<std::size_t>(position)) parameters_.resize(position);
        parameters_[position - 1] = value;
    }
    void EnablePreviewControls() override { controls_ = true; }

    void Preview(const std::string& title, WindowStyle style) override {
        if (!connection_.isOpen()) throw std::runtime_error("The report engine is not logged on");
        // The queries run again on every call, so each preview shows the data of that moment; the
        // document is shared with the paint handler, which is called again for each repaint or
        // print.
        auto document = std::make_shared<ReportDocument>(RunReport(definition_, connection_, parameters_));
        // The footer is built once here, so the print time stays the same across repaints and
        // printing.
        const std::string footer = printedLine(*document, options_.clock);
        if (options_.output == EngineOptions::Output::PdfFile) {
            ensureGuiApplication();
            // PDF output needs no window: the file is named from the title, replaces any file of
            // that name, and is then passed to recordWrittenReport.
            std::filesystem::create_directories(options_.pdfFolder);
            const std::string path = (std::filesystem::path(options_.pdfFolder) / fileNameFor(title)).string();
            WritePdf(*document, path, footer);
            recordWrittenReport(path);
            return;
        }
        // Parented to the modal window on top (the print dialog), so that it
        // can be used while that runs; it stays open when that closes.
        QWidget* over = QApplication::activeModalWidget();
        auto* preview = new QPrintPreviewDialog(over);
        qtfront::keepOpenPastParent(preview);
        // The dialog deletes itself on close, and the lambda's share of the document goes with it.
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setWindowTitle(QString::fromStdString(title));
        preview->setWindowFlag(Qt::WindowMinMaxButtonsHint, controls_);
        QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                         [document, footer](QPrinter* printer) { PaintDocument(*document, *printer, footer); });
        // The whole screen even where no window manager maximises windows;
        // the default window holds a page at a readable size.
        const QRect screen = preview->screen()->availableGeometry();
        if (style == WindowStyle::Maximised) {
            preview->setGeometry(screen);
            preview->showMaximized();
        } else {
            // A plain window is at most 900 pixels wide and nine tenths of the screen high; e.g.
            // on a 1920x1080 area it is 900x972.
            preview->resize(std::min(screen.width(), 900), screen.height() * 9 / 10);
            preview->show();
        }
    }

private:
    EngineOptions options_;
    db::Connection connection_;
    ReportDefinition definition_;
    std::vector<vb::Variant> parameters_;
    bool controls_ = false;
};

class QtApplication : public Application {
public:
    explicit QtApplication(EngineOptions options) : options_(std::move(options)) {}
    // OpenReport hands this connection to each report, and Preview checks that it is open, so a
    // report opened before LogOn fails at Preview, not here.
    void LogOn(db::Connection connection) override { connection_ = std::move(connection); }
    std::unique_ptr<Report> OpenReport(const std::string& path) override {
        // ReadReportFile throws ReportFileError for a missing or malformed file, and in that case
        // no report object is made.
        return std::make_unique<QtReport>(options_, connection_, ReadReportFile(path));
    }

private:
    EngineOptions options_;
    db::Connection connection_;
};

}  // namespace

std::unique_ptr<Application> CreateEngine(EngineOptions options) {
    return std::make_unique<QtApplication>(std::move(options));
}

int PaintDocument(const ReportDocument& document, QPagedPaintDevice& device, const std::string& footer) {
    QTextDocument text;
    // The layout measures against the device, so fonts and page sizes are in the device's own
    // units.
    text.documentLayout()->setPaintDevice(&device);
    text.setHtml(documentHtml(document));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    text.setDefaultFont(font);

    // Two lines of the device font are kept free at the bottom of each page for the footer, which
    // is drawn in the lower one.
    const QFontMetricsF metrics(QFont(font, &device), &device);
    const double footerHeight = metrics.height() * 2;
    const QRectF page(0, 0, device.width(), device.height());
    // The text is laid out as one flow whose page height excludes the footer band; pageCount
    // follows from that height.
    text.setPageSize(QSizeF(page.width(), page.height() - footerHeight));
    const int pages = text.pageCount();

    QPainter painter(&device);
    painter.setFont(QFont(font, &device));
    for (int p = 0; p < pages; ++p) {
        if (p > 0) device.newPage();
        // Page p shows the slice of the text that starts at p times the text page height.
        // Translating by -top moves that slice to the top of the device page, and the clip
        // rectangle keeps the next slice off; e.g. with a 3000-unit page and a 100-unit band, p=1
        // shows text from 2900 to 5800.
        const double top = p * (page.height() - footerHeight);
        painter.save();
        painter.translate(0, -top);
        text.drawContents(&painter, QRectF(0, top, page.width(), page.height() - footerHeight));
        painter.restore();
        const QRectF foot(0, page.height() - metrics.height(), page.width(), metrics.height());
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(footer));
        painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
    }
    painter.end();
    return pages;
}

void WritePdf(const ReportDocument& document, const std::string& path, const std::string& footer) {
    ensureGuiApplication();
    // The PDF is written beside the target, and the existing file is removed only once this
    // partial file exists and is not empty.
    const QString partial = QString::fromStdString(path + ".partial");
    {
        QPdfWriter writer(partial);
        writer.setTitle(QString::fromStdString(document.title));
        writer.setCreator(QStringLiteral("despatch"));
        // A4 portrait with 15 mm margins at 300 dpi: the page that PaintDocument paints is the
        // area inside the margins, e.g. 180 mm, about 2126 units, wide.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        PaintDocument(document, writer, footer);
    }
    QFile written(partial);
    if (!written.exists() || written.size() == 0) {
        written.remove();
        throw std::runtime_error("The report could not be written to " + path);
    }
    // QFile::rename does not overwrite an existing file, so the target is removed first.
    QFile::remove(QString::fromStdString(path));
    if (!written.rename(QString::fromStdString(path))) {
        written.remove();
        throw std::runtime_error("The report could not be written to " + path);
    }
}

}  // namespace report::qt
