#pragma once
// Saving a despatch on the demo database: the register and the entry form
// shown headless, every statement of the test's connection passing through a
// backend that counts them and can make one of them fail, and plain SQLite
// dumps of everything a save writes, read past that backend.

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EntryFormFixture.h"
#include "SpecialDespatchToShop/entryform/DespatchSave.h"
#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "schema/SuiteDatabase.h"

namespace despatch::testing {

/// The embedded backend with a counter in front: statements, procedure calls,
/// begin and commit count as calls, and the call armed with failAt() throws
/// an integrity violation instead of running (once).
class FaultyBackend : public db::Backend {
public:
    explicit FaultyBackend(std::unique_ptr<db::sqlite::SqliteBackend> inner) : inner_(std::move(inner)) {}

    db::ResultSet query(std::string_view sql, std::span<const vb::Variant> params) override {
        step(sql);
        return inner_->query(sql, params);
    }
    long execute(std::string_view sql, std::span<const vb::Variant> params) override {
        step(sql);
        return inner_->execute(sql, params);
    }
    void begin() override {
        ++begins;
        step("BEGIN");
        inner_->begin();
    }
    void commit() override {
        step("COMMIT");
        inner_->commit();
    }
    void rollback() override {
        ++rollbacks;
        inner_->rollback();
    }
    void callProcedure(const std::string& name, std::vector<vb::Variant>& params) override {
        step(name + " " + (params.size() > 3 ? vb::CStr(params[3]) : std::string()));
        inner_->callProcedure(name, params);
    }
    std::string name() const override { return inner_->name(); }

    /// Starts counting afresh; the nth call from now fails (0: none).
    void failAt(int n) {
        calls = 0;
        failAt_ = n;
        failed.clear();
    }
    db::sqlite::SqliteBackend& inner() { return *inner_; }

    /// Runs before every call, with the statement (another workstation's
    /// work slipped in between two of this connection's calls).
    std::function<void(std::string_view)> before;
    int calls = 0;
    int begins = 0;
    int rollbacks = 0;
    /// The statement that was made to fail last.
    std::string failed;

private:
    void step(std::string_view what) {
        if (before) before(what);
        ++calls;
        if (calls != failAt_) return;
        failAt_ = 0;
        failed = std::string(what);
        throw db::Error(db::kErrIntegrityViolation, "SQLite", "Injected failure of call " + std::to_string(calls));
    }

    std::unique_ptr<db::sqlite::SqliteBackend> inner_;
    int failAt_ = 0;
};

class SaveTest : public EntryFormTest {
protected:
    void SetUp() override {
        EntryFormTest::SetUp();
        auto inner = std::make_unique<db::sqlite::SqliteBackend>(temp_.file("demo.db"), [this] { return platform.Now(); });
        schema::registerSuiteProcedures(*inner);
        auto faulty = std::make_unique<FaultyBackend>(std::move(inner));
        backend = faulty.get();
        // Every copy of the connection (register, entry form, components) shares the counter.
        connection.Open(std::move(faulty));
        platform.setModuleFolder(temp_.path().string());
    }

    /// Native SQLite on the test's database, past the counter.
    void setup(const std::string& sql) { backend->inner().executeNative(sql); }
    std::string value(const std::string& sql) {
        const db::ResultSet rows = backend->inner().queryNative(sql);
        if (rows.rows.empty() || rows.rows[0].empty()) return "(no row)";
        return text(rows.rows[0][0]);
    }
    /// Every row of a native query, columns joined with "|".
    std::vector<std::string> table(const std::string& sql) {
        std::vector<std::string> out;
        for (const std::vector<vb::Variant>& row : backend->inner().queryNative(sql).rows) {
            std::string line;
            for (std::size_t c = 0; c < row.size(); ++c) line += (c ? "|" : "") + text(row[c]);
            out.push_back(line);
        }
        return out;
    }
    static std::string text(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? "NULL" : vb::CStr(v); }

