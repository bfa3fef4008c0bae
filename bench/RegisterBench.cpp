// bench_register: the despatch register's load on a large database, against
// raw sqlite3 reading the rows of the same query.
//
// Layer side: FrmMaster loaded on the headless platform with the demo working
// context set, as Show leaves it: Form_Load creates the suite components,
// computes the date bound, builds strMasterSQL and fills flexMaster, reads
// the grid headers, grid settings and rights. Timed from the first touch of
// the form to the filled grid.
// Raw side: the SQLite text the backend makes of strMasterSQL, prepared once,
// every row stepped and every column kept as text in memory, as a grid holds
// it.
//
// Peak memory of one load of each side is measured in a child process of its
// own (this program started again with --measure=layer|raw), as the growth of
// the peak resident size from just before the load to just after it, so the
// two sides and the benchmark's own allocations do not mix.
//
// Options (besides Google Benchmark's): --despatches=N generated despatches
// (default 100000), --rounds=N timed loads of each side (default 5).

#include <sqlite3.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SpecialDespatchToShop/common/SessionContext.h"
#include "SpecialDespatchToShop/register/FrmMaster.h"
#include "bench/BenchSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Platform.h"
#include "platform/forms/headless/HeadlessPlatform.h"
#include "platform/vb/Runtime.h"
#include "schema/DemoData.h"
#include "schema/SuiteDatabase.h"

extern char** environ;

namespace {

using despatch::FrmMaster;

/// The headless platform at the demo process date and a connection to the
/// database whose clock is the platform's.
class RegisterSession {
public:
    explicit RegisterSession(const std::string& databasePath) : scope_(platform_) {
        platform_.setNow(vb::DateTime(schema::demo::kProcessYear, schema::demo::kProcessMonth,
                                      schema::demo::kProcessDay, 10, 0, 0));
        connection_ = schema::openSuiteDatabase(databasePath, [this] { return platform_.Now(); });
    }
    ~RegisterSession() { forms::Forms::reset(); }
    RegisterSession(const RegisterSession&) = delete;
    RegisterSession& operator=(const RegisterSession&) = delete;

    db::Connection& connection() { return connection_; }
    db::sqlite::SqliteBackend& backend() { return dynamic_cast<db::sqlite::SqliteBackend&>(connection_.backend()); }
    const forms::HeadlessPlatform& platform() const { return platform_; }

    /// What Show does before the register loads: a fresh register holding the
    /// connection, and the working context in the session. Drops the register
    /// of the previous round with its grid.
    void prepareRegister() {
        forms::Forms::reset();
        despatch::Session() = despatch::SessionContext{};
        despatch::Session().BeginShow(schema::demo::kCompanyId, schema::demo::kGodownId, schema::demo::kUserId,
                                      schema::demo::kFinancialId, schema::demo::processDate());
        forms::Forms::get<FrmMaster>().adocon = connection_;
    }

    /// Loads the register; the number of despatch rows in its grid.
    static long loadRegister() {
        FrmMaster& master = forms::Forms::get<FrmMaster>();
        master.ensureLoaded();
        return master.flexMaster.Rows() - master.flexMaster.FixedRows();
    }

private:
    forms::HeadlessPlatform platform_;
    forms::PlatformScope scope_;
    db::Connection connection_;
};

/// The register query's rows as text, one string per cell.
struct TextRows {
    std::vector<std::string> cells;
    long rows = 0;
};

TextRows readRowsAsText(sqlite3_stmt* stmt) {
    TextRows result;
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            result.cells.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
        }
        ++result.rows;
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error("raw sqlite3 step failed");
    return result;
}

/// The register query as the register built it at its load.
std::string registerQuery(RegisterSession& session) {
    session.prepareRegister();
    RegisterSession::loadRegister();
    std::string sql = forms::Forms::get<FrmMaster>().strMasterSQL;
    forms::Forms::reset();
    return sql;
}

