// bench_save: saving a large despatch, cancelling one, opening the quantity
// dialog inside a long invoice, and stepping through every line of one.
//
// Invoices of 500 and 2,000 plain lines are added to a generated database
// (godown 1, which keeps stock by location, and godown 2, which does not).
//
// Every timed run of either side starts from the same database: what an
// earlier run wrote is taken away again (untimed, checked), and the
// write-ahead log is emptied into the file right before the timed work. One
// untimed run of each side comes first; the published figures are the
// medians of the runs.
//
// save_new_N / save_edit_N (godown 1)
//   Layer: the entry form's Save (cmdOk) on a new despatch of the invoice,
//   every line stepped through the quantity dialog first (untimed), or on the
//   same despatch opened again from the register's Edit.
//   Raw: the writes that save made (every statement that is not a read) and
//   the whole of the stock procedure's work, as the SQLite statements the
//   layer ran with their values, prepared once, in one transaction. The
//   module's own reads and checks are the layer's cost.
//
// cancel_500 (godown 1)
//   Layer: the register's Delete on the saved despatch of the 500-line
//   invoice (Yes to the question, a reason given), the whole handler.
//   Raw: the writes and the stock procedure's work of that cancellation, in
//   its one transaction, as for a save.
//
// quantity_open_250_of_500 (godown 1)
//   Layer: opening the quantity dialog on line 250 of the 500-line invoice.
//   Raw: the statements that opening ran, prepared once.
//
// walk_N (godown 2 and 1, printed after the table)
//   Opening the quantity dialog on line 1 and pressing OK on every line, as a
//   clerk stepping through the invoice: the total, and the mean step of the
//   first and the last tenth of the lines.
//
// Options (besides Google Benchmark's): --despatches=N generated despatches
// (default 10000; at least 10,000 gives the 2,000 items the long invoice
// needs); --walk-rounds=N walks of each invoice (default 3, 0 for none);
// --walk=G:N only the walk of the N-line invoice in godown G (for a profiler);
// --runs=N timed runs of each side of a save or cancellation (default 5; 1
// under a profiler).

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/components/SuiteComponents.h"
#include "SpecialDespatchToShop/entryform/frmDespatchToShop.h"
#include "SpecialDespatchToShop/quantity/LineEditing.h"
#include "SpecialDespatchToShop/quantity/frmQuantity.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "SpecialDespatchToShop/register/frmcancelreason.h"
#include "bench/BenchSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/forms/Form.h"
#include "platform/forms/Platform.h"
#include "platform/forms/headless/HeadlessPlatform.h"
#include "platform/vb/Runtime.h"
#include "schema/DemoData.h"
#include "schema/DemoGenerator.h"
#include "schema/SuiteDatabase.h"

namespace {

using despatch::frmDespatchToShop;
using despatch::FrmMaster;
using despatch::frmQuantity;
using bench::median;
using Clock = std::chrono::nanoseconds;

constexpr int kShopOfGodown1 = 1;
constexpr int kShopOfGodown2 = 4;
/// Timed runs of each side of a save or cancellation benchmark (their median
/// is published), after one untimed run of each; --runs=N changes it.
constexpr int kSaveRuns = 5;

double micros(Clock t) { return std::chrono::duration<double, std::micro>(t).count(); }

/// The SQLite statements one connection runs while it is traced, with their
/// values; trigger bodies are left out (their statements run again with
/// their own).
class StatementTrace {
public:
    struct Entry {
        std::string sql;
        bool reads = false;      ///< a query, or a transaction control statement
        bool procedure = false;  ///< inside the stock procedure's savepoint
    };

    explicit StatementTrace(sqlite3* db) : db_(db) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementTrace::callback, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }

private:
    static int callback(unsigned, void* context, void* p, void* x) {
        auto* self = static_cast<StatementTrace*>(context);
        const char* text = static_cast<const char*>(x);
        if (text && text[0] == '-' && text[1] == '-') return 0;  // a trigger's body
        auto* stmt = static_cast<sqlite3_stmt*>(p);
        char* expanded = sqlite3_expanded_sql(stmt);
        Entry entry;
        entry.sql = expanded ? expanded : sqlite3_sql(stmt);
        sqlite3_free(expanded);
        entry.reads = sqlite3_stmt_readonly(stmt) != 0;
        const bool opens = entry.sql.rfind("SAVEPOINT spUpdateGodownStockSpecial", 0) == 0;
        const bool closes = entry.sql.rfind("RELEASE spUpdateGodownStockSpecial", 0) == 0;
        if (opens) self->inProcedure_ = true;
        entry.procedure = self->inProcedure_;
        if (closes) self->inProcedure_ = false;
        self->entries_.push_back(std::move(entry));
        return 0;
    }

