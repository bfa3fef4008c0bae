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

db::Connection openDatabase(const DefaultOptions& options, std::ostream& err) {
    if (!options.odbc.empty()) {
#ifdef DESPATCH_WITH_ODBC
        return db::odbc::connect(options.odbc);
#else
        throw std::runtime_error("this build has no ODBC backend");
#endif
    }
    if (!std::filesystem::exists(options.db)) {
        schema::createSuiteDatabase(options.db, schema::CreateOptions{});
        err << "Created " << options.db << " with the demo data.\n";
    }
    return schema::openSuiteDatabase(options.db, platformClock);
}

vb::Date parseProcessDate(const std::string& text) {
    vb::Date date;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !vb::TryParseDate(text, date))
        throw std::invalid_argument("--process-date wants a date as yyyy-mm-dd, not \"" + text + "\"");
    return date;
}

std::string moduleFolder(const ModuleObject& module) {
    return std::filesystem::path(module.library()).parent_path().string();
}

int runHeadless(const DefaultOptions& options, const ModuleObject& module, std::ostream& out, std::ostream& err) {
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
        report::qt::EngineOptions options;
        options.output = report::qt::EngineOptions::Output::PdfFile;
        options.pdfFolder = vb::CacheFolder() + "/reports";
        options.clock = [] { return forms::Now(); };
        return report::qt::CreateEngine(std::move(options));
    });
#endif
    forms::ScriptOptions scriptOptions;
    scriptOptions.name = options.script;
    scriptOptions.errors = &err;
    const int status = forms::runScript(script, out, platform, [&] { module->Show(); }, scriptOptions);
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
int runWindow(const ModuleObject& module) {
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
    module->Show();
    forms::Forms::reset();
    return 0;
}
#endif

}  // namespace

int runDefault(const DefaultOptions& options, std::ostream& out, std::ostream& err) {
    try {
        const vb::Date processDate = parseProcessDate(options.processDate);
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
        db::Connection connection = openDatabase(options, err);
        const std::string library = options.moduleLibrary.empty() ? moduleBesideProgram() : options.moduleLibrary;
        ModuleObject module = ModuleObject::create(despatch::kProgIdSpecialDespatch, library);

        despatch::clsspecialDespatch& despatch = module.object();
        despatch.adocon = connection;
        despatch.intCompanyID = options.company;
        despatch.intGodownID = options.godown;
        despatch.intUserID = options.user;
        despatch.intFinancialID = options.financial;
        despatch.dtProcessDate = processDate;

        if (!options.script.empty()) return runHeadless(options, module, out, err);
#ifdef DESPATCH_WITH_QT
        return runWindow(module);
#else
        return 1;
#endif
    } catch (const db::Error& e) {
        err << "despatch: error " << e.number() << ": " << e.description() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "despatch: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace host
