// The report files of the module run on the demo database, the PDF the
// engine writes (read back with pdftotext), and report files that are
// missing or malformed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportFile.h"
#include "platform/report/qt/QtReportEngine.h"
#include "platform/vb/Runtime.h"
#include "schema/SuiteDatabase.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The folder of report files, taken from a build-time definition.
const std::string kReports = DESPATCH_REPORTS;

// Each test gets a new demo database in its own temporary folder, created and opened in SetUp.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        schema::createSuiteDatabase(temp.file("demo.db"), schema::CreateOptions{});
        connection = schema::openSuiteDatabase(temp.file("demo.db"));
    }

    /// The parameters the print dialog gives the one-despatch report.
    static std::vector<vb::Variant> despatchParameters(int despatchId) {
        // In the order the print dialog passes them; the despatch id is parameter 4.
        return {vb::Variant(1), vb::Variant("Special Despatch To Shop"), vb::Variant(""), vb::Variant(despatchId),
                vb::Variant("Ravi Menon")};
    }

    /// The text of a PDF file, as pdftotext reads it (layout kept).
    static std::string pdfText(const std::string& pdf) {
        // "-layout" keeps the columns on their lines, and "-" sends the text to standard output
        // for the pipe. The path is single-quoted for the shell.
        const std::string command = std::string(DESPATCH_PDFTOTEXT) + " -layout '" + pdf + "' -";
        std::string text;
        // If the command cannot start, the text stays empty and every HasSubstr check on it fails.
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            std::array<char, 4096> buffer{};
            // Reads 4096-byte chunks until fread returns 0, appending only the n bytes actually
            // read.
            for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), n);
            ::pclose(pipe);
        }
        return text;
    }

    testsupport::TempFolder temp;
    db::Connection connection;
};

// Runs despatch 5 straight from the parsed file, with no engine, and checks the document's parts
// before any drawing.
TEST_F(ReportTest, TheDespatchReportOfSD1_5) {
    const report::ReportDocument doc = report::RunReport(report::ReadReportFile(kReports + "/rptsplDespatch.rpt"),
                                                         connection, despatchParameters(5));
    EXPECT_EQ(doc.title, "Special Despatch To Shop");
    EXPECT_EQ(doc.footer, "Printed by Ravi Menon");
    EXPECT_THAT(doc.heading, ElementsAre("Velmoran Trading Company", "14 Harbour Road", "Central Godown"));
    EXPECT_THAT(doc.captions, ElementsAre("Item Code", "Description", "Unit", "Packing Type", "Quantity"));
    ASSERT_EQ(doc.notes.size(), 1u);
    const report::ReportDocument::Note& note = doc.notes[0];
    // Guards the indexed field checks below so a short list fails here instead of reading past its
    // end.
    ASSERT_GE(note.fields.size(), 4u);
    EXPECT_EQ(note.fields[0], (std::pair<std::string, std::string>{"Despatch No", "SD1/5"}));
    EXPECT_EQ(note.fields[1], (std::pair<std::string, std::string>{"Despatch Date", "10/12/2026"}));
    EXPECT_EQ(note.fields[2].second, "SI/MS/1014");
    ASSERT_EQ(note.lines.size(), 2u);
    EXPECT_EQ(note.lines[0].cells[1], "Mobile Phone X1");
    EXPECT_EQ(note.lines[0].cells[4], "2.000");
    // Serial-numbered items list one detail line per serial; batch items list batch, expiry and
    // quantity.
    EXPECT_THAT(note.lines[0].details, ElementsAre("Serial No PX1-0001", "Serial No PX1-0002"));
    EXPECT_EQ(note.lines[1].cells[1], "Yoghurt 500 g");
    EXPECT_THAT(note.lines[1].details, ElementsAre("Batch Y101, expiry 20/12/2026: 3.000"));
    EXPECT_THAT(note.totals, ElementsAre(std::pair<std::string, std::string>{"Grand Total", "5.000"}));
}

TEST_F(ReportTest, ThePdfOfOneDespatchShowsItsNumbersItemsBatchesAndSerials) {
    const report::ReportDocument doc = report::RunReport(report::ReadReportFile(kReports + "/rptsplDespatch.rpt"),
                                                         connection, despatchParameters(5));
    const std::string pdf = temp.file("SD1-5.pdf");
    report::qt::WritePdf(doc, pdf, "Printed by Ravi Menon - 11/12/2026 14:05:09");
    const std::string text = pdfText(pdf);
    for (const char* expected : {"Velmoran Trading Company", "Central Godown", "Special Despatch To Shop", "SD1/5",
                                 "10/12/2026", "SI/MS/1014", "Mobile Phone X1", "Yoghurt 500 g", "PX1-0001", "PX1-0002",
                                 "Batch Y101, expiry 20/12/2026: 3.000", "Grand Total : 5.000",
                                 "Printed by Ravi Menon - 11/12/2026 14:05:09", "Page 1 of 1"})
        EXPECT_THAT(text, HasSubstr(expected));
    // The writer must leave no file with a ".partial" suffix beside the finished PDF.
    EXPECT_FALSE(std::filesystem::exists(pdf + ".partial"));
}