    sqlite3* db_;
    std::vector<Entry> entries_;
    bool inProcedure_ = false;
};

bool isTransactionControl(const std::string& sql) {
    for (const char* word : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (sql.rfind(word, 0) == 0) return true;
    return false;
}

/// Statements prepared once on raw sqlite3 and stepped in order.
class RawScript {
public:
    RawScript() = default;
    RawScript(sqlite3* db, const std::vector<std::string>& statements) {
        for (const std::string& sql : statements) stmts_.push_back(bench::prepareRaw(db, sql));
    }
    ~RawScript() {
        for (sqlite3_stmt* stmt : stmts_) sqlite3_finalize(stmt);
    }
    RawScript(RawScript&& other) noexcept : stmts_(std::move(other.stmts_)) { other.stmts_.clear(); }
    RawScript& operator=(RawScript&& other) noexcept {
        std::swap(stmts_, other.stmts_);
        return *this;
    }

    void run() const {
        for (sqlite3_stmt* stmt : stmts_) bench::runRawQuery(stmt);
    }

    /// Runs once, timing each statement; the costliest kinds of statement
    /// (digits left out of their text), for finding what grows.
    void profile(std::FILE* out) const {
        std::map<std::string, std::pair<Clock, int>> kinds;
        for (sqlite3_stmt* stmt : stmts_) {
            std::string kind;
            for (const char* c = sqlite3_sql(stmt); *c && kind.size() < 90; ++c)
                if (*c < '0' || *c > '9') kind += *c;
            const Clock start = bench::threadCpuTime();
            bench::runRawQuery(stmt);
            auto& entry = kinds[kind];
            entry.first += bench::threadCpuTime() - start;
            ++entry.second;
        }
        std::vector<std::pair<Clock, std::string>> sorted;
        for (const auto& [kind, entry] : kinds)
            sorted.emplace_back(entry.first, std::to_string(entry.second) + " x " + kind);
        std::sort(sorted.rbegin(), sorted.rend());
        for (std::size_t i = 0; i < sorted.size() && i < 8; ++i)
            std::fprintf(out, "  %10.0f us  %s\n", micros(sorted[i].first), sorted[i].second.c_str());
    }
    std::size_t size() const { return stmts_.size(); }

private:
    std::vector<sqlite3_stmt*> stmts_;
};

/// Empties the write-ahead log into the database file, so that the next run
/// neither pays for a checkpoint nor reads through a log that earlier runs
/// left.
void checkpoint(sqlite3* db) {
    if (sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("checkpoint: ") + sqlite3_errmsg(db));
}

/// Times of the runs of each side; published as their medians.
struct Samples {
    std::vector<double> layerUs, rawUs;
};

/// The headless platform at the demo's process date, one connection, and the
/// module's forms on it.
class ModuleSession {
public:
    ModuleSession(const std::string& path, std::string errorLog) : scope_(platform_), errorLog_(std::move(errorLog)) {
        platform_.setNow(vb::DateTime(schema::demo::kProcessYear, schema::demo::kProcessMonth,
                                      schema::demo::kProcessDay, 10, 0, 0));
        connection_ = schema::openSuiteDatabase(path, [this] { return platform_.Now(); });
        platform_.setModalLoop([this](forms::Form& form) {
            if (modal_) modal_(form);
            if (form.isLoaded()) form.unload();
        });
    }
    ~ModuleSession() { forms::Forms::reset(); }
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;

    db::sqlite::SqliteBackend& backend() { return dynamic_cast<db::sqlite::SqliteBackend&>(connection_.backend()); }
    sqlite3* handle() { return backend().handle(); }
    forms::HeadlessPlatform& platform() { return platform_; }

    /// What runs while a form is shown modally.
    void onModal(std::function<void(forms::Form&)> handler) { modal_ = std::move(handler); }

    /// A fresh session context in the godown, with the register's share of it.
    void begin(int godownId) {
        forms::Forms::reset();
        despatch::Session() = despatch::SessionContext{};
        despatch::Session().BeginShow(schema::demo::kCompanyId, godownId, schema::demo::kUserId,
                                      schema::demo::kFinancialId, schema::demo::processDate());
        forms::Forms::get<FrmMaster>().adocon = connection_;
        despatch::Session().FormColor = despatch::CreateObject<suite::FormColor>(despatch::kProgIdFormColor);
        auto& auditing = despatch::Session().UserAuditing;
        auditing = despatch::CreateObject<suite::UserAuditing>(despatch::kProgIdUserAuditing);
        auditing->OpenObject(connection_, schema::demo::kCompanyId, godownId, schema::demo::kUserId, 5009,
                             platform_.Now());
        auditing->LoggedTime = platform_.Now();
    }

    /// The entry form on a new despatch of the invoice, as the pending list opens it.
    frmDespatchToShop& openNew(int godownId, int shopId, long invoiceId) {
        begin(godownId);
        despatch::Session().EntryMode = "N";
        frmDespatchToShop& entry = forms::Forms::get<frmDespatchToShop>();
        entry.adocon = connection_;
        entry.strPrevIssueNoteNo.clear();
        suite::CommonGen general;
        general.selectcomboitembyValue(entry.cboShop, shopId);
        general.selectcomboitembyValue(entry.cboIssueNoteNo, static_cast<std::int32_t>(invoiceId));
        entry.Show();
        platform_.runPosted();
        entry.txtRemarks.setText("Long invoice");
        entry.txtCareer.setText("Bench");
        entry.txtVehicle.setText("BEN-1");
        return entry;
    }

    /// Opens the quantity dialog on a line; `whileShown` acts on it.
    void openQuantity(frmDespatchToShop& entry, int line, const std::function<void(frmQuantity&)>& whileShown) {
        entry.lvwDespatch.userClickItem(line);
        onModal([&](forms::Form& form) {
            if (form.Name() != "frmQuantity") return;
            platform_.runPosted();
            whileShown(static_cast<frmQuantity&>(form));
        });
        despatch::OpenQuantityDialogForSelectedLine(entry);
        onModal(nullptr);
    }

    /// Steps through every line from the first, OK on each; the CPU time of
    /// each step (the dialog's opening is the first).
    std::vector<Clock> walk(frmDespatchToShop& entry) {
        std::vector<Clock> steps;
        const int lines = entry.lvwDespatch.ListItems().Count();
        Clock mark = bench::threadCpuTime();
        openQuantity(entry, 1, [&](frmQuantity& dialog) {
            while (dialog.isLoaded() && static_cast<int>(steps.size()) <= lines) {
                dialog.cmdOk.userClick();
                const Clock now = bench::threadCpuTime();
                steps.push_back(now - mark);
                mark = now;
            }
        });
        if (static_cast<int>(steps.size()) != lines) throw std::runtime_error("the walk did not reach every line");
        return steps;
    }

    /// Fails when the module said anything or logged an error.
    void expectSilence(const char* what) {
        const auto messages = platform_.takeNewMessages();
        if (!messages.empty()) throw std::runtime_error(std::string(what) + ": the module said " + messages[0].text);
        std::ifstream log(errorLog_);
        std::string line;
        if (std::getline(log, line)) throw std::runtime_error(std::string(what) + ": the module logged " + line);
    }

private:
    forms::HeadlessPlatform platform_;
    forms::PlatformScope scope_;
    db::Connection connection_;
    std::function<void(forms::Form&)> modal_;
    std::string errorLog_;
};

/// Takes a saved new despatch away again: its stock given back, its rows,
/// movement records and audit row removed and its invoice pending again.
void takeAway(ModuleSession& session, int godownId, long despatchId, long invoiceId, int shopId, long lastAuditId) {
    auto& backend = session.backend();
    std::vector<vb::Variant> params{vb::Variant(), vb::Variant(static_cast<std::int32_t>(despatchId)),
                                    vb::Variant(godownId), vb::Variant("R")};
    backend.callProcedure("spUpdateGodownStockSpecial", params);
    const std::string g = std::to_string(godownId), d = std::to_string(despatchId);
    backend.executeNative("DELETE FROM MEiSpecialDespatchToShopdetail WHERE ddGodownid = " + g +
                          " AND ddDespatchid = " + d);
    backend.executeNative("DELETE FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = " + g +
                          " AND dhDespatchID = " + d);
    backend.executeNative("DELETE FROM loiLocationIssueDetails WHERE lidInterfaceId = 5009 AND lidGodownId = " + g +
                          " AND lidTransactionId = " + d);
    backend.executeNative("DELETE FROM loiGodownStockMovement WHERE gsmInterfaceId = 5009 AND gsmGodownId = " + g +
                          " AND gsmTransactionId = " + d);
    backend.executeNative("UPDATE losSpecialInvoiceDetail SET despatch = 0 WHERE idInvoiceID = " +
                          std::to_string(invoiceId) + " AND idShopid = " + std::to_string(shopId));
    backend.executeNative("DELETE FROM suiUserAuditTrail WHERE uaAuditID > " + std::to_string(lastAuditId));
}

double nativeNumber(ModuleSession& session, const std::string& sql) {
    const db::ResultSet rows = session.backend().queryNative(sql);
    return rows.rows.empty() || rows.rows[0][0].isNull() ? 0 : rows.rows[0][0].toDouble();
}

/// What the database holds that a save and its taking away must leave as it was.
std::string fingerprint(ModuleSession& session, int godownId) {
    const std::string g = std::to_string(godownId);
    char text[256];
    std::snprintf(text, sizeof text, "%.3f %.0f %.0f %.0f %.0f",
                  nativeNumber(session, "SELECT SUM(gstStock) FROM loiGodownStock WHERE gstGodownId = " + g),
                  nativeNumber(session, "SELECT COUNT(*) FROM loiGodownStockMovement"),
                  nativeNumber(session, "SELECT COUNT(*) FROM loiLocationIssueDetails"),
                  nativeNumber(session, "SELECT COUNT(*) FROM MEiSpecialDespatchToShopdetail"),
                  nativeNumber(session, "SELECT COUNT(*) FROM losSpecialInvoiceDetail WHERE despatch = 1"));
    return text;
}

/// The raw side of a save: its writes and the stock procedure's work.
std::vector<std::string> saveWork(const StatementTrace& trace) {
    std::vector<std::string> work;
    for (const auto& entry : trace.entries())
        if (entry.procedure || !entry.reads || isTransactionControl(entry.sql)) work.push_back(entry.sql);
    return work;
}

std::vector<std::string> everyStatement(const StatementTrace& trace) {
    std::vector<std::string> all;
    for (const auto& entry : trace.entries()) all.push_back(entry.sql);
    return all;
}

struct Invoice {
    int lines;
    long godown1;  ///< invoice id in godown 1 (shop 1)
    long godown2;  ///< invoice id in godown 2 (shop 4)
};

struct Fixture {
    ModuleSession* session = nullptr;
    std::vector<Invoice> invoices;
};


long lastAuditId(ModuleSession& session) {
    return static_cast<long>(nativeNumber(session, "SELECT MAX(uaAuditID) FROM suiUserAuditTrail"));
}

/// Saves a new despatch of the invoice through the entry form, every line
/// stepped through first (the save timed from an empty write-ahead log); the
/// despatch id.
long saveNewThroughForm(ModuleSession& session, const Invoice& invoice, Clock* saveTime) {
    frmDespatchToShop& entry = session.openNew(1, kShopOfGodown1, invoice.godown1);
    session.walk(entry);
    session.expectSilence("stepping through the lines");
    checkpoint(session.handle());
    const Clock start = bench::threadCpuTime();
    entry.cmdOk.userClick();
    if (saveTime) *saveTime = bench::threadCpuTime() - start;
    session.expectSilence("saving");
    if (entry.isLoaded())
        throw std::runtime_error("the save did not complete (save button " +
                                 std::string(entry.cmdOk.Enabled() ? "enabled" : "disabled") + ", " +
                                 std::to_string(entry.lvwDespatch.ListItems().Count()) + " lines)");
    return despatch::Session().DespatchID;
}

/// Publishes the medians of the runs of a benchmark timed by hand: layer_us,
/// raw_us and their ratio.
void publish(benchmark::State& state, const Samples& samples) {
    if (samples.layerUs.empty() || samples.rawUs.empty()) return;
    const double layerUs = median(samples.layerUs), rawUs = median(samples.rawUs);
    state.counters["layer_us"] = layerUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = rawUs > 0 ? layerUs / rawUs : 0;
}

/// Runs a layer side and a raw side per iteration, alternating which goes
/// first, after one untimed run of each (caches, the statements' first
/// preparation). Each side times its own work, from the same database state
/// as every other run, and puts the database back afterwards.
template <class Layer, class Raw>
Samples runPaired(benchmark::State& state, Layer&& layer, Raw&& raw) {
    Samples samples;
    layer();
    raw();
    bool layerFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == layerFirst)
                samples.layerUs.push_back(micros(layer()));
            else
                samples.rawUs.push_back(micros(raw()));
        }
        layerFirst = !layerFirst;
    }
    return samples;
}

