// OrderedParallel: results in order whatever the threads do, a bounded number in flight, and
// faults of an item or of the delivery handed on without losing or hanging a thread.

#include "core/common/ordered_parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using brisowell::OrderedParallel;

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

} // namespace
