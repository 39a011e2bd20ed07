#pragma once
// The task ids of a PETimer. Ids count up from 1, wrap to 0 before
// 2147483647 and skip ids still in use, so a long-running timer never runs
// out and never hands out one id twice. Not locked: PETimer guards it.
#include <cstddef>
#include <unordered_set>
#include <vector>

class PETidPool {
public:
    /// Ids stay below this value.
    static constexpr int kTidLimit = 2147483647;

    /// A pool whose last id handed out is `lastTid` (0 to kTidLimit - 1) and
    /// whose ids `idsInUse` are taken; throws std::invalid_argument otherwise.
    explicit PETidPool(int lastTid = 0, const std::vector<int>& idsInUse = {});

    /// Takes the next free id.
    int Take();
    /// Frees `tid` for reuse; an id not in use is ignored.
    void Release(int tid);
    /// Number of ids in use.
    std::size_t InUseCount() const { return tidLst.size(); }

private:
    int tid;
    std::unordered_set<int> tidLst;
};
