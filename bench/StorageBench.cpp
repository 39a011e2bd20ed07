// The server's durable write path on a real file in WAL mode with full syncs:
// one commit per request against many requests, each in its own savepoint,
// sharing one commit (group commit). The per-request figure says how much
// batching saves. The file lives under TMPDIR: point it at the disk the
// server uses, a RAM disk makes every sync free.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "server/storage/SqliteDatabase.h"

namespace {

class BenchFile {
public:
    BenchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumt-storage-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the benchmark");
        m_Dir = pattern;
        m_Db = std::make_unique<SqliteDatabase>((m_Dir / "lumt.db").string());
        m_Db->ExecuteScript(
            "CREATE TABLE item(cid INTEGER NOT NULL, item_id INTEGER NOT NULL, num INTEGER NOT NULL,"
            " PRIMARY KEY(cid, item_id)) WITHOUT ROWID");
    }
    ~BenchFile() {
        m_Db.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    /// One request's write: an item count added to.
    void Request(std::int64_t n) {
        m_Db->Execute(
            "INSERT INTO item(cid, item_id, num) VALUES(?, ?, 1) "
            "ON CONFLICT(cid, item_id) DO UPDATE SET num = num + 1",
            {n % 1000, n % 37});
    }
    Database& Db() { return *m_Db; }

private:
    std::filesystem::path m_Dir;
    std::unique_ptr<SqliteDatabase> m_Db;
};

void PerRequestCounter(benchmark::State& state, std::int64_t requests) {
    state.SetItemsProcessed(requests);
    state.counters["time_per_request"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StorageCommitPerRequest(benchmark::State& state) {
    BenchFile file;
    std::int64_t n = 0;
    for (auto _ : state) {
        Transaction transaction(file.Db());
        file.Request(n++);
        transaction.Commit();
    }
    PerRequestCounter(state, n);
}
BENCHMARK(BM_StorageCommitPerRequest)->UseRealTime();

void BM_StorageGroupCommit(benchmark::State& state) {
    BenchFile file;
    const std::int64_t batch = state.range(0);
    std::int64_t n = 0;
    for (auto _ : state) {
        Transaction transaction(file.Db());
        for (std::int64_t i = 0; i < batch; ++i) {
            Savepoint request(file.Db());
            file.Request(n++);
            request.Release();
        }
        transaction.Commit();
    }
    PerRequestCounter(state, n);
}
BENCHMARK(BM_StorageGroupCommit)->Arg(10)->Arg(100)->UseRealTime();

}  // namespace