// Goes through the factory the module itself calls. With PdfFile output, Preview writes a PDF
// instead of opening a window, and the fixed clock makes the footer time predictable.
TEST_F(ReportTest, TheRangeReportPrintsOneNoteAPageThroughTheEngine) {
    report::qt::EngineOptions options;
    options.output = report::qt::EngineOptions::Output::PdfFile;
    options.pdfFolder = temp.file("reports");
    options.clock = [] { return vb::DateTime(2026, 12, 11, 9, 30, 0); };
    // The factory is reset afterwards so later tests do not inherit this engine.
    report::setFactory([&] { return report::qt::CreateEngine(options); });
    std::unique_ptr<report::Application> engine = report::CreateApplication();
    engine->LogOn(connection);
    std::unique_ptr<report::Report> notes = engine->OpenReport(kReports + "/rptsplDespatchWithRange.rpt");
    const std::string title = "Special Despatch To Shop From SD1/3   To   SD1/5";
    // The range report takes the last despatch as a sixth parameter after the usual five; here it
    // covers despatches 3 to 5.
    const std::vector<vb::Variant> values = {vb::Variant(1), vb::Variant(title), vb::Variant(""), vb::Variant(3),
                                             vb::Variant("Ravi Menon"), vb::Variant(5)};
    for (std::size_t i = 0; i < values.size(); ++i) notes->SetParameter(static_cast<int>(i) + 1, values[i]);
    notes->EnablePreviewControls();
    notes->Preview(title, report::WindowStyle::Maximised);
    report::setFactory(nullptr);

    const std::vector<std::string> written = report::takeWrittenReports();
    ASSERT_EQ(written.size(), 1u);
    // The file name comes from the title with slashes and runs of spaces turned into single
    // hyphens: "From SD1/3   To   SD1/5" becomes "From-SD1-3-To-SD1-5".
    EXPECT_EQ(written[0], temp.file("reports") + "/Special-Despatch-To-Shop-From-SD1-3-To-SD1-5.pdf");
    const std::string text = pdfText(written[0]);
    // The regex allows any run of spaces, because the layout text may not keep the title's exact
    // spacing.
    EXPECT_THAT(text, ::testing::ContainsRegex("Special Despatch To Shop From SD1/3 +To +SD1/5"));
    for (const char* expected : {"SD1/3", "SD1/4", "SD1/5", "UHT Milk 1 L",
                                 "Batch M2611, expiry 15/01/2027: 4.000", "Basmati Rice 5kg", "PX1-0002",
                                 "Grand Total : 4.000", "Grand Total : 2.000", "Grand Total : 5.000",
                                 "Printed by Ravi Menon - 11/12/2026 09:30:00", "Page 1 of 3", "Page 3 of 3"})
        EXPECT_THAT(text, HasSubstr(expected));
    // Despatch 2 lies below the range start and must not appear.
    EXPECT_THAT(text, ::testing::Not(HasSubstr("SD1/2")));
    // takeWrittenReports empties the list it returns, so a second call finds nothing.
    EXPECT_TRUE(report::takeWrittenReports().empty()) << "each file is listed once";
}

TEST_F(ReportTest, EveryNoteSaysWhetherItsDespatchIsCancelled) {
    struct Case {
        const char* file;
        int from;
        // Zero marks the one-despatch report, which gets no sixth parameter.
        int to;  // the range report's last despatch
        std::vector<std::string> cancelled;  // the field, note by note
    };
    const Case cases[] = {
        {"rptsplDespatch.rpt", 4, 0, {"Yes"}},  // SD1/4 was cancelled
        {"rptsplDespatch.rpt", 5, 0, {"No"}},
        {"rptsplDespatchWithRange.rpt", 3, 5, {"No", "Yes", "No"}},
    };
    // Collects the Cancelled field of every note in order and compares the list with the expected
    // one per case.
    for (const Case& c : cases) {
        std::vector<vb::Variant> values = despatchParameters(c.from);
        if (c.to != 0) values.push_back(vb::Variant(c.to));
        const report::ReportDocument doc =
            report::RunReport(report::ReadReportFile(kReports + "/" + c.file), connection, values);
        std::vector<std::string> cancelled;
        for (const report::ReportDocument::Note& note : doc.notes)
            for (const auto& [caption, value] : note.fields)
                if (caption == "Cancelled") cancelled.push_back(value);
        EXPECT_EQ(cancelled, c.cancelled) << c.file << " " << c.from;
    }
}

