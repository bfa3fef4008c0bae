// Cancelling a despatch from the register. A despatch is never deleted: its
// header is marked cancelled with the clerk's reason, the stock procedure
// takes its stock movement back, its issue details are cancelled and its
// special invoice is offered again, all in one transaction on the
// register's connection. The header is changed only while the despatch is
// still neither cancelled nor posted, so that two workstations cannot
// reverse its stock twice, nor cancel a despatch posted meanwhile.

#include "SpecialDespatchToShop/register/Cancellation.h"

#include <string>

#include "SpecialDespatchToShop/common/LookUp.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/data/CancelStatements.h"
#include "SpecialDespatchToShop/data/LookupStatements.h"
#include "SpecialDespatchToShop/data/RegisterStatements.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "SpecialDespatchToShop/register/frmcancelreason.h"
#include "platform/db/Transaction.h"
#include "platform/forms/BusyPointer.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {

void FrmMaster::CmdDelete_Click() {
    SessionContext& session = Session();
    const forms::BusyPointer busy(*this);

    const int row = flexMaster.Row();
    const std::string idText = flexMaster.TextMatrix(row, colDespatchId);
    const std::string despatchNo = flexMaster.TextMatrix(row, colDespatchNo);
    const auto despatchId = vb::CLng(vb::Val(idText));
    // The row read again from the database, painted and selected as the fill
    // would show it, with the button rule applied.
    const auto showRowAsItIs = [&] {
        session.EntryMode = "E";
        RefreshRegisterRow(registersql::EditedRowCondition(despatchId), 0);
        RefreshRowButtons();
        SelectWholeRow(row);
        ApplySelectionColour();
    };

    const vb::Variant posted = LookUp(*session.CommonDb, lookupsql::DespatchPosted(session.GodownID, despatchId));
    if (!posted.isNull() && !posted.isEmpty() && vb::CBool(posted)) {
        forms::MsgBox(std::string(canceltext::kPosted), forms::vbInformation, session.MsgCaption);
        return;
    }

    session.UserAuditing->LoggedTime = forms::Now();
    db::Transaction transaction(adocon);

    if (forms::MsgBox(canceltext::Question(despatchNo), forms::vbYesNo + forms::vbCritical + forms::vbDefaultButton2,
                      session.MsgCaption) == forms::vbNo) {
        transaction.Rollback();
        return;
    }

    forms::Forms::get<frmcancelreason>().Show(forms::vbModal, this);
    forms::DoEvents();

    const vb::Variant reason(strCancelReason);
    if (adocon.Execute(cancelsql::CancelHeader(session.GodownID, despatchId), std::span(&reason, 1)) == 0) {
        transaction.Rollback();
        forms::MsgBox(canceltext::ChangedMeanwhile(despatchNo), forms::vbInformation, session.MsgCaption);
        showRowAsItIs();
        return;
    }

    const sql::ProcedureCall reverse = cancelsql::ReverseStock(session.GodownID, despatchId);
    db::Command command(adocon, reverse.name);
    command.Parameters = reverse.parameters;
    command.Execute();

    adocon.Execute(cancelsql::CancelLocationIssues(session.GodownID, despatchId));
    adocon.Execute(cancelsql::CancelExpiryIssues(session.GodownID, despatchId));
    adocon.Execute(cancelsql::CancelSerialIssues(session.GodownID, despatchId));

    session.UserAuditing->SaveUserAuditingInfo(vb::Variant(idText), vb::Variant(despatchNo), true, "D");

    db::Recordset rs = adocon.OpenRecordset(cancelsql::DespatchInvoice(session.GodownID, despatchId),
                                            db::CursorType::Keyset, db::LockType::ReadOnly);
    if (!rs.Eof()) {
        adocon.Execute(cancelsql::ReleaseInvoice(session.GodownID, vb::CLng(rs["dhIssueNoteID"]),
                                                 vb::CLng(rs["dhShopid"])));
    }
    rs.Close();

    transaction.Commit();

    showRowAsItIs();
}

}  // namespace despatch
