// "Windows Print" of the print dialog: the formatted despatch note through
// the report engine, for the register's current despatch or for a range.
// The engine reads through the register's connection; no logon values are
// built in.

#include <string>

#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/LookupStatements.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "SpecialDespatchToShop/register/TextPrint.h"
#include "SpecialDespatchToShop/register/frmPrint.h"
#include "platform/forms/BusyPointer.h"
#include "platform/forms/Platform.h"
#include "platform/report/ReportEngine.h"
#include "platform/vb/Runtime.h"

namespace despatch {

namespace {

/// The report file in the module's folder, opened on the register's connection.
std::unique_ptr<report::Report> OpenReport(std::string_view file) {
    std::unique_ptr<report::Application> engine = report::CreateApplication();
    engine->LogOn(forms::Forms::get<FrmMaster>().adocon);
    return engine->OpenReport(forms::platform().ModuleFolder() + "/" + std::string(file));
}

/// The register's user name (report parameter 5), looked up when New or
/// Edit has not done so yet.
std::string UserName() {
    FrmMaster& master = forms::Forms::get<FrmMaster>();
    if (master.strUserName.empty()) {
        SessionContext& session = Session();
        master.strUserName = vb::CStr(LookUp(*session.CommonDb, lookupsql::UserName(session.UserID)));
    }
    return master.strUserName;
}

}  // namespace

void frmPrint::WIndowsPrint() {
    const forms::BusyPointer busy(*this);
    FrmMaster& master = forms::Forms::get<FrmMaster>();
    std::unique_ptr<report::Report> note = OpenReport(kDespatchReport);
    note->SetParameter(1, Session().GodownID);
    note->SetParameter(2, std::string(printtext::kTitle));
    note->SetParameter(3, std::string());
    note->SetParameter(4, vb::Val(master.flexMaster.TextMatrix(master.flexMaster.Row(), FrmMaster::colDespatchId)));
    note->SetParameter(5, UserName());
    note->EnablePreviewControls();
    note->Preview(std::string(printtext::kTitle), report::WindowStyle::Maximised);
}

void frmPrint::WIndowsPrintWithRange(std::int32_t fromId, std::int32_t toId) {
    std::unique_ptr<report::Report> notes = OpenReport(kRangeReport);
    const std::string fromText = cboFrom.Text();
    const std::string toText = CboTo.Text();
    const bool same = fromText == toText;
    const std::string title = same ? std::string(printtext::kTitle) + " For " + fromText
                                   : std::string(printtext::kTitle) + " From " + fromText + "   To   " + toText;
    notes->SetParameter(1, Session().GodownID);
    notes->SetParameter(2, title);
    notes->SetParameter(3, std::string());
    notes->SetParameter(4, fromId);
    notes->SetParameter(5, UserName());
    notes->SetParameter(6, toId);
    notes->EnablePreviewControls();
    notes->Preview(title, same ? report::WindowStyle::Default : report::WindowStyle::Maximised);
}

}  // namespace despatch
