// How `despatch sql` cuts its input into batches and prints values.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "platform/vb/Runtime.h"

namespace {

// Each case feeds a whole script to splitBatches and expects its batches in order. A line
// separates batches only when, with blanks and a trailing carriage return removed, it reads GO in
// any case. So 'GO' inside a string and GOTO stay as statement text.
TEST(SqlBatches, SplitAtLinesHoldingOnlyGo) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> batches;
    };
    // Every expected batch ends each of its lines with a single newline, even when the input used
    // CRLF or had no newline at the end. Batches of only blank lines and comments are dropped,
    // while a comment ahead of a statement is kept with it.
    const std::vector<Case> cases{
        {"upper case", "select 1\nGO\nselect 2\nGO\n", {"select 1\n", "select 2\n"}},
        {"any case and blanks", "select 1\n  go  \nselect 2\n\tGo\n", {"select 1\n", "select 2\n"}},
        {"no final GO", "select 1\nGO\nselect 2", {"select 1\n", "select 2\n"}},
        {"carriage returns", "select 1\r\nGO\r\nselect 2\r\n", {"select 1\n", "select 2\n"}},
        {"GO inside a line is text", "select 'GO'\nselect GOTO\n", {"select 'GO'\nselect GOTO\n"}},
        {"empty and comment-only batches dropped", "GO\n\nGO\n-- note\n/* block */\nGO\nselect 1\n",
         {"select 1\n"}},
        {"comment before a statement kept", "-- count\nselect 1\nGO\n", {"-- count\nselect 1\n"}},
        {"several lines in one batch", "update a set b=1\nwhere c=2\nGO", {"update a set b=1\nwhere c=2\n"}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        // The case name goes into the failure message so that a broken case can be found among the
        // others.
        EXPECT_EQ(host::splitBatches(in), c.batches) << c.name;
    }
}

// leadingKeyword skips whitespace and both comment styles, however many follow each other, and
// returns the first word in upper case. A batch holding only a comment gives an empty string. GO
// inside a procedure name has no effect on it.
TEST(SqlBatches, LeadingKeywordSkipsBlanksAndComments) {
    struct Case {
        const char* batch;
        const char* keyword;
    };
    for (const Case& c : {Case{"select 1", "SELECT"}, Case{"  \n\tSeLeCt 1", "SELECT"},
                          Case{"-- list\nselect 1", "SELECT"}, Case{"/* a */ /* b */ update x set y=1", "UPDATE"},
                          Case{"with t as (select 1 a) select a from t", "WITH"},
                          Case{"exec spUpdateGodownStockSpecial 1, 1, 'F'", "EXEC"}, Case{"-- only", ""}})
        EXPECT_EQ(host::leadingKeyword(c.batch), c.keyword) << c.batch;
}

// Expected plain forms: Null prints as NULL and booleans as 1 or 0. Doubles use as many digits as
// needed with no exponent or trailing zeros, so 12.0 gives 12, 1e20 gives 21 digits and -0.0 gives
// 0. Strings print unquoted. Dates print as year-month-day hours:minutes:seconds with three places
// for milliseconds.
TEST(SqlValues, PrintedPlainly) {
    struct Case {
        vb::Variant value;
        const char* text;
    };
    const Case cases[] = {
        {vb::Variant(vb::Null), "NULL"},
        {vb::Variant(12), "12"},
        {vb::Variant(-7), "-7"},
        {vb::Variant(1.5), "1.5"},
        {vb::Variant(12.0), "12"},
        {vb::Variant(0.1 + 0.2), "0.30000000000000004"},
        {vb::Variant(1e20), "100000000000000000000"},
        {vb::Variant(0.000001), "0.000001"},
        {vb::Variant(-0.0), "0"},
        {vb::Variant(true), "1"},
        {vb::Variant(false), "0"},
        {vb::Variant("it's"), "it's"},
        {vb::Variant(""), ""},
        {vb::Variant(vb::DateTime(2026, 12, 11, 9, 5, 7.25)), "2026-12-11 09:05:07.250"},
        {vb::Variant(vb::DateSerial(2026, 1, 2)), "2026-01-02 00:00:00.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::formatValue(c.value), c.text);
}

}  // namespace
