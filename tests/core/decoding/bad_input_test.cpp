/*
 * Feeds damaged, misordered and random bulletin bytes to the whole decoding run. Every input goes
 * through decodeEverywhere, which decodes it once for each selection and accepts either a
 * consistent result or a CoreError with a message. The tests do not check what was decoded, only
 * that the decoder ends in one of these two ways.
 */
#include "bulletins.h"
#include "catalogs.h"
#include "core/common/error.h"
#include "core/decoding/decoding_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace brisowell;
using brisowell::testing::bulletin;
using brisowell::testing::german;

namespace {

// Decodes the bytes for every entry of a small country list and the region. Any outcome
// is fine as long as it is a result or a CoreError: no crash, no other exception.
void decodeEverywhere(const std::string& bytes, const std::string& name = "08120112_syn.wmo")
{
    // The input takes pointers to both tables. Being static, they are built once and outlive every
    // call.
    static const StationDirectory stations(
        {{"10384", "Berlin", 52.5, 13.4, "49"}, {"12345", "Somewhere", 50, 10, "100"}});
    static const CountryTable countries = [] {
        CountryTable t;
        t.rows = {{"Deutschland", "DL", ""}, {"Frankreich", "FR", ""}, {"Leer", "", ""}, {"Mitteleuropa", "", ""}};
        t.preselected = 0;
        return t;
    }();
    // Index -1 stands for the region, with "x" as its name, and 0 to 3 are the rows of the list,
    // so each input is decoded five times.
    for (int k = -1; k < static_cast<int>(countries.rows.size()); ++k) {
        DecodeInput in;
        in.fileBytes = bytes;
        in.filePath = name;
        in.selection = {k < 0 ? std::string("x") : countries.rows[static_cast<std::size_t>(k)].CountryName, k};
        in.stations = &stations;
        in.countries = &countries;
        in.catalog = &german();
        try {
            const DecodeResult r = ReadData(in);
            // Cells and visibility run parallel to the table rows, and ObsCount repeats their
            // number; a report dropped halfway would break one of these.
            ASSERT_EQ(r.cells.size(), r.table.rows.size());
            ASSERT_EQ(r.RowVisible.size(), r.table.rows.size());
            ASSERT_EQ(static_cast<std::size_t>(r.table.ObsCount), r.table.rows.size());
        } catch (const CoreError& e) {
            ASSERT_NE(std::string(e.what()), "");
        }
    }
}

} // namespace

TEST(BadInput, MalformedReportsGiveResultsOrClearErrors)
{
    const std::string head = "AAXX 01121\r\r\n";
    // Some literals are split because a hex escape takes in every hex digit that follows:
    // "\xff806" would be read as one escape. The NUL is appended as a character, since a plain
    // literal would end the string there.
    const std::string bodies[] = {
        "10384=",                                            // only a station number
        "10384 11458 72806 10123 20089 39876 40123 52",      // truncated, no end mark
        "10384 11458 72806 1",                               // cut inside a group
        "10384 11458 72806 10123 20089 39876 40123 7-1//=",  // minus sign in a code
        "10384 1145\x80 7\xff" "806 10123 20089 39876 40123 52015=", // bytes above 127
        std::string("10384 11458 72806 10123 20") + '\0' + "89 39876 40123 52015=", // NUL byte
        "10384 11458 72806 10123 20089 39876 41E99 51E99 333 91199 41E9=",
        "12345 11458 72806 1-999 2-999 3-999 4-999 5-999 7--99 333 911-9 4-999=",
        "========================================",
        "AAXX AAXX AAXX AAXX AAXX AAXX AAXX AAXX",
        "10384 11458 72806 333 333 333 333 333 333 333 333 333=",
        "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n=",
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        decodeEverywhere(bulletin("SMDL01 EDZW 011200", head + body));
        // The file name "x" also leaves the decoder without any digits to take a date from.
        decodeEverywhere(bulletin("SMFR01 LFPW 011200", head + body), "x");
    }
}

TEST(BadInput, HeadingsAndFramingOutOfOrder)
{
    // "\x03" stands apart from "AAXX" because A is a hex digit and would become part of the
    // escape.
    const std::string inputs[] = {
        "",
        "\n",
        "\nSMDL",                       // heading at the very end, no end-of-text
        "\x03\x03\x03\nSMDL\x03",
        "\nSMDL01\nAAXX",               // no end-of-text after the heading
        "\nSMDL01\x03" "AAXX 01121\n10384 11458 72806 10123 20089 39876=\x03",
        "\nSMDLAAXX\x03",
        "\nSMFR01 AAXX 0112",
    };
    for (const auto& in : inputs) {
        SCOPED_TRACE(in);
        decodeEverywhere(in);
        decodeEverywhere(in, "");
        // Twenty nines exceed a 64-bit integer, and the next name puts minus signs where digits
        // are expected.
        decodeEverywhere(in, "99999999999999999999");
        decodeEverywhere(in, "-9-9-9-9-9");
    }
}

TEST(BadInput, MegabytesOfRandomBytes)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 gen(20261214);
    std::string bytes(3 << 20, '\0');
    // Mostly random, with enough structure sprinkled in to reach the decoders.
    const std::string pieces[] = {"\nSMDL", "\nSMFR", "AAXX 01121 ", "\x03", "=", " 333 ", " 1", " 4", "911"};
    std::uniform_int_distribution<int> byte(0, 255);
    // Of the 201 values, 0 to 8 choose a piece, 9 to 119 a digit, 120 to 149 a blank and the rest
    // a random byte. Digits and blanks dominate, as in real groups.
    std::uniform_int_distribution<int> pick(0, 200);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int p = pick(gen);
        if (p < static_cast<int>(std::size(pieces))) {
            for (char c : pieces[p]) {
                // A piece that starts close to the end is cut there instead of running past the
                // buffer.
                if (i >= bytes.size())
                    break;
                bytes[i++] = c;
            }
            // The loop above leaves i one past the last byte written. Without this step back, the
            // ++i of the outer loop would skip a byte and leave a NUL after each piece.
            --i;
        } else if (p < 120) {
            bytes[i] = static_cast<char>('0' + p % 10);
        } else if (p < 150) {
            bytes[i] = ' ';
        } else {
            bytes[i] = static_cast<char>(byte(gen));
        }
    }
    decodeEverywhere(bytes);
}