/// Peak resident size of this process image (VmHWM), in KiB. Not
/// ru_maxrss: Linux carries that over exec from the parent, whose peak
/// (generating the database) would hide the child's.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// Child process: one load of one side; prints "rows before_kb after_kb".
/// The raw side gets the translated query from the parent, so that no
/// register load raises its peak before it is measured.
int measureOnce(const std::string& side, const std::string& databasePath, const std::string& rawSql) {
    RegisterSession session(databasePath);
    if (side == "layer") {
        session.prepareRegister();
        const long before = peakKilobytes();
        const long rows = RegisterSession::loadRegister();
        const long after = peakKilobytes();
        std::printf("%ld %ld %ld\n", rows, before, after);
        return 0;
    }
    if (side == "raw") {
        sqlite3_stmt* stmt = bench::prepareRaw(session.backend().handle(), rawSql);
        const long before = peakKilobytes();
        const TextRows rows = readRowsAsText(stmt);
        const long after = peakKilobytes();
        sqlite3_finalize(stmt);
        std::printf("%ld %ld %ld\n", rows.rows, before, after);
        return 0;
    }
    std::fprintf(stderr, "--measure takes layer or raw\n");
    return 2;
}

struct MemoryFigures {
    long rows = -1;
    long beforeKb = 0;
    long afterKb = 0;
};

/// Starts this program again to measure one side; its answer line.
MemoryFigures measureInChild(const std::string& side, const std::string& databasePath, const std::string& rawSql) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe";
    std::string measure = "--measure=" + side;
    std::string database = "--db=" + databasePath;
    std::string query = "--sql=" + rawSql;
    char* args[] = {self.data(), measure.data(), database.data(), query.data(), nullptr};
    pid_t child = 0;
    const int rc = posix_spawn(&child, self.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start the measuring process");
    }
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    MemoryFigures figures;
    std::istringstream(text) >> figures.rows >> figures.beforeKb >> figures.afterKb;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || figures.rows < 0)
        throw std::runtime_error("measuring the " + side + " side failed: " + text);
    return figures;
}

struct Fixture {
    RegisterSession* session = nullptr;
    sqlite3_stmt* raw = nullptr;
    long rows = 0;
};

void benchmarkRegisterLoad(benchmark::State& state, Fixture* fixture) {
    TextRows rawRows;
    long layerRows = 0;
    {
        bench::PairTimer timer(state, 1);
        for (auto _ : state) {
            // Untimed: the previous round's register and rows are dropped here.
            fixture->session->prepareRegister();
            rawRows = TextRows{};
            timer.run([&] { layerRows = RegisterSession::loadRegister(); },
                      [&] { rawRows = readRowsAsText(fixture->raw); });
            if (layerRows != fixture->rows || rawRows.rows != fixture->rows) {
                state.SkipWithError("the register or the raw read lost rows");
                break;
            }
        }
    }
    state.SetLabel(std::to_string(fixture->rows) + " rows");
}

