#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace brisowell {

// Ordered delivery for items whose output comes in pieces: produce(i, emit) runs on one of
// `jobs` threads and hands each piece of item i to emit(Piece&&); deliverPiece(i, piece) gets
// them on the calling thread in the order of i and, within an item, in the order emitted,
// while later pieces are still being made; deliver(i, result) follows the last piece of i.
// An item waits in emit while maxPieces of its pieces wait for their turn, so memory follows
// the items in flight and maxPieces, never the size of an item's output: the item at the head
// of the order flows straight through, the others stop after a few pieces. emit returns
// false once the run is stopping (an exception from deliverPiece or deliver): the item should
// then end soon; what it emits after that is dropped. An exception from produce(i) is thrown
// again after the pieces i emitted before it.
template <typename Piece, typename Produce, typename DeliverPiece, typename Deliver>
void OrderedParallelPieces(std::size_t count, unsigned jobs, std::size_t maxPieces, Produce produce,
                           DeliverPiece deliverPiece, Deliver deliver)
{
    using Emit = std::function<bool(Piece&&)>;
    using Result = std::invoke_result_t<Produce&, std::size_t, Emit&>;
    jobs = std::max(1u, jobs);
    maxPieces = std::max<std::size_t>(1, maxPieces);
    if (jobs == 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            Emit emit = [&](Piece&& piece) {
                deliverPiece(i, std::move(piece));
                return true;
            };
            Result result = produce(i, emit);
            deliver(i, std::move(result));
        }
        return;
    }
    const std::size_t window = 2 * static_cast<std::size_t>(jobs);
    struct Slot {
        std::deque<Piece> pieces;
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
            Emit emit = [&, i](Piece&& piece) {
                std::unique_lock lock(mutex);
                Slot& slot = slots[i % window];
                changed.wait(lock, [&] { return stop || slot.pieces.size() < maxPieces; });
                if (stop)
                    return false;
                slot.pieces.push_back(std::move(piece));
                changed.notify_all();
                return true;
            };
            std::optional<Result> result;
            std::exception_ptr fault;
            try {
                result.emplace(produce(i, emit));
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
            Slot& slot = slots[i % window];
            for (;;) {
                std::optional<Piece> piece;
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return slot.done || !slot.pieces.empty(); });
                    if (!slot.pieces.empty()) {
                        piece.emplace(std::move(slot.pieces.front()));
                        slot.pieces.pop_front();
                    }
                }
                if (!piece)
                    break; // done, and every piece handed on
                changed.notify_all(); // room for the producer of item i
                deliverPiece(i, std::move(*piece));
            }
            Slot taken;
            {
                std::lock_guard lock(mutex);
                taken = std::move(slot);
                slot = Slot{};
            }
            if (taken.fault)
                std::rethrow_exception(taken.fault);
            deliver(i, std::move(*taken.result));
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

// Runs work(i) for i = 0 .. count-1 on `jobs` threads and hands every result to deliver(i, result)
// on the calling thread, strictly in the order of i, whatever order the threads finish in.
// At most 2 × jobs results exist at any time (being made or waiting for their turn): a thread
// that runs that far ahead of the delivery waits, so memory follows the items in flight,
// not count. An exception from work(i) is thrown again when item i's turn comes; one from
// deliver stops the threads and leaves this function.
template <typename Work, typename Deliver>
void OrderedParallel(std::size_t count, unsigned jobs, Work work, Deliver deliver)
{
    // Items without pieces: the same ordering, bound and fault rules.
    using Emit = std::function<bool(std::monostate&&)>;
    OrderedParallelPieces<std::monostate>(
        count, jobs, 1, [&work](std::size_t i, Emit&) { return work(i); }, [](std::size_t, std::monostate&&) {},
        deliver);
}

} // namespace brisowell