/// Times a raw script, from an empty write-ahead log.
Clock timeRaw(sqlite3* db, const RawScript& raw) {
    checkpoint(db);
    const Clock start = bench::threadCpuTime();
    raw.run();
    return bench::threadCpuTime() - start;
}

void benchmarkSaveNew(benchmark::State& state, Fixture* fixture, const Invoice* invoice) {
    ModuleSession& session = *fixture->session;
    const long audit = lastAuditId(session);
    const std::string before = fingerprint(session, 1);
    auto takeBack = [&](long despatchId) {
        takeAway(session, 1, despatchId, invoice->godown1, kShopOfGodown1, audit);
    };

    // The work to replay raw, as the first save ran it.
    long despatchId = 0;
    std::vector<std::string> work;
    {
        frmDespatchToShop& entry = session.openNew(1, kShopOfGodown1, invoice->godown1);
        session.walk(entry);
        StatementTrace trace(session.handle());
        entry.cmdOk.userClick();
        session.expectSilence("saving");
        despatchId = despatch::Session().DespatchID;
        work = saveWork(trace);
        if (const char* dump = std::getenv("BENCH_SAVE_TRACE")) {
            std::ofstream out(dump);
            for (const auto& step : trace.entries()) out << (step.reads ? "R " : "W ") << step.sql << "\n";
        }
    }
    takeBack(despatchId);
    if (fingerprint(session, 1) != before) {
        state.SkipWithError("taking the saved despatch away did not restore the database");
        return;
    }
    const RawScript raw(session.handle(), work);
    if (std::getenv("BENCH_SAVE_PROFILE")) {
        raw.profile(stderr);
        takeBack(despatchId);
    }

    bool sameDespatch = true;
    const Samples samples = runPaired(
        state,
        [&] {
            Clock saveTime{};
            const long saved = saveNewThroughForm(session, *invoice, &saveTime);
            sameDespatch = sameDespatch && saved == despatchId;
            takeBack(saved);
            return saveTime;
        },
        [&] {
            const Clock time = timeRaw(session.handle(), raw);
            takeBack(despatchId);
            return time;
        });
    if (!sameDespatch) state.SkipWithError("a save took another despatch id: the runs did not start alike");
    if (fingerprint(session, 1) != before) state.SkipWithError("the database changed across the runs");
    publish(state, samples);
    state.SetLabel(std::to_string(invoice->lines) + " lines, " + std::to_string(raw.size()) + " raw statements");
}

