/*
 * Hands out ids by stepping on from the last one and passing over those in the set; the
 * constructor restores that state and checks each id before storing it.
 */
#include "base/timer/PETidPool.h"

#include <stdexcept>
#include <string>

PETidPool::PETidPool(int lastTid, const std::vector<int>& idsInUse) : tid(lastTid) {
    const auto valid = [](int id) { return id >= 0 && id < kTidLimit; };
    if (!valid(lastTid)) {
        throw std::invalid_argument("PETidPool: last id out of range: " + std::to_string(lastTid));
    }
    for (const int id : idsInUse) {
        if (!valid(id)) {
            throw std::invalid_argument("PETidPool: id out of range: " + std::to_string(id));
        }
        tidLst.insert(id);
    }
}

int PETidPool::Take() {
    do {
        // After 2147483646 comes 0, so the sum stays within int.
        tid = tid + 1 == kTidLimit ? 0 : tid + 1;
    } while (tidLst.contains(tid));
    tidLst.insert(tid);
    return tid;
}

void PETidPool::Release(int id) {
    tidLst.erase(id);
}
