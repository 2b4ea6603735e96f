// OrderedParallel: results in order whatever the threads do, a bounded number in flight, and
// faults of an item or of the delivery handed on without losing or hanging a thread.

#include "core/common/ordered_parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using brisowell::OrderedParallel;
using brisowell::OrderedParallelPieces;
using Emit = std::function<bool(std::string&&)>;

// Later items finish first, so any reordering by the threads would show.
void slowerForEarlierItems(std::size_t i, std::size_t count)
{
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (count - i % count)));
}

TEST(OrderedParallel, DeliversEveryItemInOrderWithAtMostTwiceTheJobsInFlight)
{
    for (unsigned jobs : {1u, 2u, 3u, 8u}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        constexpr std::size_t kCount = 60;
        std::atomic<int> inFlight{0};
        std::atomic<int> mostInFlight{0};
        std::vector<std::size_t> delivered;
        OrderedParallel(
            kCount, jobs,
            [&](std::size_t i) {
                const int now = ++inFlight;
                for (int seen = mostInFlight; now > seen && !mostInFlight.compare_exchange_weak(seen, now);) {
                }
                slowerForEarlierItems(i, 7);
                return i * 10;
            },
            [&](std::size_t i, std::size_t value) {
                --inFlight; // a result counts until it is delivered
                EXPECT_EQ(value, i * 10);
                delivered.push_back(i);
            });
        ASSERT_EQ(delivered.size(), kCount);
        for (std::size_t i = 0; i < kCount; ++i)
            EXPECT_EQ(delivered[i], i);
        EXPECT_LE(mostInFlight.load(), static_cast<int>(2 * jobs));
    }
}

TEST(OrderedParallel, HandsOnFaultsAtTheirTurnAndStops)
{
    struct Case {
        const char* why;
        bool workThrows;
        std::size_t faultAt;
    };
    for (const Case& c : {Case{"an item fails: the ones before it are delivered", true, 5},
                          Case{"the delivery fails: nothing after it is delivered", false, 5}}) {
        SCOPED_TRACE(c.why);
        std::vector<std::size_t> delivered;
        std::atomic<std::size_t> started{0};
        EXPECT_THROW(OrderedParallel(
                         1000, 2,
                         [&](std::size_t i) {
                             ++started;
                             slowerForEarlierItems(i, 3);
                             if (c.workThrows && i == c.faultAt)
                                 throw std::runtime_error("damaged");
                             return i;
                         },
                         [&](std::size_t i, std::size_t) {
                             if (!c.workThrows && i == c.faultAt)
                                 throw std::runtime_error("cannot write");
                             delivered.push_back(i);
                         }),
                     std::runtime_error);
        EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
        EXPECT_LE(started.load(), c.faultAt + 1 + 4); // the threads stopped, they did not run on
    }
}

// Item i emits 3 * (i % 4) pieces "i.k": every piece in the order of the items and then of
// its emission, each item's result after its pieces, and never more than maxPieces of an
// item waiting, however many it makes (the head item makes far more than that).
TEST(OrderedParallelPieces, HandsOnEveryPieceInOrderWithFewWaiting)
{
    for (unsigned jobs : {1u, 2u, 3u, 8u}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        constexpr std::size_t kCount = 40;
        constexpr std::size_t kMaxPieces = 2;
        std::mutex mutex;
        std::vector<int> waiting(kCount, 0);
        int mostWaiting = 0;
        std::vector<std::string> delivered;
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < kCount; ++i) {
            for (std::size_t k = 0; k < 3 * (i % 4); ++k)
                expected.push_back(std::to_string(i) + "." + std::to_string(k));
            expected.push_back("end " + std::to_string(i));
        }
        OrderedParallelPieces<std::string>(
            kCount, jobs, kMaxPieces,
            [&](std::size_t i, const Emit& emit) {
                slowerForEarlierItems(i, 7);
                for (std::size_t k = 0; k < 3 * (i % 4); ++k) {
                    {
                        // Counted from before the call: a piece waits from when it is offered.
                        std::lock_guard lock(mutex);
                        mostWaiting = std::max(mostWaiting, ++waiting[i]);
                    }
                    EXPECT_TRUE(emit(std::to_string(i) + "." + std::to_string(k)));
                }
                return "end " + std::to_string(i);
            },
            [&](std::size_t i, std::string piece) {
                {
                    std::lock_guard lock(mutex);
                    --waiting[i];
                }
                delivered.push_back(std::move(piece));
            },
            [&](std::size_t, std::string end) { delivered.push_back(std::move(end)); });
        EXPECT_EQ(delivered, expected);
        // Those waiting, and at most one being offered and one being handed on.
        EXPECT_LE(mostWaiting, static_cast<int>(kMaxPieces) + 2);
    }
}

TEST(OrderedParallelPieces, FaultsComeAtTheirTurnAndAStoppedRunEndsItsItems)
{
    struct Case {
        const char* why;
        bool produceThrows;
    };
    for (const Case& c : {Case{"an item fails after two pieces: they come first, then the fault", true},
                          Case{"the writer fails: the items still making pieces are told to stop", false}}) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> delivered;
        std::atomic<int> refused{0};
        EXPECT_THROW(OrderedParallelPieces<std::string>(
                         200, 2, 1,
                         [&](std::size_t i, const Emit& emit) {
                             for (int k = 0; k < 50; ++k) {
                                 if (c.produceThrows && i == 3 && k == 2)
                                     throw std::runtime_error("damaged");
                                 if (!emit(std::to_string(i))) {
                                     ++refused;
                                     break;
                                 }
                             }
                             return i;
                         },
                         [&](std::size_t i, std::string piece) {
                             if (!c.produceThrows && i == 3)
                                 throw std::runtime_error("cannot write");
                             delivered.push_back(std::move(piece));
                         },
                         [&](std::size_t, std::size_t) {}),
                     std::runtime_error);
        const std::size_t before = c.produceThrows ? 3 * 50 + 2 : 3 * 50;
        ASSERT_EQ(delivered.size(), before);
        EXPECT_EQ(delivered.back(), c.produceThrows ? "3" : "2");
        if (!c.produceThrows) {
            EXPECT_GE(refused.load(), 1) << "the item at the head was waiting to hand on a piece";
        }
    }
}

} // namespace
