/*
 * Implements the shared benchmark helpers. TempSuiteDatabase generates a suite database per
 * process in a temporary folder and records how long that took. The raw helpers prepare and step
 * SQLite statements, read every column and reset the statements for reuse, throwing
 * std::runtime_error on failure. PairTimer's destructor turns the CPU time gathered by run into
 * per-run counters. RatioReporter collects those counters from each iteration run in ReportRuns,
 * then prints the table of medians and a summary in Finalize.
 */
#include "bench/BenchSupport.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "schema/SuiteDatabase.h"

namespace bench {

namespace fs = std::filesystem;

TempSuiteDatabase::TempSuiteDatabase(long despatches) {
    // The process id in the folder name gives concurrent runs separate folders. remove_all first
    // clears anything left by an earlier process with the same id.
    folder_ = fs::temp_directory_path() / ("despatch-bench-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "suite.db").string();
    schema::CreateOptions options;
    options.scale = despatches;
    const auto start = std::chrono::steady_clock::now();
    schema::createSuiteDatabase(path_, options);
    // This is steady-clock wall time and covers only the database generation.
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TempSuiteDatabase::~TempSuiteDatabase() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(folder_, ignored);
}

void readRawRow(sqlite3_stmt* stmt, int columns) {
    for (int i = 0; i < columns; ++i) {
        // The default case covers the remaining storage classes (text and blob), which are read as
        // a pointer and a byte count. DoNotOptimize keeps each read from being optimised away.
        switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(stmt, i);
                benchmark::DoNotOptimize(value);
                break;
            }
            case SQLITE_FLOAT: {
                const double value = sqlite3_column_double(stmt, i);
                benchmark::DoNotOptimize(value);
                break;
            }
            default: {
                const unsigned char* text = sqlite3_column_text(stmt, i);
                const int bytes = sqlite3_column_bytes(stmt, i);
                benchmark::DoNotOptimize(text);
                benchmark::DoNotOptimize(bytes);
                break;
            }
        }
    }
}

namespace {

[[noreturn]] void failStep(sqlite3_stmt* stmt) {
    // The message is copied before the reset, because the reset can replace the connection's error
    // message.
    std::string message = sqlite3_errmsg(sqlite3_db_handle(stmt));
    sqlite3_reset(stmt);
    throw std::runtime_error("raw sqlite3 step failed: " + message);
}

}  // namespace

long runRawQuery(sqlite3_stmt* stmt) {
    const int columns = sqlite3_column_count(stmt);
    long rows = 0;
    int rc;
    // The loop stops at the first code other than SQLITE_ROW. SQLITE_DONE is the normal end; any
    // other code throws after a reset.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        readRawRow(stmt, columns);
        ++rows;
    }
    if (rc != SQLITE_DONE) failStep(stmt);
    sqlite3_reset(stmt);
    return rows;
}

long runRawUpdate(sqlite3_stmt* stmt) {
    int rc;
    // Any rows the statement yields are stepped past and discarded.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) failStep(stmt);
    sqlite3_reset(stmt);
    // sqlite3_changes64 reports the rows changed by the most recent completed INSERT, UPDATE or
    // DELETE on the statement's connection.
    return static_cast<long>(sqlite3_changes64(sqlite3_db_handle(stmt)));
}

sqlite3_stmt* prepareRaw(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    // Passing the byte length means the SQL need not be NUL-terminated. The tail is ignored, so
    // only the first statement is prepared. SQLITE_PREPARE_PERSISTENT tells SQLite that the
    // statement will be kept for reuse.
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt)
        throw std::runtime_error("raw sqlite3 prepare failed: " + std::string(sqlite3_errmsg(db)) +
                                 " [sql: " + std::string(sql) + "]");
    return stmt;
}

std::string queryPlan(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* stmt = prepareRaw(db, "EXPLAIN QUERY PLAN " + std::string(sql));
    std::map<int, int> depth;  // step id -> depth
    std::string plan;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int id = sqlite3_column_int(stmt, 0);
        const int parent = sqlite3_column_int(stmt, 1);
        // Column 0 is the step id and column 1 its parent, and parent 0 marks a top step. For
        // example, id 2 with parent 0 gets level 0, and id 5 with parent 2 gets level 1, indented
        // by two spaces. A parent not yet seen reads as 0 from the map, giving level 1.
        const int level = parent == 0 ? 0 : depth[parent] + 1;
        depth[id] = level;
        const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
        plan += std::string(2 * static_cast<std::size_t>(level), ' ') + (detail ? detail : "") + "\n";
    }
    sqlite3_finalize(stmt);
    return plan;
}

