// bench_statements: the module's statements (built by its own functions,
// ModuleStatements.h) through the data layer against the same statements,
// already translated, on raw sqlite3.
//
// Layer side: Connection::OpenRecordset (keyset, optimistic, as the module
// opens them) and every field of every row read, or Connection::Execute.
// Raw side: the SQLite text the backend made of the statement, prepared once,
// stepped, every column read by its storage class. The difference is what
// the layer costs on top of SQLite: finding the cached translation and
// prepared statement, building values and the record set.
//
// Options (besides Google Benchmark's): --despatches=N generated despatches
// on top of the demo data (default 10000; 0 for the demo data alone).

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ModuleStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "schema/SuiteDatabase.h"

namespace {

using bench::ModuleStatement;
using bench::StatementKind;

/// Opens the record set and reads every field of every row, as the module's
/// loops do; the number of rows.
long runLayerQuery(db::Connection& connection, std::string_view sql) {
    db::Recordset rs = connection.OpenRecordset(sql, db::CursorType::Keyset, db::LockType::Optimistic);
    const int columns = rs.FieldCount();
    long rows = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++rows)
        for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(rs.Field(i));
    rs.Close();
    return rows;
}

/// One statement of the module with its raw counterpart.
struct StatementCase {
    const ModuleStatement* statement = nullptr;
    sqlite3_stmt* raw = nullptr;
    long rows = 0;    ///< rows read (queries) or changed (updates)
    int repeat = 1;   ///< runs per side and iteration
};

long runLayer(db::Connection& connection, const StatementCase& c) {
    return c.statement->kind == StatementKind::Query
               ? runLayerQuery(connection, c.statement->sql)
               : connection.Execute(c.statement->sql, c.statement->parameters);
}

/// Binds the statement's parameters to the raw side once: bindings outlive
/// the resets between runs.
void bindRaw(sqlite3_stmt* stmt, const std::vector<vb::Variant>& parameters) {
    for (int i = 0; i < static_cast<int>(parameters.size()); ++i) {
        const vb::Variant& value = parameters[static_cast<std::size_t>(i)];
        if (value.isText())
            sqlite3_bind_text(stmt, i + 1, value.asString().c_str(), static_cast<int>(value.asString().size()),
                              SQLITE_TRANSIENT);
        else if (value.isNull() || value.isEmpty())
            sqlite3_bind_null(stmt, i + 1);
        else
            sqlite3_bind_double(stmt, i + 1, vb::CDbl(value));
    }
}

long runRaw(const StatementCase& c) {
    return c.statement->kind == StatementKind::Query ? bench::runRawQuery(c.raw) : bench::runRawUpdate(c.raw);
}

void benchmarkStatement(benchmark::State& state, db::Connection* connection, const StatementCase* c) {
    // Updates run inside a transaction that is never committed, so that every
    // iteration finds the same rows and the database ends as it began.
    std::optional<db::Transaction> transaction;
    if (c->statement->kind == StatementKind::Update) transaction.emplace(*connection);
    {
        bench::PairTimer timer(state, c->repeat);
        for (auto _ : state) timer.run([&] { benchmark::DoNotOptimize(runLayer(*connection, *c)); },
                                       [&] { benchmark::DoNotOptimize(runRaw(*c)); });
    }
    state.SetLabel(std::to_string(c->rows) + (c->statement->kind == StatementKind::Query ? " rows" : " changed"));
}

