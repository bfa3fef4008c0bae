/*
 * Holds the one installed engine factory and the list of written report paths, each in a
 * function-local static created on first use.
 */
#include "platform/report/ReportEngine.h"

#include <stdexcept>
#include <utility>

namespace report {

namespace {

Factory& installed() {
    static Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<Application> CreateApplication() {
    // An empty factory raises logic_error; each call makes a new Application.
    if (!installed()) throw std::logic_error("No report engine is installed");
    return installed()();
}

void setFactory(Factory factory) { installed() = std::move(factory); }

namespace {
std::vector<std::string>& written() {
    static std::vector<std::string> files;
    return files;
}
}  // namespace

void recordWrittenReport(const std::string& path) { written().push_back(path); }

// The list is returned and left empty.
std::vector<std::string> takeWrittenReports() { return std::exchange(written(), {}); }

}  // namespace report