/// The register on the despatch's row; `act` acts on it (untimed set-up done).
void onRegisterRow(ModuleSession& session, long despatchId, const std::function<void(FrmMaster&)>& act) {
    session.begin(1);
    FrmMaster& master = forms::Forms::get<FrmMaster>();
    master.Show();
    session.platform().runPosted();
    int row = 0;
    for (int r = 1; r < master.flexMaster.Rows() && row == 0; ++r)
        if (vb::CLng(vb::Val(master.flexMaster.TextMatrix(r, FrmMaster::colDespatchId))) == despatchId)
            row = r;
    if (row == 0) throw std::runtime_error("the despatch is not in the register");
    master.flexMaster.userClickCell(row, FrmMaster::colDespatchNo);
    act(master);
}

/// The register on the despatch's row and its Edit; `whileShown` acts on the entry form.
void openEdit(ModuleSession& session, long despatchId, const std::function<void(frmDespatchToShop&)>& whileShown) {
    onRegisterRow(session, despatchId, [&](FrmMaster& master) {
        session.onModal([&](forms::Form& form) {
            if (form.Name() != "frmDespatchToShop") return;
            session.platform().runPosted();
            whileShown(static_cast<frmDespatchToShop&>(form));
        });
        master.CmdEdit.userClick();
        session.onModal(nullptr);
    });
}