/// Scrolls the loaded register from its first page to its last, a page at a
/// time, reading every cell shown as a view draws them; then moves the
/// cursor to the last row and back to the first, as Ctrl+End and Ctrl+Home
/// do. The CPU time it took and the pages shown.
std::pair<std::chrono::nanoseconds, long> scrollRegister() {
    forms::Grid& grid = forms::Forms::get<FrmMaster>().flexMaster;
    const auto start = bench::threadCpuTime();
    const int page = grid.visibleDataRows();
    long pages = 0;
    std::size_t shown = 0;
    for (int top = grid.FixedRows(); top <= grid.maxTopRow(); top += page, ++pages) {
        grid.setTopRow(top);
        for (int r = grid.TopRow(); r < std::min(grid.Rows(), grid.TopRow() + page); ++r)
            for (int c = 0; c < grid.Cols(); ++c) shown += grid.TextMatrix(r, c).size();
    }
    grid.userMoveTo(grid.Rows() - 1, 1);
    grid.userMoveTo(grid.FixedRows(), 1);
    benchmark::DoNotOptimize(shown);
    return {bench::threadCpuTime() - start, pages};
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    const auto measure = bench::takeOption(argc, argv, "measure");
    const auto measureDb = bench::takeOption(argc, argv, "db");
    const auto measureSql = bench::takeOption(argc, argv, "sql");
    if (measure) {
        try {
            return measureOnce(*measure, measureDb.value_or(""), measureSql.value_or(""));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }

    long despatches = 100000;
    int rounds = 5;
    if (auto value = bench::takeOption(argc, argv, "despatches")) despatches = std::atol(value->c_str());
    if (auto value = bench::takeOption(argc, argv, "rounds")) rounds = std::max(1, std::atoi(value->c_str()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    try {
        bench::TempSuiteDatabase database(despatches);
        std::printf("suite database with %ld generated despatches made in %.2f s: %s\n", despatches,
                    database.creationSeconds(), database.path().c_str());
        // A failing load reports through the suite's error log; keep it beside the database.
        const std::string errorLog = database.file("errors.log");
        setenv("DESPATCH_ERROR_LOG", errorLog.c_str(), 1);

        RegisterSession session(database.path());
        const std::string sql = session.backend().translate(registerQuery(session));
        sqlite3_stmt* raw = bench::prepareRaw(session.backend().handle(), sql);
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> rawOwner(raw, sqlite3_finalize);

        // Both sides must see the same rows, all of them, before anything is timed.
        session.prepareRegister();
        const long layerRows = RegisterSession::loadRegister();
        const long rawRows = readRowsAsText(raw).rows;
        const std::string errors = readFile(errorLog);
        if (!errors.empty() || !session.platform().messages().empty() || layerRows != rawRows ||
            rawRows < despatches) {
            std::fprintf(stderr, "the register load is not comparable: grid %ld rows, raw %ld rows, %zu messages\n%s",
                         layerRows, rawRows, session.platform().messages().size(), errors.c_str());
            return 1;
        }
        forms::Forms::reset();

        const MemoryFigures layerMemory = measureInChild("layer", database.path(), sql);
        const MemoryFigures rawMemory = measureInChild("raw", database.path(), sql);

        Fixture fixture{&session, raw, rawRows};
        benchmark::RegisterBenchmark("register_load", benchmarkRegisterLoad, &fixture)
            ->Iterations(rounds)
            ->Unit(benchmark::kMillisecond);
        bench::RatioReporter reporter(1.2);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();

        // The register as a user meets it: loaded once more, then scrolled through.
        session.prepareRegister();
        const auto loadStart = bench::threadCpuTime();
        RegisterSession::loadRegister();
        const std::chrono::duration<double, std::milli> loadMs = bench::threadCpuTime() - loadStart;
        const auto [scrollTime, pages] = scrollRegister();
        const std::chrono::duration<double, std::milli> scrollMs = scrollTime;
        std::printf("\nOpening the register: %.0f ms; scrolling through it page by page (%ld pages), then to the "
                    "last row and back: %.0f ms (CPU time)\n",
                    loadMs.count(), pages, scrollMs.count());

        const long layerKb = layerMemory.afterKb - layerMemory.beforeKb;
        const long rawKb = rawMemory.afterKb - rawMemory.beforeKb;
        std::printf("\nPeak memory of one load (growth of the peak resident size, each side in its own process, "
                    "%ld rows)\n",
                    rawRows);
        std::printf("layer (register load): %ld KiB (from %ld to %ld KiB: the peak of the whole process)\n", layerKb,
                    layerMemory.beforeKb, layerMemory.afterKb);
        std::printf("raw (rows as text):    %ld KiB (from %ld to %ld KiB)\n", rawKb, rawMemory.beforeKb,
                    rawMemory.afterKb);
        if (rawKb > 0)
            std::printf("memory ratio layer/raw: %.2fx (goal: at most 1.3x)\n",
                        static_cast<double>(layerKb) / static_cast<double>(rawKb));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_register: %s\n", e.what());
        return 1;
    }
}
