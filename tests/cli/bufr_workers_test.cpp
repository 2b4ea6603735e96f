// BUFR files decoded in worker processes: the binary form that carries a decoded file reads
// back what was written and refuses what was not; a real worker gives what the reader gives
// in-process; a worker that dies, ends or answers with rubbish is a fault naming the file,
// and the next file gets a new worker.

#include "bufr/bufr_reader.h"
#include "cli/bufr_wire.h"
#include "cli/bufr_worker.h"
#include "cli/bufr_workers.h"
#include "core/common/error.h"
#include "core/common/input_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace brisowell::cli {
namespace {

namespace fs = std::filesystem;

const std::string kGerman = std::string(BRISOWELL_FIXTURES) + "/bufr/dwd_synop_germany_2021051612.bufr";

// A decoded file with something of every kind the form carries.
WorkerReply SampleReply()
{
    // Each value differs from a default, so a field dropped by the form shows up in the
    // comparison.
    WorkerReply reply;
    reply.isBufr = true;
    ValuesReport r;
    r.wmoNumber = "10384";
    r.identifier = "0-20000-0-10384";
    r.name = "Berlin-Tempelhof \xC3\xA4";
    r.latitude = 52.47;
    r.longitude = 13.4;
    r.hasPosition = true;
    r.elevation = "48";
    r.time = DateTime::FromParts(2021, 5, 16, 11, 50, 0);
    r.originatingCentre = 78;
    // The refusal test finds this quantity by the bytes of its tenths, 123. Change the number here
    // and that search must change with it.
    r.values[Q::AirTemperature] = Quantity{123, ValueState::Reported, Unit::DegreeCelsius, 0};
    r.values[Q::SnowDepth] = Quantity{0, ValueState::Trace, Unit::Centimetre, 0};
    r.values[Q::PresentWeather] = Quantity{610, ValueState::Reported, Unit::Code, 4680};
    // A negative number beside a state other than Reported: sign and state both have to survive
    // the trip.
    r.values[Q::Precipitation1] = Quantity{-1, ValueState::NotReported, Unit::Millimetre, 60};
    r.values.check = ReportCheck::GroupOrder;
    r.values.positionsUnreliable = true;
    // The second report is left as constructed, so a report with nothing filled in is carried as
    // well.
    reply.values.reports = {r, ValuesReport{}};
    reply.values.messageCount = 44;
    // Deliberately more than the two faults listed below: the count is a value of its own and
    // can't be rebuilt from the size of the list.
    reply.values.faultCount = 3;
    // This local becomes the cause of the first fault. make_shared copies it, so the reply doesn't
    // depend on it after the return.
    FaultDetail cause{FaultKind::BufrNoEndMark, {"220"}, 0, {}};
    reply.values.faults = {FaultDetail{FaultKind::BufrMessage, {"a.bufr", "2"}, 0,
                                       std::make_shared<const FaultDetail>(cause)},
                           FaultDetail{FaultKind::FileNotRead, {"a.bufr"}, 5, {}}};
    return reply;
}

TEST(BufrWire, ADecodedFileReadsBackAsItWasWritten)
{
    const WorkerReply sent = SampleReply();
    const auto got = DecodeReply(WorkerTask::Values, EncodeReply(WorkerTask::Values, sent));
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->values.reports.size(), 2u);
    const ValuesReport& a = sent.values.reports[0];
    const ValuesReport& b = got->values.reports[0];
    EXPECT_EQ(b.wmoNumber, a.wmoNumber);
    EXPECT_EQ(b.identifier, a.identifier);
    EXPECT_EQ(b.name, a.name);
    // Exact equality of floating-point values: a form that rounded 52.47 on the way would fail
    // here.
    EXPECT_EQ(b.latitude, a.latitude);
    EXPECT_EQ(b.longitude, a.longitude);
    EXPECT_TRUE(b.hasPosition);
    EXPECT_EQ(b.elevation, a.elevation);
    EXPECT_EQ(b.time, a.time);
    EXPECT_EQ(b.originatingCentre, 78);
    EXPECT_EQ(b.values.check, ReportCheck::GroupOrder);
    EXPECT_TRUE(b.values.positionsUnreliable);
    // Runs over all quantities, not just the four that were set, so a value that comes back under
    // the wrong index is caught at both places.
    for (std::size_t q = 0; q < kQuantities; ++q) {
        SCOPED_TRACE(q);
        const Quantity& x = a.values.quantities[q];
        const Quantity& y = b.values.quantities[q];
        EXPECT_EQ(y.state, x.state);
        EXPECT_EQ(y.tenths, x.tenths);
        EXPECT_EQ(y.unit, x.unit);
        EXPECT_EQ(y.detail, x.detail);
    }
    EXPECT_EQ(got->values.messageCount, 44u);
    EXPECT_EQ(got->values.faultCount, 3u);
    ASSERT_EQ(got->values.faults.size(), 2u);
    // Compared as text because the decoded fault has a cause object of its own; comparing the
    // shared pointers would compare addresses.
    EXPECT_EQ(EnglishDescription(got->values.faults[0]), EnglishDescription(sent.values.faults[0]));
    EXPECT_EQ(got->values.faults[1].systemError, 5);