void benchmarkSaveEdit(benchmark::State& state, Fixture* fixture, const Invoice* invoice) {
    ModuleSession& session = *fixture->session;
    const long audit = lastAuditId(session);
    const std::string before = fingerprint(session, 1);
    const long despatchId = saveNewThroughForm(session, *invoice, nullptr);
    const std::string saved = fingerprint(session, 1);
    // An edit gives the stock back and takes it again, recording both: the
    // records beyond the first save's go again after each edit, which leaves
    // the database as the first save left it.
    const std::string records = std::to_string(static_cast<long>(nativeNumber(
        session, "SELECT MAX(gsmSeq) FROM loiGodownStockMovement WHERE gsmInterfaceId = 5009 AND gsmGodownId = 1 "
                 "AND gsmTransactionId = " + std::to_string(despatchId))));
    auto restore = [&] {
        session.backend().executeNative("DELETE FROM loiGodownStockMovement WHERE gsmInterfaceId = 5009 AND "
                                        "gsmGodownId = 1 AND gsmTransactionId = " + std::to_string(despatchId) +
                                        " AND gsmSeq > " + records);
        session.backend().executeNative("DELETE FROM suiUserAuditTrail WHERE uaAuditID > " +
                                        std::to_string(audit + 1));
    };

    std::vector<std::string> work;
    openEdit(session, despatchId, [&](frmDespatchToShop& entry) {
        StatementTrace trace(session.handle());
        entry.cmdOk.userClick();
        work = saveWork(trace);
    });
    session.expectSilence("saving the edited despatch");
    restore();
    const RawScript raw(session.handle(), work);

    bool unchanged = true;
    const Samples samples = runPaired(
        state,
        [&] {
            Clock editTime{};
            openEdit(session, despatchId, [&](frmDespatchToShop& entry) {
                checkpoint(session.handle());
                const Clock start = bench::threadCpuTime();
                entry.cmdOk.userClick();
                editTime = bench::threadCpuTime() - start;
            });
            session.expectSilence("saving the edited despatch");
            restore();
            unchanged = unchanged && fingerprint(session, 1) == saved;
            return editTime;
        },
        [&] {
            const Clock time = timeRaw(session.handle(), raw);
            restore();
            unchanged = unchanged && fingerprint(session, 1) == saved;
            return time;
        });
    if (!unchanged) state.SkipWithError("an edit changed the database");
    takeAway(session, 1, despatchId, invoice->godown1, kShopOfGodown1, audit);
    if (fingerprint(session, 1) != before) state.SkipWithError("taking the despatch away did not restore the database");
    publish(state, samples);
    state.SetLabel(std::to_string(invoice->lines) + " lines, " + std::to_string(raw.size()) + " raw statements");
}