    /// Everything a save writes, table by table, in storage order.
    std::vector<std::string> dump() {
        std::vector<std::string> out;
        for (const char* name : {"MEiSpecialDespatchToShopheader", "MEiSpecialDespatchToShopdetail",
                                 "loiLocationIssueDetails", "loiExpiryIssueDetails", "loiSerialIssueDetails",
                                 "loiGodownStock", "loiGodownStockMovement", "losSpecialInvoiceDetail",
                                 "suiUserAuditTrail"}) {
            out.push_back(std::string("== ") + name);
            for (std::string& row : table(std::string("SELECT * FROM ") + name + " ORDER BY rowid"))
                out.push_back(std::move(row));
        }
        return out;
    }

    /// Works in another godown (before the register opens).
    void useGodown(std::int32_t godownId) { Session().GodownID = godownId; }

    /// The register, then the entry form for a new despatch of the shop's
    /// invoice as the pending list opens it.
    frmDespatchToShop& openNewFromRegister(std::int32_t shopId, std::int32_t invoiceId) {
        return openNewFromRegister(shopId, invoiceId, connection);
    }
    /// The same with the entry form on a connection of its own.
    frmDespatchToShop& openNewFromRegister(std::int32_t shopId, std::int32_t invoiceId, db::Connection formConnection) {
        openRegister();
        Session().UserAuditing->LoggedTime = platform.Now();
        Session().EntryMode = "N";
        frmDespatchToShop& entry = forms::Forms::get<frmDespatchToShop>();
        entry.adocon = formConnection;
        entry.strPrevIssueNoteNo.clear();
        suite::CommonGen general;
        general.selectcomboitembyValue(entry.cboShop, shopId);
        general.selectcomboitembyValue(entry.cboIssueNoteNo, invoiceId);
        entry.Show();
        platform.runPosted();
        return entry;
    }

    /// The header texts a clerk types before saving.
    static void fillHeader(frmDespatchToShop& entry, const std::string& remarks = "Weekly restock",
                           const std::string& carrier = "J. Olsen", const std::string& vehicle = "NTH-1234") {
        entry.txtRemarks.setText(remarks);
        entry.txtCareer.setText(carrier);
        entry.txtVehicle.setText(vehicle);
    }

    /// What the clerk sees and the save reads: header texts, tag, lines and store grids.
    static std::vector<std::string> formState(const frmDespatchToShop& entry) {
        std::vector<std::string> state{entry.cboShop.Text(),    entry.cboIssueNoteNo.Text(), entry.txtDespatchNo.Text(),
                                       entry.txtDespatchDate.Text(), entry.txtCareer.Text(), entry.txtVehicle.Text(),
                                       entry.txtRemarks.Text(), entry.Tag(),               entry.strDespatchNo};
        auto add = [&](const std::vector<std::vector<std::string>>& rows) {
            for (const std::vector<std::string>& row : rows) {
                std::string line;
                for (const std::string& cell : row) line += cell + "|";
                state.push_back(line);
            }
        };
        add(rows(entry.lvwDespatch));
        for (const forms::Grid* grid : {&entry.flxLocations, &entry.flxexpiry, &entry.flxserial}) {
            state.push_back("grid " + grid->Name() + " " + std::to_string(grid->Rows()));
            add(gridRows(*grid));
        }
        return state;
    }

    /// The texts of the messages shown since the last call, each with its icon.
    std::vector<std::string> messagesWithIcons() {
        std::vector<std::string> texts;
        for (const forms::HeadlessPlatform::Message& m : platform.takeNewMessages())
            texts.push_back(forms::iconName(m.buttons) + ": " + m.text);
        return texts;
    }

    /// Writes the module's settings file (key, one blank, ":=", value).
    void writeSettings(const std::string& lines) {
        std::ofstream(temp_.file(std::string(savetext::kSettingsFile))) << lines;
    }

    FaultyBackend* backend = nullptr;
};

}  // namespace despatch::testing