// A parameter substituted into SQL counts as one literal value, so text carrying quotes matches no
// despatch number instead of changing the where clause.
TEST_F(ReportTest, ParametersAreLiteralsInTheQueries) {
    const std::string file =
        "[note]\nsql = select dhDespatchID, dhDespatchNo from MEiSpecialDespatchToShopheader where dhDespatchNo = {1}\n"
        "[lines]\nsql = select dhRemarks from MEiSpecialDespatchToShopheader where dhDespatchID = {note.dhDespatchID}\n"
        "column = Remarks | {lines.dhRemarks}\n";
    const report::ReportDefinition def = report::ParseReport(file, "test.rpt");
    EXPECT_EQ(report::RunReport(def, connection, {vb::Variant("SD1/5")}).notes.size(), 1u);
    EXPECT_TRUE(report::RunReport(def, connection, {vb::Variant("SD1/5' or '1'='1")}).notes.empty());
}

// Each malformed text must be refused with exactly this message. Line numbers count from 1, and
// faults found only after the whole file is read carry no line.
TEST_F(ReportTest, MissingAndMalformedReportFilesAreRefusedWithTheirFault) {
    struct Case {
        const char* name;
        std::string text;
        std::string fault;
    };
    const std::string lines = "[lines]\nsql = select 1 x\ncolumn = X | {lines.x}\n";
    const std::vector<Case> cases = {
        {"no note", lines, "test.rpt: the [note] section and its sql are missing"},
        {"no lines", "[note]\nsql = select 1 n\n", "test.rpt: the [lines] section and its sql are missing"},
        {"unknown section", "[note]\nsql = select 1\n[pictures]\n" + lines,
         "test.rpt line 3: unknown section [pictures] (report, heading, note, lines, details)"},
        {"unknown key", "[note]\nsql = select 1\ncolour = red\n" + lines, "test.rpt line 3: unknown key colour in [note]"},
        {"no equals sign", "[note]\nsql select 1\n" + lines, "test.rpt line 2: expected key = value"},
        {"a continuation of nothing", "  select 1\n[note]\nsql = select 1\n" + lines,
         "test.rpt line 1: an indented line continues no value"},
        {"a column without its value", "[note]\nsql = select 1\n[lines]\nsql = select 1\ncolumn = Item\n",
         "test.rpt line 5: column needs 2 parts separated by '|'"},
        {"a column aligned in the middle", "[note]\nsql = select 1\n[lines]\nsql = select 1\ncolumn = A | {lines.a} | middle\n",
         "test.rpt line 5: a column is Caption | template, optionally | left or | right"},
        {"details without text", "[note]\nsql = select 1\n" + lines + "[details]\nsql = select 1\n",
         "test.rpt: a [details] section needs sql and text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            report::ParseReport(c.text, "test.rpt");
            ADD_FAILURE() << "accepted";
        } catch (const report::ReportFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.fault);
        }
    }
    // A file that does not exist is refused with the same exception type.
    EXPECT_THROW(report::ReadReportFile(temp.file("missing.rpt")), report::ReportFileError);

    // Faults found when the report runs: a parameter not given, an unknown field.
    const report::ReportDefinition def = report::ParseReport(
        "[note]\nsql = select dhDespatchID from MEiSpecialDespatchToShopheader where dhDespatchID = {4}\n"
        "field = No | {note.dhDespatchNo}\n" + lines, "test.rpt");
    // The note query asks for parameter {4}, but only one value is given.
    EXPECT_THROW(report::RunReport(def, connection, {vb::Variant(1)}), report::ReportFileError);
    // A parameter number too large for any number type is one not given.
    try {
        report::RunReport(report::ParseReport("[report]\ntitle = {99999999999999999999}\n[note]\nsql = select 1 n\n" +
                                                  lines, "test.rpt"),
                          connection, {vb::Variant(1)});
        ADD_FAILURE() << "ran";
    } catch (const report::ReportFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "[report] title: parameter {99999999999999999999} is not given (the report has 1)");
    }
    try {
        // With four values the query runs, but the field asks for a column its select does not
        // return.
        report::RunReport(def, connection, {vb::Variant(1), vb::Variant(""), vb::Variant(""), vb::Variant(5)});
        ADD_FAILURE() << "ran";
    } catch (const report::ReportFileError& e) {
        EXPECT_EQ(std::string(e.what()), "[note] field No: note has no field dhDespatchNo");
    }
}

}  // namespace