/// Cancelling a saved despatch of the invoice from the register: Yes to the
/// question, a reason given; the layer's time is Delete's whole handler (the
/// reason dialog and the row shown again included). Each run cancels a
/// despatch saved afresh (untimed) and takes it away again afterwards.
void benchmarkCancel(benchmark::State& state, Fixture* fixture, const Invoice* invoice) {
    ModuleSession& session = *fixture->session;
    const long audit = lastAuditId(session);
    const std::string before = fingerprint(session, 1);
    long despatchId = 0;
    auto save = [&] {
        const long saved = saveNewThroughForm(session, *invoice, nullptr);
        if (despatchId != 0 && saved != despatchId) throw std::runtime_error("a save took another despatch id");
        despatchId = saved;
    };
    auto takeBack = [&] { takeAway(session, 1, despatchId, invoice->godown1, kShopOfGodown1, audit); };

    // `work`, when given, gets the writes and procedure work of the cancellation.
    auto cancel = [&](std::vector<std::string>* work) {
        save();
        Clock time{};
        onRegisterRow(session, despatchId, [&](FrmMaster& master) {
            session.platform().queueAnswer(forms::vbYes);
            session.onModal([&](forms::Form& form) {
                if (form.Name() != "frmcancelreason") return;
                session.platform().runPosted();
                auto& reason = static_cast<despatch::frmcancelreason&>(form);
                reason.txtcanreason.userType("Shop closed");
                reason.cmdOk.userClick();
            });
            std::optional<StatementTrace> trace;
            if (work) trace.emplace(session.handle());
            checkpoint(session.handle());
            const Clock start = bench::threadCpuTime();
            master.CmdDelete.userClick();
            time = bench::threadCpuTime() - start;
            if (work) *work = saveWork(*trace);
            session.onModal(nullptr);
            if (master.flexMaster.TextMatrix(master.flexMaster.Row(), FrmMaster::colCancelled) != "Yes")
                throw std::runtime_error("the despatch was not cancelled");
        });
        session.platform().takeNewMessages();  // the question
        session.expectSilence("cancelling");
        takeBack();
        return time;
    };

    std::vector<std::string> work;
    cancel(&work);
    save();
    const RawScript raw(session.handle(), work);
    takeBack();

    const Samples samples = runPaired(
        state, [&] { return cancel(nullptr); },
        [&] {
            save();
            const Clock time = timeRaw(session.handle(), raw);
            takeBack();
            return time;
        });
    if (fingerprint(session, 1) != before) state.SkipWithError("the database did not come back to what it was");
    publish(state, samples);
    state.SetLabel(std::to_string(invoice->lines) + " lines, " + std::to_string(raw.size()) + " raw statements");
}

