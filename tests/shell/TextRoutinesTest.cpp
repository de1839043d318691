/*
 * Checks the shell's text helpers: how server error texts are shortened for display, date and
 * number validation for typed text, and word capitalisation. The error cases run as a
 * parameterised suite on the data-module fixture, and the rest are plain table tests.
 */
#include "shell/TextRoutines.h"

#include "tests/support/DmFixture.h"

using namespace zx::shell;

namespace {

struct ErrorTextCase
{
    const char* name;
    QString server;
    QString shown; ///< with debug off; with debug on the server's text is shown whole
};

class OraErrText : public zx::test::DmFixture, public ::testing::WithParamInterface<ErrorTextCase>
{
};

} // namespace

// With debug off, an ORA-20010 text loses its "ORA-20010: " prefix and every line after the first,
// but keeps the first line's newline. Other ORA codes are shown unchanged, and a long message
// keeps 1000 of its characters. With debug on, every text is returned as it is.
TEST_P(OraErrText, ApplicationErrorsLoseTheirPrefixAndStackUnlessDebugging)
{
    const ErrorTextCase& c = GetParam();
    EXPECT_EQ(ora_err_text(c.server), c.shown);
    set_debug_mode(true);
    EXPECT_EQ(ora_err_text(c.server), c.server);
}

INSTANTIATE_TEST_SUITE_P(Texts, OraErrText,
    ::testing::Values(
        ErrorTextCase {"ApplicationErrorWithStack",
            "ORA-20010: User SCOTT does not exist !\nORA-06512: at \"ZANTORIX.P_ACM_USER_DROP\", line 12\n"
            "ORA-06512: at line 2",
            "User SCOTT does not exist !\n"},
        ErrorTextCase {"ApplicationErrorAlone", "ORA-20010: Policy in use !", "Policy in use !"},
        ErrorTextCase {"PrivilegeError", "ORA-01031: insufficient privileges\nORA-06512: at line 2",
            "ORA-01031: insufficient privileges\nORA-06512: at line 2"},
        ErrorTextCase {"ConstraintError", "ORA-00001: unique constraint (ZANTORIX.PK_ALN) violated",
            "ORA-00001: unique constraint (ZANTORIX.PK_ALN) violated"},
        ErrorTextCase {"LongMessageKeepsAThousandCharacters", "ORA-20010: " + QString(1500, 'x'), QString(1000, 'x')}),
    [](const ::testing::TestParamInfo<ErrorTextCase>& info) { return info.param.name; });

// Years run from 1 to 9999. February 29 follows the Gregorian rule: 2016 and 2000 are leap years,
// 2015 and 1900 are not. Day and month must be whole numbers within range, so "1.5", "x", "00" and
// "13" fail.
TEST(TextRoutines, IsValidDate)
{
    struct Case
    {
        QString day, month, year;
        bool valid;
    };
    const Case cases[] = {
        {"29", "02", "2015", false},
        {"29", "02", "2016", true},
        {"29", "02", "1900", false},
        {"29", "02", "2000", true},
        {"31", "04", "2020", false},
        {"31", "12", "9999", true},
        {"01", "01", "1", true},
        {"01", "01", "0", false},
        {"01", "01", "10000", false},
        {"00", "01", "2020", false},
        {"01", "13", "2020", false},
        {"01", "00", "2020", false},
        {"ab", "01", "2020", false},
        {"01", "x", "2020", false},
        {"01", "01", "", false},
        {"1.5", "01", "2020", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_valid_date(c.day, c.month, c.year), c.valid)
            << c.day.toStdString() << "-" << c.month.toStdString() << "-" << c.year.toStdString();
    }
}

// Accepts an optional sign and the 32-bit signed range, so 2147483647 passes and 2147483648 fails.
// Blanks, decimals and exponents are refused.
TEST(TextRoutines, IsInteger)
{
    const std::pair<QString, bool> cases[] = {
        {"0", true},
        {"42", true},
        {"-7", true},
        {"+7", true},
        {"2147483647", true},
        {"", false},
        {"2147483648", false},
        {"4.2", false},
        {"12a", false},
        {"a", false},
        {"1e3", false},
        {" ", false},
    };
    for (const auto& [text, integer] : cases)
        EXPECT_EQ(is_integer(text), integer) << text.toStdString();
}

// Ids are what a NUMBER id holds: 64 bits, beyond the 32 bits of is_integer.
TEST(TextRoutines, IsId)
{
    // Surrounding blanks are allowed, and the limit is 9223372036854775807, the largest 64-bit
    // signed value. Text with anything besides digits, such as "1 or 1=1", is refused.
    const std::pair<QString, bool> cases[] = {
        {"42", true},
        {"2147483648", true},
        {"9223372036854775807", true},
        {" 17 ", true},
        {"9223372036854775808", false},
        {"", false},
        {"4.2", false},
        {"1 or 1=1", false},
    };
    for (const auto& [text, id] : cases)
        EXPECT_EQ(is_id(text), id) << text.toStdString();
}

TEST(TextRoutines, InitCap)
{
    // Only a space starts a new word: "O'neil" and "Tab\tsep" keep the rest lowercase. Runs of
    // blanks and leading blanks are kept.
    const std::pair<QString, QString> cases[] = {
        {"JOHN  SMITH", "John  Smith"},
        {"o'neil DBA", "O'neil Dba"},
        {"", ""},
        {" leading blank", " Leading Blank"},
        {"x", "X"},
        {"tab\tSEP", "Tab\tsep"},
    };
    for (const auto& [text, capped] : cases)
        EXPECT_EQ(init_cap(text), capped) << text.toStdString();
}
