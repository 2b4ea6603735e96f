#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace brisowell {

// Runs work(i) for i = 0 .. count-1 on `jobs` threads and hands every result to deliver(i, result)
// on the calling thread, strictly in the order of i, whatever order the threads finish in.
// At most 2 × jobs results exist at any time (being made or waiting for their turn): a thread
// that runs that far ahead of the delivery waits, so memory follows the items in flight,
// not count. An exception from work(i) is thrown again when item i's turn comes; one from
// deliver stops the threads and leaves this function.
template <typename Work, typename Deliver>
void OrderedParallel(std::size_t count, unsigned jobs, Work work, Deliver deliver)
{
    using Result = std::invoke_result_t<Work&, std::size_t>;
    jobs = std::max(1u, jobs);
    if (jobs == 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            deliver(i, work(i));
        return;
    }
    const std::size_t window = 2 * static_cast<std::size_t>(jobs);
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr fault;
        bool done = false;
    };
    std::vector<Slot> slots(window);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t nextStart = 0;
    std::size_t nextDeliver = 0;
    bool stop = false;

    auto worker = [&] {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || nextStart >= count || nextStart < nextDeliver + window; });
                if (stop || nextStart >= count)
                    return;
                i = nextStart++;
            }
            std::optional<Result> result;
            std::exception_ptr fault;
            try {
                result.emplace(work(i));
            } catch (...) {
                fault = std::current_exception();
            }
            std::lock_guard lock(mutex);
            Slot& slot = slots[i % window];
            slot.result = std::move(result);
            slot.fault = fault;
            slot.done = true;
            changed.notify_all();
        }
    };

    std::vector<std::thread> threads;
    threads.reserve(std::min<std::size_t>(jobs, count));
    auto finish = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        for (std::thread& t : threads)
            t.join();
    };
    try {
        for (std::size_t t = 0; t < std::min<std::size_t>(jobs, count); ++t)
            threads.emplace_back(worker);
        for (std::size_t i = 0; i < count; ++i) {
            Slot taken;
            {
                std::unique_lock lock(mutex);
                Slot& slot = slots[i % window];
                changed.wait(lock, [&] { return slot.done; });
                taken = std::move(slot);
                slot = Slot{};
            }
            if (taken.fault)
                std::rethrow_exception(taken.fault);
            deliver(i, std::move(*taken.result));
            // Only now may a thread start the item that takes this one's place.
            {
                std::lock_guard lock(mutex);
                ++nextDeliver;
            }
            changed.notify_all();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

} // namespace brisowell
