#pragma once
// The report engine as the module drives it: log on to the data, open a
// report file, set its parameter fields by position, switch on the preview
// window's controls and show the preview. The engine itself (Qt rendering,
// a preview window or a PDF file) is the host's: it installs a factory, and
// this header carries no Qt, so the module can include it.
//
// No logon values are built in: the engine reads through the connection
// the module hands it at LogOn.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/vb/Variant.h"

namespace report {

/// How the preview window opens.
enum class WindowStyle { Default, Maximised };

class Report {
public:
    virtual ~Report() = default;
    /// Sets parameter field position (from 1) of the report.
    virtual void SetParameter(int position, const vb::Variant& value) = 0;
    /// Switches on the preview window's print, export, zoom, page and close controls.
    virtual void EnablePreviewControls() = 0;
    /// Runs the report's queries and shows (or, headless, writes) the result.
    /// Throws std::runtime_error naming what failed (a query, the output).
    virtual void Preview(const std::string& title, WindowStyle style) = 0;
};

class Application {
public:
    virtual ~Application() = default;
    /// Where the reports read their data: the module's connection.
    virtual void LogOn(db::Connection connection) = 0;
    /// Opens a report file. Throws std::runtime_error for a missing or
    /// malformed file, naming the file and the fault (with its line).
    virtual std::unique_ptr<Report> OpenReport(const std::string& path) = 0;
};

/// The engine the host installed; std::logic_error when there is none.
std::unique_ptr<Application> CreateApplication();
using Factory = std::function<std::unique_ptr<Application>()>;
/// Installs the engine factory (an empty one removes it).
void setFactory(Factory factory);

/// Report files an engine wrote instead of showing them (no screen): it
/// records each; a scripted session lists them (`reports`).
void recordWrittenReport(const std::string& path);
/// The files recorded since the last call, oldest first.
std::vector<std::string> takeWrittenReports();

}  // namespace report
