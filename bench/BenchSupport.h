#pragma once
// What the benchmarks share: a generated suite database in a temporary
// folder, reading a raw SQLite row the way the data layer reads it, our own
// command-line options, and a console reporter that ends the run with the
// layer/raw ratios against their goal.
//
// Every benchmark here runs the same work on both sides in each iteration,
// once through our layers and once on raw sqlite3, alternating which goes
// first, and reports the thread's CPU time of each as the counters "layer_us"
// and "raw_us" (microseconds per run) and their quotient as "ratio". Pairing
// the two inside one iteration keeps load from other processes on a shared
// machine from favouring either side.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

/// A suite database (schema, demo data and `despatches` generated despatches)
/// made once in a folder of its own under the temporary folder, removed with
/// the object. Generation happens here, outside any timed region.
class TempSuiteDatabase {
public:
    explicit TempSuiteDatabase(long despatches);
    ~TempSuiteDatabase();
    TempSuiteDatabase(const TempSuiteDatabase&) = delete;
    TempSuiteDatabase& operator=(const TempSuiteDatabase&) = delete;

    const std::string& path() const { return path_; }
    /// Another file in the same folder (removed with it).
    std::string file(const std::string& name) const { return (folder_ / name).string(); }
    /// Seconds the creation took.
    double creationSeconds() const { return seconds_; }

private:
    std::filesystem::path folder_;
    std::string path_;
    double seconds_ = 0;
};

/// Reads every column of the current row by its storage class, as the
/// SQLite backend does before it builds its values: integer, double, or the
/// text's pointer and length. Nothing is copied.
void readRawRow(sqlite3_stmt* stmt, int columns);

/// Steps a prepared statement to its end, reading every row with
/// readRawRow, and resets it. Returns the number of rows; throws
/// std::runtime_error with SQLite's message when a step fails.
long runRawQuery(sqlite3_stmt* stmt);

/// Steps a statement that returns no rows and resets it; the rows it changed.
long runRawUpdate(sqlite3_stmt* stmt);

/// SQLite's plan of native SQL, one step per line, indented by depth.
std::string queryPlan(sqlite3* db, std::string_view sql);

/// Prepares native SQL on a handle for repeated use; throws std::runtime_error.
sqlite3_stmt* prepareRaw(sqlite3* db, std::string_view sql);

/// Removes "--name=value" from argv (before benchmark::Initialize sees it)
/// and returns the value.
std::optional<std::string> takeOption(int& argc, char** argv, std::string_view name);

/// The median of some figures (0 for none).
double median(std::vector<double> values);

/// CPU time of the calling thread. The machine the benchmarks run on is
/// shared, so wall time would count whatever else was scheduled; both sides
/// do their work on this thread, in memory and the file system's cache.
std::chrono::nanoseconds threadCpuTime();

/// Times the layer side and the raw side of one iteration, alternating which
/// runs first, and publishes the counters when it goes out of scope: layer_us
/// and raw_us per single run, ratio = layer / raw. Each side runs `repeat`
/// times in a row per iteration, so that short statements are timed over
/// enough work for the clock.
class PairTimer {
public:
    PairTimer(benchmark::State& state, int repeat) : state_(state), repeat_(repeat) {}
    ~PairTimer();
    PairTimer(const PairTimer&) = delete;
    PairTimer& operator=(const PairTimer&) = delete;

    template <class Layer, class Raw>
    void run(Layer&& layer, Raw&& raw) {
        if (layerFirst_) {
            layer_ += timed(layer);
            raw_ += timed(raw);
        } else {
            raw_ += timed(raw);
            layer_ += timed(layer);
        }
        layerFirst_ = !layerFirst_;
    }

private:
    template <class Work>
    std::chrono::nanoseconds timed(Work& work) {
        const auto start = threadCpuTime();
        for (int i = 0; i < repeat_; ++i) work();
        return threadCpuTime() - start;
    }

    benchmark::State& state_;
    int repeat_;
    std::chrono::nanoseconds layer_{};
    std::chrono::nanoseconds raw_{};
    bool layerFirst_ = true;
};

/// The console output, plus a closing table of layer/raw ratios measured by
/// PairTimer, each compared with the goal, and the overall ratio. With
/// repetitions, each figure is the median of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(double goal) : goal_(goal) {}

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    /// Benchmarks whose ratio exceeded the goal in the last run.
    int overGoal() const { return overGoal_; }

private:
    /// Each repetition's figures; the table shows their medians.
    struct Totals {
        std::vector<double> layerUs, rawUs;
    };
    double goal_;
    std::vector<std::string> order_;
    std::map<std::string, Totals> totals_;
    int overGoal_ = 0;
};

}  // namespace bench