    // The other task: a reply that carries one time and no reports. Both optionals, the reply and
    // the time in it, are checked before they are dereferenced.
    WorkerReply time;
    time.isBufr = true;
    time.time = DateTime::FromParts(2021, 5, 16, 12, 0, 0);
    const auto gotTime = DecodeReply(WorkerTask::Time, EncodeReply(WorkerTask::Time, time));
    ASSERT_TRUE(gotTime && gotTime->time);
    EXPECT_EQ(*gotTime->time, *time.time);
}

TEST(BufrWire, WhatWasNotWrittenSoIsRefusedWhole)
{
    const std::string payload = EncodeReply(WorkerTask::Values, SampleReply());
    // Every cut, from nothing to one byte short.
    for (std::size_t n = 0; n < payload.size(); ++n)
        EXPECT_FALSE(DecodeReply(WorkerTask::Values, payload.substr(0, n)).has_value()) << "cut at " << n;
    struct Case {
        const char* why;
        std::string payload;
    };
    // Returns a copy with one byte replaced, so each case differs from the valid payload in one
    // place only and the cases don't affect each other.
    auto changed = [&](std::size_t at, char to) {
        std::string p = payload;
        p[at] = to;
        return p;
    };
    // 123 is written as 7B 00 00 00, low byte first. The length 4 is needed because the literal
    // contains zero bytes. Adding 4 steps over the tenths to the state byte, and the byte after
    // that is the unit. The first match is taken, so nothing written earlier in the payload may
    // contain these four bytes.
    const std::size_t stateOfFirstQuantity = payload.find(std::string("\x7B\0\0\0", 4)) + 4; // tenths 123
    const std::vector<Case> cases = {
        {"a byte after the end", payload + "x"},
        {"the reply to another task", changed(0, static_cast<char>(WorkerTask::Time))},
        {"a reply kind that does not exist", changed(1, 7)},
        {"a quantity state beyond the last", changed(stateOfFirstQuantity, 40)},
        {"a quantity sent as absent", changed(stateOfFirstQuantity, 0)},
        {"a unit beyond the last", changed(stateOfFirstQuantity + 1, 99)},
        {"a count of reports the bytes cannot hold",
         [&] {
             // In a reply without reports the count is the last four bytes. They become FF FF FF
             // 7F, which is 2,147,483,647, with no byte following, so the decoder has to refuse
             // the count by what is left to read.
             WorkerReply r;
             r.isBufr = true;
             std::string p = EncodeReply(WorkerTask::Values, r);
             p.replace(p.size() - 4, 4, "\xFF\xFF\xFF\x7F");
             return p;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(DecodeReply(WorkerTask::Values, c.payload).has_value());
    }
    // A frame's checksum covers its payload.
    std::string frame = Frame(payload);
    // A frame is head, payload, checksum in that order; the two substr calls cut it at those
    // borders.
    const std::string body = frame.substr(kFrameHeadBytes, payload.size());
    EXPECT_TRUE(FrameChecksumMatches(body, frame.substr(kFrameHeadBytes + payload.size())));
    // Flips one bit inside the payload and leaves the stored checksum as it was, so the two can no
    // longer agree.
    frame[kFrameHeadBytes + 20] ^= 1;
    EXPECT_FALSE(FrameChecksumMatches(frame.substr(kFrameHeadBytes, payload.size()),
                                      frame.substr(kFrameHeadBytes + payload.size())));
    // Eight bytes of text that don't begin with the mark BRW1 must give no length at all.
    EXPECT_FALSE(FramePayloadLength("HTTP/1.1").has_value());
}

TEST(BufrWorkers, AWorkerGivesWhatTheReaderGivesInTheToolsOwnProcess)
{
    BufrWorkers workers({BRISOWELL_DECODE_TOOL, std::string(kBufrWorkerOption)}, 2);
    const std::string bytes = readWholeFile(kGerman);
    // The same bytes go through the reader here and through a worker below; the in-process result
    // is the yardstick.
    const std::optional<ValuesFile> own = ReadBufrValues(bytes, kGerman);
    const std::optional<ValuesFile> theirs = workers.valuesFile(bytes, kGerman);
    ASSERT_TRUE(own && theirs);
    ASSERT_EQ(theirs->reports.size(), own->reports.size());
    for (std::size_t i = 0; i < own->reports.size(); ++i) {
        const ValuesReport& a = own->reports[i];
        const ValuesReport& b = theirs->reports[i];
        // ASSERT rather than EXPECT in these loops: the first difference ends the test instead of
        // printing one failure for every report and quantity.
        ASSERT_EQ(b.wmoNumber + b.identifier + b.name + b.elevation, a.wmoNumber + a.identifier + a.name + a.elevation);
        ASSERT_EQ(b.time, a.time);
        for (std::size_t q = 0; q < kQuantities; ++q)
            ASSERT_EQ(b.values.quantities[q].tenths, a.values.quantities[q].tenths) << i << " " << q;
    }
    // fileAndTime takes a path instead of bytes. Its return value says whether the file was
    // accepted, and the time comes back through the second argument.
    std::optional<DateTime> time;
    EXPECT_TRUE(workers.fileAndTime(kGerman, time));
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(*time, DateTime::FromParts(2021, 5, 16, 12, 0, 0));
    // Bulletins need no worker; a file that cannot be read is named as the reader names it.
    EXPECT_FALSE(workers.valuesFile("\x01\r\r\n001\r\r\nSMDL01 EDZW 011200\r\r\n", "b_syn.wmo").has_value());
    EXPECT_FALSE(workers.fileAndTime(std::string(BRISOWELL_FIXTURES) + "/no such file.bufr", time));
}

// A worker that goes wrong: a shell standing in for the tool, with the socket as its standard
// input (so "head -c" reads the request and ">&0" writes to the tool).
struct FailingCase {
    const char* why;
    std::string script;
    std::string fault; // part of the fault's text
};

TEST(BufrWorkers, AWorkerThatGoesWrongIsAFaultNamingTheFile)
{
    // Small enough for the socket to take it whole while the shell reads only its start.
    const std::string bytes = readWholeFile(std::string(BRISOWELL_FIXTURES) + "/bufr/synop_wigos.bufr");
    // printf writes octal bytes: BRW1, a four-byte length with the low byte first, the payload,
    // then the checksum. \377\377\377\177 announces 2,147,483,647 bytes; \002\000\000\000
    // announces two, followed by XXXX as the checksum; \100 announces 64, of which two are sent.
    // "exec sleep 30" keeps the socket open, so the fault must come from the bytes received and
    // not from the worker's end. In the last case the shell ends after printf, hence exit status
    // 0.
    const std::vector<FailingCase> cases = {
        {"killed by a signal while decoding", "kill -SEGV $$", "was ended by signal 11"},
        {"ended without answering", "exit 3", "ended without an answer (exit status 3)"},
        {"answered with text that is no frame", "head -c 100 >/dev/null; printf 'HTTP/1.1 200 OK\\r\\n\\r\\n' >&0; exec sleep 30",
         "sent no readable answer"},
        {"announced a frame larger than any reply (and then waited)",
         "head -c 100 >/dev/null; printf 'BRW1\\377\\377\\377\\177' >&0; exec sleep 30", "sent no readable answer"},
        {"sent a frame whose checksum is wrong",
         "head -c 100 >/dev/null; printf 'BRW1\\002\\000\\000\\000\\002\\001XXXX' >&0; exec sleep 30",
         "sent no readable answer"},
        {"ended in the middle of its answer", "head -c 100 >/dev/null; printf 'BRW1\\100\\000\\000\\000\\002\\001' >&0",
         "ended without an answer (exit status 0)"},
    };
    for (const FailingCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A new pool of one for each case, so no case meets a process left by the one before.
        BufrWorkers workers({"/bin/sh", "-c", c.script}, 1);
        try {
            // The bytes are handed over, so this path serves as the name expected in the fault;
            // the space in it must come through unchanged.
            workers.valuesFile(bytes, "/data/dwd 12.bufr");
            // Reached only when nothing was thrown; without it a worker whose failure went
            // unnoticed would pass.
            ADD_FAILURE() << "no fault";
        } catch (const CoreError& e) {
            const std::string text = EnglishDescription(e.fault());
            EXPECT_NE(text.find("/data/dwd 12.bufr"), std::string::npos) << text;
            EXPECT_NE(text.find(c.fault), std::string::npos) << text;
        }
    }
}

TEST(BufrWorkers, TheNextFileGetsANewWorker)
{
    // The first worker dies; the one started after it is the real one.
    const fs::path flag = fs::temp_directory_path() / ("brisowell_worker_flag_" + std::to_string(::getpid()));
    // A flag left behind under the same process number would make the very first worker the real
    // one, and the expected fault would not come.
    fs::remove(flag);
    // Without the flag the shell creates it and kills itself; with the flag it becomes the real
    // tool. The touch has to come before the kill, or every start would die. exec keeps the
    // shell's standard input, which is the socket the worker talks through.
    const std::string script = "if [ -e '" + flag.string() + "' ]; then exec '" + BRISOWELL_DECODE_TOOL + "' " +
                               std::string(kBufrWorkerOption) + "; else touch '" + flag.string() +
                               "'; kill -KILL $$; fi";
    // With a single worker the second call can't be served by another process that was already
    // running.
    BufrWorkers workers({"/bin/sh", "-c", script}, 1);
    const std::string bytes = readWholeFile(kGerman);
    EXPECT_THROW(workers.valuesFile(bytes, kGerman), CoreError);
    const std::optional<ValuesFile> second = workers.valuesFile(bytes, kGerman);
    ASSERT_TRUE(second.has_value());
    // The full number of reports shows that the new worker's answer is complete and holds nothing
    // from the failed attempt.
    EXPECT_EQ(second->reports.size(), 1031u);
    fs::remove(flag);
}

} // namespace
} // namespace brisowell::cli
