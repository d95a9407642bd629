#include "office/comma_separated_rows.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace veltra::office {
namespace {

// About this many cells a run: enough that a thread's start and the hand
// over of a run cost little beside it, small enough that the first run is
// soon ready for the file and the runs in memory stay in the cache.
constexpr int kCellsPerRun = 4096;
// Threads that encode; the calling thread writes. More gain little: the
// file's write alone then takes about as long as their share.
constexpr unsigned kMostEncoders = 3;

} // namespace

bool writeCommaSeparatedRows(QIODevice& file, int rowCount, int cellsPerRow, bool oneThread,
                             const std::function<void(CommaSeparatedWriter&, int, int)>& writeRows) {
    const int runRows = std::max(1, kCellsPerRun / std::max(1, cellsPerRow));
    const int runs = (rowCount + runRows - 1) / runRows;
    const unsigned cores = std::thread::hardware_concurrency();
    const int encoders = int(std::min({cores > 1 ? cores - 1 : 0u, kMostEncoders, unsigned(std::max(0, runs - 1))}));
    auto onThisThread = [&] {
        CommaSeparatedWriter out(file);
        writeRows(out, 0, rowCount);
        return out.finish();
    };
    if (oneThread || encoders < 1)
        return onThisThread();

    // Runs in memory at once, each in a writer of its own (run r in writer
    // r % inMemory): the encoders stay this far ahead of the file at most.
    const int inMemory = 4 * encoders + 4;
    std::vector<std::unique_ptr<CommaSeparatedWriter>> held(static_cast<size_t>(inMemory));
    for (auto& s : held)
        s = std::make_unique<CommaSeparatedWriter>();
    std::vector<int> finished(size_t(inMemory), -1); // the run each writer holds, when done
    // A thread is woken only when it waits, and only for what it waits
    // for: waking one costs more than a run's hand over otherwise.
    std::mutex mutex;
    std::condition_variable runDone, roomMade;
    int next = 0;             // the next run an encoder takes
    int written = 0;          // runs written to the file
    int awaited = -1;         // the run the file waits for, if it waits
    int encodersWaiting = 0;  // encoders waiting for a writer of their own
    bool stop = false;
    std::exception_ptr fault;

    auto encode = [&] {
        for (;;) {
            int run;
            {
                std::unique_lock lock(mutex);
                while (!stop && next < runs && next >= written + inMemory) {
                    ++encodersWaiting;
                    roomMade.wait(lock);
                    --encodersWaiting;
                }
                if (stop || next >= runs)
                    return;
                run = next++;
            }
            CommaSeparatedWriter& out = *held[size_t(run % inMemory)];
            out.clear();
            try {
                writeRows(out, run * runRows, std::min(rowCount, (run + 1) * runRows));
            } catch (...) {
                {
                    std::lock_guard lock(mutex);
                    if (!fault)
                        fault = std::current_exception();
                    stop = true;
                }
                runDone.notify_one();
                roomMade.notify_all();
                return;
            }
            bool wake;
            {
                std::lock_guard lock(mutex);
                finished[size_t(run % inMemory)] = run;
                wake = awaited == run;
            }
            if (wake)
                runDone.notify_one();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(size_t(encoders));
    try {
        for (int i = 0; i < encoders; ++i)
            threads.emplace_back(encode);
    } catch (const std::system_error&) {
        // No more threads to be had: those started do the work.
    }
    if (threads.empty())
        return onThisThread();

    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        {
            std::unique_lock lock(mutex);
            while (!stop && finished[size_t(run % inMemory)] != run) {
                awaited = run;
                runDone.wait(lock);
            }
            awaited = -1;
            if (stop)
                break;
        }
        const QByteArrayView bytes = held[size_t(run % inMemory)]->bytes();
        if (file.write(bytes.data(), bytes.size()) != bytes.size())
            ok = false;
        bool wake;
        {
            std::lock_guard lock(mutex);
            ++written;
            wake = encodersWaiting > 0;
        }
        if (wake)
            roomMade.notify_one();
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    roomMade.notify_all();
    for (std::thread& t : threads)
        t.join();
    if (fault)
        std::rethrow_exception(fault);
    return ok;
}

} // namespace veltra::office
