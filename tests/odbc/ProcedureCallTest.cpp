/*
 * Checks procedureCallText. It turns a procedure name, a count of inputs and a return-value flag
 * into ODBC call escape text, with one ? per input and no parentheses when there are none. A name
 * that is not an identifier is refused with a kErrCommand db::Error.
 */
#include <gtest/gtest.h>

#include "platform/db/Error.h"
#include "platform/db/odbc/OdbcBackend.h"

namespace {

using db::odbc::procedureCallText;

struct CallCase {
    const char* name;
    std::size_t inputs;
    bool returnValue;
    const char* text;
};

TEST(ProcedureCall, EscapeText) {
    const CallCase cases[] = {
        {"spUpdateGodownStockSpecial", 6, true, "{? = call spUpdateGodownStockSpecial(?, ?, ?, ?, ?, ?)}"},
        {"spOne", 1, true, "{? = call spOne(?)}"},
        {"spNone", 0, true, "{? = call spNone}"},
        {"dbo.spUpdate", 2, true, "{? = call dbo.spUpdate(?, ?)}"},
        {"[dbo].[sp Update]", 1, true, "{? = call [dbo].[sp Update](?)}"},
        {"spOne", 2, false, "{call spOne(?, ?)}"},
        {"#tempProc", 0, false, "{call #tempProc}"},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(procedureCallText(c.name, c.inputs, c.returnValue), c.text);
    }
}

TEST(ProcedureCall, NameThatIsNotAnIdentifierIsRefused) {
    // Refused names include the empty string and names with separators, quotes or parentheses. So
    // are names starting with a digit, dotted names with an empty part, and unbalanced or empty
    // brackets.
    const char* names[] = {"", "sp;DROP TABLE x", "sp x", "sp(1)", "sp'", "1sp", "dbo.", ".sp", "[dbo", "[]", "sp--"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        try {
            // Called with two arguments, so the return-value flag takes its default.
            procedureCallText(name, 1);
            ADD_FAILURE() << "accepted";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::kErrCommand);
            EXPECT_NE(e.description().find("is not a stored procedure name"), std::string::npos);
        }
    }
}

}  // namespace
