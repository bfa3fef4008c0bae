// Opens the preview window of a despatch note on a fresh demo database, for
// looking at what the report engine draws: report_demo [DESPATCH_ID]

#include <QApplication>
#include <QDateTime>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/report/qt/QtReportEngine.h"
#include "platform/vb/Runtime.h"
#include "schema/SuiteDatabase.h"

int main(int argc, char** argv) {
    // The application object comes before any engine or window is created.
    QApplication application(argc, argv);
    // The despatch id defaults to 5; std::atoi turns text that is not a number into 0.
    const int despatchId = argc > 1 ? std::atoi(argv[1]) : 5;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "despatch-report-demo.db";
    // Removes any database left by an earlier run so the demo data is created fresh; the file is
    // removed again after the window closes.
    std::filesystem::remove(file);
    schema::createSuiteDatabase(file.string(), schema::CreateOptions{});
    db::Connection connection = schema::openSuiteDatabase(file.string());

    report::qt::EngineOptions options;
    // The footer clock reads the current local time and copies it field by field into a
    // vb::DateTime.
    options.clock = [] {
        const QDateTime now = QDateTime::currentDateTime();
        return vb::DateTime(now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                            now.time().minute(), now.time().second());
    };
    std::unique_ptr<report::Application> engine = report::qt::CreateEngine(options);
    engine->LogOn(connection);
    std::unique_ptr<report::Report> note = engine->OpenReport(std::string(DESPATCH_REPORTS) + "/rptsplDespatch.rpt");
    // Parameters go in order 1 to 5, so the despatch id from the command line is parameter 4.
    const std::vector<vb::Variant> values = {vb::Variant(1), vb::Variant("Special Despatch To Shop"), vb::Variant(""),
                                             vb::Variant(despatchId), vb::Variant("Ravi Menon")};
    for (std::size_t i = 0; i < values.size(); ++i) note->SetParameter(static_cast<int>(i) + 1, values[i]);
    note->EnablePreviewControls();
    note->Preview("Special Despatch To Shop", report::WindowStyle::Maximised);
    // Runs the event loop until the preview window is closed, then passes on its status.
    const int status = QApplication::exec();
    std::filesystem::remove(file);
    return status;
}