std::optional<std::string> takeOption(int& argc, char** argv, std::string_view name) {
    const std::string prefix = "--" + std::string(name) + "=";
    std::optional<std::string> value;
    int out = 1;
    // argv[0] is always kept. With name "goal", {prog, --goal=1.5, --x} becomes {prog, --x} with
    // argc 2, and "1.5" is returned. A later match overrides an earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, prefix.size()) == prefix)
            value = std::string(arg.substr(prefix.size()));
        else
            argv[out++] = argv[i];
    }
    argc = out;
    // Since argc only shrinks, argv[argc] is within the array and gets the terminating null again.
    argv[argc] = nullptr;
    return value;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // {3,1,2} sorts to {1,2,3} and gives 2. {4,1,3,2} gives (2+3)/2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

PairTimer::~PairTimer() {
    using Micro = std::chrono::duration<double, std::micro>;
    // layer_ and raw_ hold totals over every iteration and every repeat. Dividing by repeat gives
    // a per-iteration sum, and kAvgIterations then divides by the iteration count. For example, 10
    // iterations with repeat 4 and 80 us in total give 20 per iteration, reported as 2 us.
    const double layerUs = std::chrono::duration_cast<Micro>(layer_).count() / repeat_;
    const double rawUs = std::chrono::duration_cast<Micro>(raw_).count() / repeat_;
    state_.counters["layer_us"] = benchmark::Counter(layerUs, benchmark::Counter::kAvgIterations);
    state_.counters["raw_us"] = benchmark::Counter(rawUs, benchmark::Counter::kAvgIterations);
    // The ratio is a plain counter taken from the totals; a raw time of zero yields 0.
    state_.counters["ratio"] = rawUs > 0 ? layerUs / rawUs : 0.0;
}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // Aggregate rows (mean, median and so on) and errored runs are skipped. Benchmarks without
        // PairTimer counters are skipped as well.
        if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
        const auto layer = run.counters.find("layer_us");
        const auto raw = run.counters.find("raw_us");
        if (layer == run.counters.end() || raw == run.counters.end()) continue;
        const std::string name = run.benchmark_name();
        // totals_ is sorted by name, so order_ keeps the order in which benchmarks first appear.
        // Each repetition appends one more figure.
        auto [it, added] = totals_.try_emplace(name);
        if (added) order_.push_back(name);
        it->second.layerUs.push_back(layer->second.value);
        it->second.rawUs.push_back(raw->second.value);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    if (order_.empty()) return;
    std::FILE* out = stdout;
    // The width starts at 9, the length of the "benchmark" header.
    std::size_t width = 9;
    for (const std::string& name : order_) width = std::max(width, name.size());

    std::fprintf(out, "\nLayer / raw SQLite, same work in the same run (goal: at most %.2fx)\n", goal_);
    std::fprintf(out, "%-*s %14s %14s %8s\n", static_cast<int>(width), "benchmark", "layer us", "raw us", "ratio");
    double layerSum = 0, rawSum = 0, logSum = 0;
    int counted = 0;
    // overGoal_ is reset here, so a further Finalize counts afresh.
    overGoal_ = 0;
    for (const std::string& name : order_) {
        const Totals& t = totals_[name];
        const double layerUs = median(t.layerUs);
        const double rawUs = median(t.rawUs);
        // This is the ratio of the two medians, not the median of the per-repetition ratios.
        const double ratio = rawUs > 0 ? layerUs / rawUs : 0.0;
        const bool over = ratio > goal_;
        if (over) ++overGoal_;
        std::fprintf(out, "%-*s %14.2f %14.2f %7.2fx%s\n", static_cast<int>(width), name.c_str(), layerUs, rawUs,
                     ratio, over ? "  over the goal" : "");
        layerSum += layerUs;
        rawSum += rawUs;
        // Ratios of 0 (raw median of 0) are left out of the geometric mean but still count in the
        // sums.
        if (ratio > 0) {
            logSum += std::log(ratio);
            ++counted;
        }
    }
    // The overall ratio divides summed medians, so long benchmarks weigh more. The geometric mean
    // weights each benchmark equally: ratios 2 and 0.5 give 1.
    const double overall = rawSum > 0 ? layerSum / rawSum : 0.0;
    const double geometric = counted > 0 ? std::exp(logSum / counted) : 0.0;
    std::fprintf(out, "overall (one run of each): layer %.2f us, raw %.2f us, ratio %.2fx; "
                 "geometric mean of the ratios %.2fx; %d of %zu over %.2fx\n",
                 layerSum, rawSum, overall, geometric, overGoal_, order_.size(), goal_);
    // The table is flushed so it appears even if the program exits right after.
    std::fflush(out);
}

}  // namespace bench
