#include "platform/report/ReportEngine.h"

#include <stdexcept>

namespace report {

namespace {

Factory& installed() {
    static Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<Application> CreateApplication() {
    if (!installed()) throw std::logic_error("No report engine is installed");
    return installed()();
}

void setFactory(Factory factory) { installed() = std::move(factory); }

}  // namespace report