/// The next despatch number against a raw count of the godown's numbers over
/// uxDespatchNo, the least any scan of them costs: the statement reads the
/// largest number from the top of its prefix's running-number index instead.
void compareNumberingWithCount(db::sqlite::SqliteBackend& backend, const std::vector<StatementCase>& cases) {
    const StatementCase* numbering = nullptr;
    for (const StatementCase& c : cases)
        if (c.statement->name == "entry_last_number") numbering = &c;
    if (!numbering) return;
    sqlite3_stmt* count = bench::prepareRaw(
        backend.handle(), "SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader INDEXED BY uxDespatchNo "
                          "WHERE dhGodownID = 1");
    const long numbers = static_cast<long>(
        backend.queryNative("SELECT COUNT(*) FROM MEiSpecialDespatchToShopheader WHERE dhGodownID = 1").rows[0][0]
            .toDouble());
    std::chrono::nanoseconds statement{}, counting{};
    for (int round = 0; round < 20; ++round) {
        auto start = bench::threadCpuTime();
        bench::runRawQuery(numbering->raw);
        statement += bench::threadCpuTime() - start;
        start = bench::threadCpuTime();
        bench::runRawQuery(count);
        counting += bench::threadCpuTime() - start;
    }
    sqlite3_finalize(count);
    const long history = static_cast<long>(
        backend.queryNative("SELECT (SELECT COUNT(*) FROM loilocationArrivalDetails WHERE ladGodownId = 1 AND "
                            "ladItemId = 1) + (SELECT COUNT(*) FROM loiLocationIssueDetails WHERE lidGodownId = 1 AND "
                            "lidItemId = 1)")
            .rows[0][0]
            .toDouble());
    std::printf("\nLocation history of item 1 in godown 1 (quantity_location_stock sums it): %ld arrival and issue "
                "rows\n",
                history);
    using Micro = std::chrono::duration<double, std::micro>;
    const double statementUs = Micro(statement).count() / 20, countUs = Micro(counting).count() / 20;
    std::printf("\nNext despatch number over %ld numbers of godown 1 (raw SQLite; the statement over its "
                "running-number index, the count over uxDespatchNo): statement %.1f us, count %.1f us, %.3fx "
                "(goal: at most 1.5x)\n",
                numbers, statementUs, countUs, countUs > 0 ? statementUs / countUs : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    long despatches = 10000;
    bool plans = true;
    if (auto value = bench::takeOption(argc, argv, "plans")) plans = *value != "0";
    if (auto value = bench::takeOption(argc, argv, "despatches")) despatches = std::atol(value->c_str());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    try {
        bench::TempSuiteDatabase database(despatches);
        std::printf("suite database with %ld generated despatches made in %.2f s: %s\n", despatches,
                    database.creationSeconds(), database.path().c_str());

        db::Connection connection = schema::openSuiteDatabase(database.path());
        auto& backend = dynamic_cast<db::sqlite::SqliteBackend&>(connection.backend());

        // First runs, untimed: both sides must agree before anything is measured.
        // The layer's first run of a statement also translates and prepares it;
        // its time shows what the cache saves afterwards.
        const bool verbose = std::getenv("BENCH_VERBOSE") != nullptr;
        if (plans) std::printf("\nQuery plans (SQLite's EXPLAIN QUERY PLAN of each translated statement)\n");
        std::vector<StatementCase> cases;
        double firstRunsMs = 0;
        int failures = 0;
        const std::vector<ModuleStatement> statements = bench::moduleStatements();
        for (const ModuleStatement& statement : statements) {
            StatementCase c;
            c.statement = &statement;
            try {
                std::optional<db::Transaction> transaction;  // updates are undone, as below
                if (statement.kind == StatementKind::Update) transaction.emplace(connection);
                const auto start = std::chrono::steady_clock::now();
                const long layerRows = runLayer(connection, c);
                const std::chrono::duration<double, std::milli> firstRun = std::chrono::steady_clock::now() - start;
                firstRunsMs += firstRun.count();
                if (verbose)
                    std::printf("  %-28s first run %9.3f ms\n", std::string(statement.name).c_str(), firstRun.count());

                const std::string translated = backend.translate(statement.sql);
                if (verbose)
                    std::printf("  %-28s as SQLite: %s\n", std::string(statement.name).c_str(), translated.c_str());
                c.raw = bench::prepareRaw(backend.handle(), translated);
                bindRaw(c.raw, statement.parameters);
                if (plans) {
                    std::printf("%s:\n", std::string(statement.name).c_str());
                    std::string plan = bench::queryPlan(backend.handle(), translated);
                    for (std::size_t from = 0, end; from < plan.size(); from = end + 1) {
                        end = plan.find('\n', from);
                        std::printf("    %s\n", plan.substr(from, end - from).c_str());
                    }
                }
                const auto rawStart = bench::threadCpuTime();
                const long rawRows = runRaw(c);
                const auto rawTime = bench::threadCpuTime() - rawStart;
                // About 200 us of raw work per side and iteration.
                c.repeat = static_cast<int>(std::clamp<long long>(
                    std::chrono::nanoseconds(200'000) / std::max(rawTime, std::chrono::nanoseconds(1)), 1, 1000));
                if (layerRows != rawRows)
                    throw std::runtime_error("the layer gave " + std::to_string(layerRows) + " rows, raw SQLite " +
                                             std::to_string(rawRows));
                c.rows = layerRows;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", std::string(statement.name).c_str(), e.what());
                sqlite3_finalize(c.raw);
                ++failures;
                continue;
            }
            cases.push_back(c);
        }
        std::printf("first runs through the layer (translating and preparing each statement): %.2f ms for %zu\n",
                    firstRunsMs, cases.size());
        if (failures > 0) {
            std::fprintf(stderr, "%d statement(s) failed or disagreed; nothing measured\n", failures);
            for (StatementCase& c : cases) sqlite3_finalize(c.raw);
            return 1;
        }

        for (const StatementCase& c : cases)
            benchmark::RegisterBenchmark(std::string(c.statement->name).c_str(), benchmarkStatement, &connection, &c);

        bench::RatioReporter reporter(1.2);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        compareNumberingWithCount(backend, cases);
        for (StatementCase& c : cases) sqlite3_finalize(c.raw);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_statements: %s\n", e.what());
        return 1;
    }
}