void benchmarkQuantityOpen(benchmark::State& state, Fixture* fixture, const Invoice* invoice, int line) {
    ModuleSession& session = *fixture->session;
    frmDespatchToShop& entry = session.openNew(1, kShopOfGodown1, invoice->godown1);
    std::vector<std::string> statements;
    {
        StatementTrace trace(session.handle());
        session.openQuantity(entry, line, [](frmQuantity&) {});
        statements = everyStatement(trace);
    }
    session.expectSilence("opening the quantity dialog");
    const RawScript raw(session.handle(), statements);
    {
        bench::PairTimer timer(state, 1);
        for (auto _ : state)
            timer.run([&] { session.openQuantity(entry, line, [](frmQuantity&) {}); }, [&] { raw.run(); });
    }
    state.SetLabel("line " + std::to_string(line) + " of " + std::to_string(invoice->lines) + ", " +
                   std::to_string(raw.size()) + " statements");
}

/// Stepping through every line of each invoice, in godown 2 (no locations)
/// and godown 1 (by location), or only those of `only` (godown, lines; 0 for
/// any); printed as a table of the medians of the rounds.
void reportWalks(ModuleSession& session, const std::vector<Invoice>& invoices, int rounds, std::pair<int, int> only) {
    struct Figures {
        int godown, lines;
        double totalMs, firstStepUs, lastStepUs;
    };
    std::printf("\nStepping through every line (quantity dialog opened on line 1, OK on each line; CPU time, median "
                "of %d)\n",
                rounds);
    std::printf("%7s %8s %12s %18s %18s\n", "godown", "lines", "total ms", "first tenth us", "last tenth us");
    for (int godown : {2, 1}) {
        if (only.first != 0 && only.first != godown) continue;
        std::vector<Figures> figures;
        for (const Invoice& invoice : invoices) {
            if (only.second != 0 && only.second != invoice.lines) continue;
            std::vector<double> totals, firsts, lasts;
            for (int round = 0; round < rounds; ++round) {
                frmDespatchToShop& entry = godown == 2 ? session.openNew(2, kShopOfGodown2, invoice.godown2)
                                                       : session.openNew(1, kShopOfGodown1, invoice.godown1);
                const std::vector<Clock> steps = session.walk(entry);
                session.expectSilence("stepping through the lines");
                const std::size_t tenth = std::max<std::size_t>(1, steps.size() / 10);
                Clock total{}, first{}, last{};
                for (std::size_t i = 0; i < steps.size(); ++i) {
                    total += steps[i];
                    if (i >= 1 && i <= tenth) first += steps[i];  // the opening itself left out
                    if (i >= steps.size() - tenth) last += steps[i];
                }
                totals.push_back(micros(total) / 1000);
                firsts.push_back(micros(first) / static_cast<double>(tenth));
                lasts.push_back(micros(last) / static_cast<double>(tenth));
            }
            const Figures f{godown, invoice.lines, median(totals), median(firsts), median(lasts)};
            figures.push_back(f);
            std::printf("%7d %8d %12.1f %18.1f %18.1f\n", f.godown, f.lines, f.totalMs, f.firstStepUs, f.lastStepUs);
        }
        if (figures.size() == 2)
            std::printf("godown %d: %d lines / %d lines: %.2fx for %.1fx the lines (goal: at most 4.4x)\n", godown,
                        figures[1].lines, figures[0].lines, figures[1].totalMs / figures[0].totalMs,
                        static_cast<double>(figures[1].lines) / figures[0].lines);
    }
}

