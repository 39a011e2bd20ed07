/*
 * Threads, the caller among them, draw indices from one atomic counter until it reaches count, so
 * quick workers take more rows.
 */
#include "Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace artgen {

void forEachIndex(int count, const std::function<void(int)>& body) {
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) body(i);
    };
    // hardware_concurrency may return 0 when unknown, hence the floor of 1.
    const int workers = std::min(count, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
}

}  // namespace artgen
