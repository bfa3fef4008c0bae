#include <unistd.h>

#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "SpecialDespatchToShop/entry/ComponentServer.h"
#include "host/Commands.h"
#include "host/ModuleLoader.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/forms/Form.h"
#include "platform/forms/Platform.h"
#include "platform/forms/headless/HeadlessPlatform.h"
#include "platform/forms/headless/ScriptRunner.h"
#include "platform/vb/Runtime.h"
#include "schema/SuiteDatabase.h"

#ifdef DESPATCH_WITH_ODBC
#include "platform/db/odbc/OdbcBackend.h"
#endif
#ifdef DESPATCH_WITH_QT
#include <QApplication>

#include "platform/qt/Display.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtPlatform.h"
#include "platform/report/qt/QtReportEngine.h"
#include "platform/vb/OutputPort.h"
#endif

namespace host {
namespace {

vb::Date localNow() {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    return vb::DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

/// getdate() follows the platform's clock, so a script's `clock` command
/// fixes the database's notion of now as well as the module's.
vb::Date platformClock() {
    forms::Platform* platform = forms::currentPlatform();
    return platform ? platform->Now() : localNow();
}

constexpr const char* kNoticeTitle = "Godown Special Despatch To Shop";

std::string readOnlyNotice(const std::string& path) {
    return path + " is read-only: despatches can be looked at, but saving is not possible.";
}

/// An open database and whether it can take a save.
struct OpenedDatabase {
    db::Connection connection;
    bool readOnly = false;
};

OpenedDatabase openDatabase(const DefaultOptions& options, std::ostream& err) {
    if (options.odbc) {
#ifdef DESPATCH_WITH_ODBC
        return {db::odbc::connect(*options.odbc)};
#else
        throw std::runtime_error("this build has no ODBC backend");
#endif
    }
    if (options.db.empty()) throw std::runtime_error("--db needs the name of a suite database file");
    namespace fs = std::filesystem;
    std::error_code ignored;
    // symlink_status: a link to a file that is gone is something, not nothing to create.
    if (!fs::exists(fs::symlink_status(options.db, ignored))) {
        // Only the default file is made on the spot; a file named on the command
        // line that is not there is a mistyped name, not a wish for demo data.
        if (options.db != kDefaultDatabase)
            throw std::runtime_error(options.db + " does not exist (create it with: despatch init --db " + options.db +
                                     ")");
        schema::createSuiteDatabase(options.db, schema::CreateOptions{});
        err << "Created " << options.db << " with the demo data.\n";
    }
    OpenedDatabase opened{schema::openSuiteDatabase(options.db, platformClock)};
    opened.readOnly = static_cast<db::sqlite::SqliteBackend&>(opened.connection.backend()).readOnly();
    if (opened.readOnly) err << "despatch: " << readOnlyNotice(options.db) << "\n";
    return opened;
}

/// A script must be a file that can be read: a folder or a device would be
/// read as nothing or as an endless line.
void checkScript(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::file_status status = fs::status(path, ignored);
    if (!fs::exists(status)) throw std::runtime_error("cannot read the script " + path + ": it does not exist");
    if (!fs::is_regular_file(status)) throw std::runtime_error("the script " + path + " is not a regular file");
    if (::access(path.c_str(), R_OK) != 0) throw std::runtime_error("cannot read the script " + path);
}

vb::Date parseProcessDate(const std::string& text) {
    vb::Date date;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !vb::TryParseDate(text, date))
        throw std::invalid_argument("--process-date wants a date as yyyy-mm-dd, not \"" + text + "\"");
    return date;
}

std::string moduleFolder(const ModuleObject& module) { return moduleFolderOf(module.library()); }

/// Shows the module; a session on a read-only file first tells the user that
/// nothing can be saved.
void showModule(const ModuleObject& module, const std::string& readOnlyFile) {
    if (!readOnlyFile.empty()) forms::MsgBox(readOnlyNotice(readOnlyFile), forms::vbExclamation, kNoticeTitle);
    module->Show();
}

int runHeadless(const DefaultOptions& options, const ModuleObject& module, const std::string& readOnlyFile,
                std::ostream& out, std::ostream& err) {
    std::ifstream script(options.script);
    if (!script) {
        err << "despatch: cannot read the script " << options.script << "\n";
        return 1;
    }
    forms::HeadlessPlatform platform;
    platform.setNow(localNow());
    platform.setModuleFolder(moduleFolder(module));
#ifdef DESPATCH_WITH_QT
    // Without a screen a report preview is written as a PDF file instead.
    report::setFactory([] {
        report::qt::EngineOptions engine;
        engine.output = report::qt::EngineOptions::Output::PdfFile;
        engine.pdfFolder = vb::CacheFolder() + "/reports";
        engine.clock = [] { return forms::Now(); };
        return report::qt::CreateEngine(std::move(engine));
    });
#endif
    forms::ScriptOptions scriptOptions;
    scriptOptions.name = options.script;
    scriptOptions.errors = &err;
    const int status = forms::runScript(script, out, platform, [&] { showModule(module, readOnlyFile); }, scriptOptions);
    {
        // The windows belong to the module's library: destroy them while it
        // and the platform are still there.
        forms::PlatformScope scope(platform);
        forms::Forms::reset();
    }
    if (status == forms::kScriptError) return 2;
    return status == forms::kScriptOk ? 0 : 1;
}

#ifdef DESPATCH_WITH_QT
int runWindow(const ModuleObject& module, const std::string& readOnlyFile) {
    static int argc = 1;
    static char name[] = "despatch";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    qtfront::QtPlatform platform;
    platform.setModuleFolder(moduleFolder(module));
    report::setFactory([] {
        report::qt::EngineOptions options;
        options.clock = [] { return forms::Now(); };
        return report::qt::CreateEngine(std::move(options));
    });
    forms::PlatformScope scope(platform);
    // Show returns when the user closes the register.
    showModule(module, readOnlyFile);
    forms::Forms::reset();
    return 0;
}
#endif

/// A session that could not start: said on standard error and, when the
/// window was asked for, in a box as well (nobody reads the terminal of a
/// program started from the desktop menu).
int startupFailed(const DefaultOptions& options, const std::string& what, std::ostream& err) {
    err << "despatch: " << what << "\n";
#ifdef DESPATCH_WITH_QT
    if (options.script.empty() && qtfront::displayAvailable())
        qtfront::showStartupError("The despatch register could not be opened:\n" + what, kNoticeTitle);
#else
    (void)options;
#endif
    return 1;
}

}  // namespace

int runDefault(const DefaultOptions& options, std::ostream& out, std::ostream& err) {
    try {
        const vb::Date processDate = parseProcessDate(options.processDate);
        if (!options.script.empty()) checkScript(options.script);
        if (options.script.empty()) {
#ifdef DESPATCH_WITH_QT
            // Asked before anything else: QApplication would abort the process.
            if (!qtfront::displayAvailable()) {
                err << "despatch: " << qtfront::noDisplayMessage() << "\n";
                return 1;
            }
#else
            err << "despatch: this build has no window front end; run with --script FILE for the headless mode\n";
            return 1;
#endif
        }
        OpenedDatabase database = openDatabase(options, err);
        const std::string readOnlyFile = database.readOnly ? options.db : std::string();
        const std::string library = options.moduleLibrary.empty() ? moduleBesideProgram() : options.moduleLibrary;
        ModuleObject module = ModuleObject::create(despatch::kProgIdSpecialDespatch, library, &err);

        despatch::clsspecialDespatch& despatch = module.object();
        despatch.adocon = database.connection;
        despatch.intCompanyID = options.company;
        despatch.intGodownID = options.godown;
        despatch.intUserID = options.user;
        despatch.intFinancialID = options.financial;
        despatch.dtProcessDate = processDate;

        if (!options.script.empty()) return runHeadless(options, module, readOnlyFile, out, err);
#ifdef DESPATCH_WITH_QT
        return runWindow(module, readOnlyFile);
#else
        return 1;
#endif
    } catch (const db::Error& e) {
        return startupFailed(options, "error " + std::to_string(e.number()) + ": " + e.description(), err);
    } catch (const std::exception& e) {
        return startupFailed(options, e.what(), err);
    }
}

}  // namespace host