/// Reports the save ratios of the long invoice to the short one after the table.
class SaveReporter : public bench::RatioReporter {
public:
    using RatioReporter::RatioReporter;
    void ReportRuns(const std::vector<Run>& reports) override {
        RatioReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto layer = run.counters.find("layer_us");
            const std::string name = run.benchmark_name();
            if (layer != run.counters.end()) layerUs_[name.substr(0, name.find('/'))].push_back(layer->second.value);
        }
    }
    void Finalize() override {
        RatioReporter::Finalize();
        auto layer = [&](const std::string& name) {
            const auto it = layerUs_.find(name);
            return it == layerUs_.end() ? 0.0 : median(it->second);
        };
        std::printf("\nSave of 2,000 lines against 500 (layer time, median of the repetitions; goal: at most 4.2x)\n");
        for (const char* kind : {"save_new", "save_edit"}) {
            const double small = layer(std::string(kind) + "_500"), large = layer(std::string(kind) + "_2000");
            if (small > 0 && large > 0)
                std::printf("%-10s %10.0f us / %10.0f us = %.2fx\n", kind, large, small, large / small);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, std::vector<double>> layerUs_;
};

}  // namespace

int main(int argc, char** argv) {
    long despatches = 10000;
    int walkRounds = 3;
    int saveRuns = kSaveRuns;
    std::pair<int, int> walkOnly{0, 0};
    if (auto value = bench::takeOption(argc, argv, "despatches")) despatches = std::atol(value->c_str());
    if (auto value = bench::takeOption(argc, argv, "walk-rounds")) walkRounds = std::max(0, std::atoi(value->c_str()));
    if (auto value = bench::takeOption(argc, argv, "runs")) saveRuns = std::max(1, std::atoi(value->c_str()));
    if (auto value = bench::takeOption(argc, argv, "walk")) {
        if (std::sscanf(value->c_str(), "%d:%d", &walkOnly.first, &walkOnly.second) != 2) {
            std::fprintf(stderr, "bench_save: --walk=GODOWN:LINES, as --walk=1:2000\n");
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    try {
        bench::TempSuiteDatabase database(despatches);
        std::printf("suite database with %ld generated despatches made in %.2f s: %s\n", despatches,
                    database.creationSeconds(), database.path().c_str());
        const std::string errorLog = database.file("errors.log");
        setenv("DESPATCH_ERROR_LOG", errorLog.c_str(), 1);

        ModuleSession session(database.path(), errorLog);
        Fixture fixture{&session, {}};
        for (int lines : {500, 2000})
            fixture.invoices.push_back({lines, schema::addLongInvoice(session.backend(), 1, kShopOfGodown1, lines),
                                        schema::addLongInvoice(session.backend(), 2, kShopOfGodown2, lines)});

        for (const Invoice& invoice : fixture.invoices) {
            const std::string n = std::to_string(invoice.lines);
            benchmark::RegisterBenchmark(("save_new_" + n).c_str(), benchmarkSaveNew, &fixture, &invoice)
                ->Iterations(saveRuns)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("save_edit_" + n).c_str(), benchmarkSaveEdit, &fixture, &invoice)
                ->Iterations(saveRuns)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark("cancel_500", benchmarkCancel, &fixture, &fixture.invoices[0])
            ->Iterations(saveRuns)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("quantity_open_250_of_500", benchmarkQuantityOpen, &fixture,
                                     &fixture.invoices[0], 250)
            ->Unit(benchmark::kMillisecond);

        SaveReporter reporter(1.5);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        if (walkRounds > 0) reportWalks(session, fixture.invoices, walkRounds, walkOnly);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_save: %s\n", e.what());
        return 1;
    }
}
