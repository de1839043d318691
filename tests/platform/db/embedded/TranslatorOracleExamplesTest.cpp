// Oracle's documented examples, run through the translator on SQLite: each gives the result its page
// in Oracle's SQL Language Reference shows (rows as "v1|v2; ...", nulls as "<null>"), or, where the
// page states a rule rather than an example, the result the rule gives.
#include "TranslatorFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqlTree.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <memory>
#include <span>

namespace {

#define SQLRF "https://docs.oracle.com/en/database/oracle/oracle-database/19/sqlrf/"

struct ExampleCase
{
    const char* name;
    const char* sql;
    const char* result;
    const char* page;
};

void PrintTo(const ExampleCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.page << ")";
}

/// How an example names its select items: as the page writes it, every item of the outer select
/// lists given an alias without AS (`ROWNUM item1`), or a quoted one (`ROWNUM "Item 1"`).
enum class Aliases { AsWritten, Bare, Quoted };

const Aliases everyAliasForm[] = {Aliases::AsWritten, Aliases::Bare, Aliases::Quoted};

const char* nameOf(Aliases form)
{
    return form == Aliases::AsWritten ? "as written" : form == Aliases::Bare ? "bare aliases" : "quoted aliases";
}

void render(const zx::embedded::SqlNode& node, QStringList& out)
{
    using zx::embedded::SqlNode;
    if (node.kind == SqlNode::Leaf) {
        out.append(node.token.text);
        return;
    }
    out.append(node.kind == SqlNode::Parens ? QStringLiteral("(") : node.token.text);
    for (const SqlNode& child : node.children)
        render(child, out);
    out.append(node.kind == SqlNode::Parens ? QStringLiteral(")") : QStringLiteral("END"));
}

/// One select item without the alias it was given: "x AS a", "x \"A\"", "f(x) OVER () a".
std::vector<zx::embedded::SqlNode> withoutAlias(std::vector<zx::embedded::SqlNode> item)
{
    using zx::embedded::SqlNode;
    using zx::embedded::SqlToken;
    const auto n = item.size();
    if (n >= 2 && (item[n - 1].isKind(SqlToken::QuotedName) || item[n - 1].isKind(SqlToken::Word))
        && (item[n - 1].isKind(SqlToken::QuotedName) || item[n - 2].isWord(QLatin1String("AS"))
            || item[n - 2].kind == SqlNode::Parens)) {
        item.pop_back();
        if (item.back().isWord(QLatin1String("AS")))
            item.pop_back();
    }
    return item;
}

/// The example with every item of its outer select lists (each member of a compound) named anew.
QString aliased(const QString& sql, Aliases form)
{
    using zx::embedded::SqlNode;
    if (form == Aliases::AsWritten)
        return sql;
    const zx::embedded::SqlNodes nodes = zx::embedded::SqlTree::build(zx::embedded::SqlLexer::tokenize(sql));
    QStringList out;
    for (size_t i = 0; i < nodes.size(); ++i) {
        render(nodes[i], out);
        if (!nodes[i].isWord(QLatin1String("SELECT")))
            continue;
        while (i + 1 < nodes.size()
            && (nodes[i + 1].isWord(QLatin1String("DISTINCT")) || nodes[i + 1].isWord(QLatin1String("ALL"))))
            render(nodes[++i], out);
        int number = 0;
        std::vector<SqlNode> item;
        const auto flush = [&] {
            for (const SqlNode& node : withoutAlias(item))
                render(node, out);
            ++number;
            if (!item.empty() && item.back().isSymbol(QLatin1String("*")))
                return item.clear(); // * and t.* take no alias
            out.append(form == Aliases::Bare ? QStringLiteral("item%1").arg(number)
                                             : QStringLiteral("\"Item %1\"").arg(number));
            item.clear();
        };
        for (++i; i < nodes.size() && !nodes[i].isWord(QLatin1String("FROM")); ++i) {
            if (nodes[i].isSymbol(QLatin1String(","))) {
                flush();
                out.append(QStringLiteral(","));
            } else {
                item.push_back(nodes[i]);
            }
        }
        flush();
        if (i < nodes.size())
            render(nodes[i], out);
    }
    return out.join(QLatin1Char(' '));
}

class OracleExamples : public ::testing::TestWithParam<ExampleCase>
{
protected:
    zx::test::TranslatorFixture fixture;
};

TEST_P(OracleExamples, GiveTheDocumentedResultWhateverTheItemsAreNamed)
{
    const ExampleCase& c = GetParam();
    for (const Aliases form : everyAliasForm) {
        const QString sql = aliased(QString::fromUtf8(c.sql), form);
        SCOPED_TRACE(nameOf(form));
        try {
            EXPECT_EQ(fixture.rows(sql), QString::fromUtf8(c.result)) << c.page << "\n" << sql.toStdString();
        } catch (const zx::db::ServerError& error) {
            ADD_FAILURE() << error.message().toStdString() << "\n" << sql.toStdString();
        }
    }
}

const ExampleCase numberCases[] = {
    {"RoundOneDecimal", "SELECT ROUND(15.193,1) \"Round\" FROM DUAL", "15.2", SQLRF "ROUND-number.html"},
    {"RoundLeftOfPoint", "SELECT ROUND(15.193,-1) \"Round\" FROM DUAL", "20", SQLRF "ROUND-number.html"},
    {"RoundHalfAwayFromZero", "SELECT ROUND(-2.5), ROUND(2.675, 2) FROM DUAL", "-3|2.68", SQLRF "ROUND-number.html"},
    {"TruncOneDecimal", "SELECT TRUNC(15.79,1) \"Truncate\" FROM DUAL", "15.7", SQLRF "TRUNC-number.html"},
    {"TruncLeftOfPoint", "SELECT TRUNC(15.79,-1) \"Truncate\" FROM DUAL", "10", SQLRF "TRUNC-number.html"},
    {"TruncInDecimal", "SELECT TRUNC(4.35,2) FROM DUAL", "4.35", SQLRF "TRUNC-number.html"},
    {"Mod", "SELECT MOD(11,4) \"Modulus\" FROM DUAL", "3", SQLRF "MOD.html"},
    {"ModByZeroIsTheDividend", "SELECT MOD(11,0) FROM DUAL", "11", SQLRF "MOD.html"},
    {"ModKeepsTheDividendsSign", "SELECT MOD(-11,4), MOD(11.6,2.1) FROM DUAL", "-3|1.1", SQLRF "MOD.html"},
    {"Floor", "SELECT FLOOR(15.7) \"Floor\" FROM DUAL", "15", SQLRF "FLOOR-number.html"},
    {"CeilAsText", "SELECT 'n=' || CEIL(15.2) FROM DUAL", "n=16", SQLRF "CEIL-number.html"},
    {"Abs", "SELECT ABS(-15) \"Absolute\" FROM DUAL", "15", SQLRF "ABS.html"},
    {"Sign", "SELECT SIGN(-15) \"Sign\" FROM DUAL", "-1", SQLRF "SIGN.html"},
    {"ArithmeticBeyondIntegers",
        "SELECT x - 5666666666666666611, x / -1 FROM (SELECT -5666666666666666610 x FROM DUAL)",
        "-1.13333333333e+19|5.66666666667e+18", SQLRF "Arithmetic-Operators.html"},
    {"DecimalSum", "SELECT 0.1 + 0.2, CASE WHEN 0.1 + 0.2 = 0.3 THEN 'equal' END FROM DUAL", "0.3|equal",
        SQLRF "Numeric-Literals.html"},
    {"Greatest", "SELECT GREATEST('HARRY', 'HARRIOT', 'HAROLD') \"Greatest\" FROM DUAL", "HARRY",
        SQLRF "GREATEST.html"},
    {"GreatestByTheFirstType", "SELECT GREATEST('10', 9), GREATEST(1, '3.3', 2), LEAST(1, '3.3', 2) FROM DUAL",
        "9|3.3|1", SQLRF "GREATEST.html"},
    {"Least", "SELECT LEAST('HARRY','HARRIOT','HAROLD') \"Least\" FROM DUAL", "HAROLD", SQLRF "LEAST.html"},
    {"SumOfFractions", "SELECT SUM(x), AVG(x) FROM (SELECT 0.1 x FROM DUAL UNION ALL SELECT 0.2 FROM DUAL)", "0.3|0.15",
        SQLRF "SUM.html"},
    {"CastToInteger", "SELECT CAST(2.5 AS INTEGER), CAST('7.25' AS NUMBER(5,1)) FROM DUAL", "3|7.3", SQLRF "CAST.html"},
    {"NumberFormatDecimals", "SELECT TO_CHAR(0,'99.99'), TO_CHAR(-0.2,'99.99'), TO_CHAR(0,'90.99') FROM DUAL",
        "   .00|  -.20|  0.00", SQLRF "Format-Models.html"},
    {"NumberFormatBlank", "SELECT TO_CHAR(0,'B9999'), TO_CHAR(1,'B9999'), TO_CHAR(0,'B90.99') FROM DUAL",
        "     |    1|      ", SQLRF "Format-Models.html"},
    {"NumberFormatScientific", "SELECT TO_CHAR(123.456,'9.9EEEE'), TO_CHAR(1E+123,'9.9EEEE') FROM DUAL",
        "  1.2E+02| 1.0E+123", SQLRF "Format-Models.html"},
    {"NumberFormatSign", "SELECT TO_CHAR(1234567890,'9999999999S'), TO_CHAR(-15,'S99'), TO_CHAR(15,'S99') FROM DUAL",
        "1234567890+|-15|+15", SQLRF "Format-Models.html"},
    {"NumberFormatFill", "SELECT TO_CHAR(123.456,'FM999.009'), TO_CHAR(123.0,'FM999.009') FROM DUAL", "123.456|123.00",
        SQLRF "Format-Models.html"},
    {"NumberFormatMinusAfterAndBrackets",
        "SELECT TO_CHAR(-123,'999MI'), TO_CHAR(123,'999MI') || '|', TO_CHAR(-123,'999PR'), TO_CHAR(123,'999PR') || '|' "
        "FROM DUAL",
        "123-|123 ||<123>| 123 |", SQLRF "Format-Models.html"},
    {"ToNumberByModel",
        "SELECT TO_NUMBER('$12,345.67', '$99,999.99'), TO_NUMBER('123-', '999MI'), TO_NUMBER('<45>', '99PR'), "
        "TO_NUMBER('-1.5', '9.9') FROM DUAL",
        "12345.67|-123|-45|-1.5", SQLRF "TO_NUMBER.html"},
    {"NumberAsText", "SELECT 'x' || 0.5, LENGTH(1/4), TO_CHAR(1/4), 1/4 || '' FROM DUAL", "x.5|3|.25|.25",
        SQLRF "TO_CHAR-number.html"},
};
INSTANTIATE_TEST_SUITE_P(Numbers, OracleExamples, ::testing::ValuesIn(numberCases),
    [](const auto& info) { return std::string(info.param.name); });

const ExampleCase textCases[] = {
    {"Substr", "SELECT SUBSTR('ABCDEFG',3,4) \"Substring\" FROM DUAL", "CDEF", SQLRF "SUBSTR.html"},
    {"SubstrFromTheEnd", "SELECT SUBSTR('ABCDEFG',-5,4) \"Substring\" FROM DUAL", "CDEF", SQLRF "SUBSTR.html"},
    {"SubstrPositionZeroIsOne", "SELECT SUBSTR('ABCDEFG',0,4) FROM DUAL", "ABCD", SQLRF "SUBSTR.html"},
    {"SubstrOfNothingIsNull", "SELECT NVL(SUBSTR('ABCDEFG',3,0), 'null') FROM DUAL", "null", SQLRF "SUBSTR.html"},
    {"SubstrOfANumber", "SELECT SUBSTR(12345, 2, 3) FROM DUAL", "234", SQLRF "SUBSTR.html"},
    {"Instr", "SELECT INSTR('CORPORATE FLOOR','OR', 3, 2) \"Instring\" FROM DUAL", "14", SQLRF "INSTR.html"},
    {"InstrBackwards", "SELECT INSTR('CORPORATE FLOOR','OR', -3, 2) \"Reversed Instring\" FROM DUAL", "2",
        SQLRF "INSTR.html"},
    {"InstrFromPosition", "SELECT INSTR('CORPORATE FLOOR','OR', 5), INSTR('CORPORATE FLOOR','X') FROM DUAL", "5|0",
        SQLRF "INSTR.html"},
    {"Length", "SELECT LENGTH('CANDIDE') \"Length in characters\" FROM DUAL", "7", SQLRF "LENGTH.html"},
    {"Lower", "SELECT LOWER('MR. SCOTT MCMILLAN') \"Lowercase\" FROM DUAL", "mr. scott mcmillan", SQLRF "LOWER.html"},
    {"UpperUnicode", "SELECT UPPER('élan'), LOWER('ÉLAN') FROM DUAL", "ÉLAN|élan", SQLRF "UPPER.html"},
    {"CaseOfNumbersAndDates", "SELECT LOWER(DATE '2000-01-01'), UPPER(0.5), NVL(UPPER(''), 'null') FROM DUAL",
        "01-jan-00|.5|null", SQLRF "LOWER.html"},
    {"Initcap", "SELECT INITCAP('the soap') \"Capitals\" FROM DUAL", "The Soap", SQLRF "INITCAP.html"},
    {"Lpad", "SELECT LPAD('Page 1',15,'*.') \"LPAD example\" FROM DUAL", "*.*.*.*.*Page 1", SQLRF "LPAD.html"},
    {"LpadCuts", "SELECT LPAD('Page 1',4) FROM DUAL", "Page", SQLRF "LPAD.html"},
    {"Rpad", "SELECT RPAD('Page 1',10,'*') FROM DUAL", "Page 1****", SQLRF "RPAD.html"},
    {"Ltrim", "SELECT LTRIM('<=====>BROWNING<=====>', '<>=') \"LTRIM Example\" FROM DUAL", "BROWNING<=====>",
        SQLRF "LTRIM.html"},
    {"Rtrim", "SELECT RTRIM('<=====>BROWNING<=====>', '<>=') \"RTRIM Example\" FROM DUAL", "<=====>BROWNING",
        SQLRF "RTRIM.html"},
    {"TrimNumber", "SELECT TRIM (0 FROM 0009872348900) \"TRIM Example\" FROM DUAL", "98723489", SQLRF "TRIM.html"},
    {"TrimSides",
        "SELECT TRIM(LEADING 'x' FROM 'xxAxx'), TRIM(TRAILING 'x' FROM 'xxAxx'), TRIM(BOTH 'x' FROM 'xxAxx'), "
        "TRIM('  A  ') || '|' FROM DUAL",
        "Axx|xxA|A|A|", SQLRF "TRIM.html"},
    {"Replace", "SELECT REPLACE('JACK and JUE','J','BL') \"Changes\" FROM DUAL", "BLACK and BLUE",
        SQLRF "REPLACE.html"},
    {"ReplaceWithNullRemoves", "SELECT REPLACE('JACK and JUE','J',NULL), REPLACE('JACK and JUE','J') FROM DUAL",
        "ACK and UE|ACK and UE", SQLRF "REPLACE.html"},
    {"Concat", "SELECT CONCAT('A', NULL), CONCAT(NULL, NULL) FROM DUAL", "A|<null>", SQLRF "CONCAT.html"},
    {"EmptyTextIsNull", "SELECT NVL(LTRIM('xxx','x'), 'null'), NVL('' || '', 'null') FROM DUAL", "null|null",
        SQLRF "Nulls.html"},
    {"DecodeComparesByTheFirstSearchType", "SELECT DECODE(1,'01','one','other'), DECODE('1',1,'one','other') FROM DUAL",
        "other|one", SQLRF "DECODE.html"},
};
INSTANTIATE_TEST_SUITE_P(Texts, OracleExamples, ::testing::ValuesIn(textCases),
    [](const auto& info) { return std::string(info.param.name); });

const ExampleCase dateCases[] = {
    {"RoundToYear", "SELECT ROUND (TO_DATE ('27-OCT-00'),'YEAR') \"New Year\" FROM DUAL", "2001-01-01 00:00:00",
        SQLRF "ROUND-date.html"},
    {"RoundToMonthAndDay",
        "SELECT ROUND(DATE '2000-02-16', 'MM'), ROUND(DATE '2000-02-15', 'MONTH'), ROUND(TIMESTAMP '2000-02-15 "
        "12:00:00') "
        "FROM DUAL",
        "2000-03-01 00:00:00|2000-02-01 00:00:00|2000-02-16 00:00:00", SQLRF "ROUND-and-TRUNC-Date-Functions.html"},
    {"TruncToYear", "SELECT TRUNC(TO_DATE('27-OCT-92','DD-MON-YY'), 'YEAR') \"New Year\" FROM DUAL",
        "2092-01-01 00:00:00", SQLRF "TRUNC-date.html"},
    {"DateAsTextBySessionFormat", "SELECT 'd=' || DATE '2000-01-01', TO_CHAR(DATE '1998-01-15') FROM DUAL",
        "d=01-JAN-00|15-JAN-98", SQLRF "Datetime-Literals.html"},
    {"TextComparedWithADate",
        "SELECT first_name FROM ZANTORIXTESTAPP01.emp WHERE hire_date = '01-JAN-20' OR hire_date > '01-JAN-22'",
        "Ann; Eve", SQLRF "Data-Type-Comparison-Rules.html"},
    {"TextOnTheLeftOfADate", "SELECT first_name FROM ZANTORIXTESTAPP01.emp e WHERE '01-JAN-20' = e.hire_date", "Ann",
        SQLRF "Data-Type-Comparison-Rules.html"},
    {"TextBetweenDates",
        "SELECT first_name FROM ZANTORIXTESTAPP01.emp WHERE hire_date BETWEEN '01-JAN-21' AND '31-DEC-21'", "Tom",
        SQLRF "Data-Type-Comparison-Rules.html"},
    {"TextInAListOfDates",
        "SELECT first_name FROM ZANTORIXTESTAPP01.emp WHERE hire_date IN ('01-JAN-20', '01-FEB-22') AND first_name "
        "NOT IN ('Ann', 'x1')",
        "Eve", SQLRF "Data-Type-Comparison-Rules.html"},
    {"ToDateWithNames",
        "SELECT TO_CHAR(TO_DATE('January 15, 1989, 11:00 A.M.', 'Month dd, YYYY, HH:MI A.M.'), 'DD-MON-YYYY HH24:MI') "
        "FROM DUAL",
        "15-JAN-1989 11:00", SQLRF "TO_DATE.html"},
    {"RrTakesAFourDigitYear", "SELECT TO_DATE('01-JAN-2004'), TO_DATE('01-JAN-49'), TO_DATE('01-JAN-50') FROM DUAL",
        "2004-01-01 00:00:00|2049-01-01 00:00:00|1950-01-01 00:00:00", SQLRF "Format-Models.html"},
    {"LoosePunctuation",
        "SELECT TO_DATE('15/ JAN /1998', 'DD-MON-YYYY'), TO_DATE(' 15! JAN %1998', 'DD-MON-YYYY') FROM DUAL",
        "1998-01-15 00:00:00|1998-01-15 00:00:00", SQLRF "Format-Models.html"},
    {"ExactWithFx",
        "SELECT TO_DATE('15-JAN-1998', 'FXDD-MON-YYYY'), TO_DATE('1-JAN-1998', 'FXFMDD-MON-YYYY') FROM DUAL",
        "1998-01-15 00:00:00|1998-01-01 00:00:00", SQLRF "Format-Models.html"},
    {"JulianDays", "SELECT TO_CHAR(DATE '2000-01-01', 'J'), TO_DATE('2451545', 'J') FROM DUAL",
        "2451545|2000-01-01 00:00:00", SQLRF "Format-Models.html"},
    {"WeekOfMonthAndRadix",
        "SELECT TO_CHAR(DATE '2000-01-15', 'W'), TO_CHAR(TIMESTAMP '2000-01-01 10:20:30.5', 'HH24:MI:SSXFF3') FROM "
        "DUAL",
        "3|10:20:30.500", SQLRF "Format-Models.html"},
    {"Extract",
        "SELECT EXTRACT(YEAR FROM DATE '1998-03-07'), EXTRACT(MONTH FROM DATE '1998-03-07'), EXTRACT(HOUR FROM "
        "TIMESTAMP '2000-01-01 10:20:30.5'), EXTRACT(SECOND FROM TIMESTAMP '2000-01-01 10:20:30.5') FROM DUAL",
        "1998|3|10|30.5", SQLRF "EXTRACT-datetime.html"},
    {"ExtractOfAColumn", "SELECT EXTRACT(YEAR FROM hire_date) FROM ZANTORIXTESTAPP01.emp ORDER BY 1",
        "2020; 2021; 2022", SQLRF "EXTRACT-datetime.html"},
    {"NextDay", "SELECT NEXT_DAY('15-OCT-2009','TUESDAY') \"NEXT DAY\" FROM DUAL", "2009-10-20 00:00:00",
        SQLRF "NEXT_DAY.html"},
    {"YearToMonthInterval",
        "SELECT INTERVAL '123-2' YEAR(3) TO MONTH, DATE '2000-01-31' + INTERVAL '1-2' YEAR TO MONTH, "
        "DATE '2000-05-15' - INTERVAL '5' MONTH FROM DUAL",
        "+123-02|2001-03-31 00:00:00|1999-12-15 00:00:00", SQLRF "Literals.html"},
    {"IsoYear", "SELECT TO_CHAR(DATE '2009-01-15', 'IYYY-IW'), TO_CHAR(DATE '2010-01-01', 'IYYY IY') FROM DUAL",
        "2009-03|2009 09", SQLRF "Format-Models.html"},
    {"OrdinalAndSpelledSuffixes",
        "SELECT TO_CHAR(DATE '2026-03-04', 'DDTH'), TO_CHAR(DATE '2026-03-04', 'DDSP'), TO_CHAR(DATE '2026-03-04', "
        "'DDSPTH'), TO_CHAR(DATE '2026-03-21', 'fmDdth'), TO_CHAR(DATE '2026-03-21', 'fmDdspth') FROM DUAL",
        "04TH|FOUR|FOURTH|21st|Twenty-First", SQLRF "Format-Models.html"},
    {"SuffixInTheCaseOfItsElement",
        "SELECT TO_CHAR(DATE '2026-03-07', 'DdTH'), TO_CHAR(DATE '2026-03-07', 'DDth'), TO_CHAR(DATE '2026-03-07', "
        "'ddTH'), TO_CHAR(DATE '2026-03-07', 'DDTH'), TO_CHAR(DATE '2026-03-07', 'DdSP'), TO_CHAR(DATE '2026-03-07', "
        "'DdSPTH'), TO_CHAR(DATE '2026-03-22', 'fmMonth Ddth') FROM DUAL",
        "07th|07TH|07th|07TH|Seven|Seventh|March 22nd", SQLRF "Format-Models.html"},
    {"TruncToTheIsoYear",
        "SELECT TRUNC(DATE '2021-01-02', 'IYYY'), TRUNC(DATE '2026-12-30', 'IYYY'), TRUNC(TIMESTAMP '2026-06-30 "
        "10:00:00', 'IY') FROM DUAL",
        "2019-12-30 00:00:00|2025-12-29 00:00:00|2025-12-29 00:00:00", SQLRF "ROUND-and-TRUNC-Date-Functions.html"},
    {"RoundToTheIsoYear",
        "SELECT ROUND(DATE '2026-03-05', 'IYYY'), ROUND(DATE '2026-08-01', 'IYYY'), ROUND(DATE '2021-01-02', 'I') "
        "FROM DUAL",
        "2025-12-29 00:00:00|2027-01-04 00:00:00|2021-01-04 00:00:00", SQLRF "ROUND-and-TRUNC-Date-Functions.html"},
    {"ExtractFromADifferenceOfTimestamps",
        "SELECT EXTRACT(DAY FROM (TIMESTAMP '2026-03-05 14:30:00.5' - TIMESTAMP '2026-03-03 12:00:00')), "
        "EXTRACT(HOUR FROM (TIMESTAMP '2026-03-05 14:30:00.5' - TIMESTAMP '2026-03-03 12:00:00')), "
        "EXTRACT(MINUTE FROM (TIMESTAMP '2026-03-05 14:30:00.5' - TIMESTAMP '2026-03-03 12:00:00')), "
        "EXTRACT(SECOND FROM (TIMESTAMP '2026-03-05 14:30:00.5' - TIMESTAMP '2026-03-03 12:00:00')), "
        "EXTRACT(HOUR FROM (TIMESTAMP '2026-03-03 12:00:00' - TIMESTAMP '2026-03-05 14:30:00')) FROM DUAL",
        "2|2|30|0.5|-2", SQLRF "EXTRACT-datetime.html"},
    {"ExtractFromADifferenceOfColumns",
        "SELECT EXTRACT(DAY FROM (SYSTIMESTAMP - hire_date)), EXTRACT(HOUR FROM (SYSTIMESTAMP - hire_date)) FROM "
        "ZANTORIXTESTAPP01.emp WHERE emp_id = 1",
        "2255|14", SQLRF "EXTRACT-datetime.html"},
    {"TimeFieldsLeftOut", "SELECT TO_DATE('15-JAN-1998', 'DD-MON-YYYY HH24:MI') FROM DUAL", "1998-01-15 00:00:00",
        SQLRF "Format-Models.html"},
    {"ElementsWithoutSeparators",
        "SELECT TO_DATE('15-JAN-9810:30:00', 'DD-MON-RRHH24:MI:SS'), TO_DATE('20260305', 'YYYYMMDD') FROM DUAL",
        "1998-01-15 10:30:00|2026-03-05 00:00:00", SQLRF "Format-Models.html"},
    {"LanguageParameter",
        "SELECT TO_DATE('January 15, 1989, 11:00 A.M.', 'Month dd, YYYY, HH:MI A.M.', 'NLS_DATE_LANGUAGE = American'), "
        "TO_CHAR(DATE '1998-01-15', 'DD-MON-YYYY', 'NLS_DATE_LANGUAGE = ENGLISH') FROM DUAL",
        "1989-01-15 11:00:00|15-JAN-1998", SQLRF "TO_DATE.html"},
    {"LastDay", "SELECT SYSDATE, LAST_DAY(SYSDATE) \"Last\", LAST_DAY(SYSDATE) - SYSDATE \"Days Left\" FROM DUAL",
        "2026-03-05 14:30:00|2026-03-31 14:30:00|26", SQLRF "LAST_DAY.html"},
    {"MonthsBetween",
        "SELECT ROUND(MONTHS_BETWEEN(TO_DATE('02-02-1995','MM-DD-YYYY'), TO_DATE('01-01-1995','MM-DD-YYYY')), 8) "
        "\"Months\" FROM DUAL",
        "1.03225806", SQLRF "MONTHS_BETWEEN.html"},
};
INSTANTIATE_TEST_SUITE_P(Dates, OracleExamples, ::testing::ValuesIn(dateCases),
    [](const auto& info) { return std::string(info.param.name); });

const ExampleCase queryCases[] = {
    {"SetMembersOfOneTypeGroup",
        "SELECT emp_id FROM ZANTORIXTESTAPP01.emp UNION SELECT dept_id FROM ZANTORIXTESTAPP01.dept UNION SELECT NULL "
        "FROM DUAL ORDER BY 1",
        "1; 2; 3; <null>", SQLRF "The-UNION-ALL-INTERSECT-MINUS-Operators.html"},
    {"SetMemberInParentheses",
        "SELECT dept_id FROM ZANTORIXTESTAPP01.dept MINUS (SELECT dept_id FROM ZANTORIXTESTAPP01.emp WHERE emp_id = 2) "
        "ORDER BY 1",
        "2", SQLRF "The-UNION-ALL-INTERSECT-MINUS-Operators.html"},
    {"NvlOfATextColumnInASetMemberBesideANumberOfTheSameName",
        "SELECT (SELECT NVL(last_name, 'none') FROM ZANTORIXTESTAPP01.emp WHERE emp_id = 1 UNION SELECT 'x' FROM DUAL "
        "WHERE 1 = 0) FROM (SELECT salary AS last_name FROM ZANTORIXTESTAPP01.emp WHERE emp_id = 1)",
        "Lee", SQLRF "NVL.html"},
    {"NvlOfATextColumnThatIsNull", "SELECT NVL(policy_desc, 'none') FROM v_acc_pol ORDER BY policy_id",
        "none; Protects payroll; Human resources", SQLRF "NVL.html"},
    {"NullsSortLastAscending", "SELECT policy_id FROM v_acc_pol ORDER BY policy_desc", "3; 2; 1", SQLRF "SELECT.html"},
    {"NullsSortFirstDescending", "SELECT policy_id FROM v_acc_pol ORDER BY policy_desc DESC", "1; 2; 3",
        SQLRF "SELECT.html"},
    {"NullsWhereAsked", "SELECT policy_id FROM v_acc_pol ORDER BY policy_desc NULLS FIRST", "1; 3; 2",
        SQLRF "SELECT.html"},
    {"NullsInAWindowOrder",
        "SELECT policy_id, ROW_NUMBER() OVER (ORDER BY policy_desc), RANK() OVER (PARTITION BY status_id ORDER BY "
        "policy_desc DESC) FROM v_acc_pol ORDER BY policy_id",
        "1|3|1; 2|2|1; 3|1|2", SQLRF "ROW_NUMBER.html"},
    {"SumOverAWindow", "SELECT policy_id, SUM(status_id) OVER (ORDER BY policy_id) FROM v_acc_pol", "1|0; 2|1; 3|1",
        SQLRF "Analytic-Functions.html"},
    {"RownumBeforeOrderBy", "SELECT policy_name FROM v_acc_pol t WHERE ROWNUM <= 2 ORDER BY t.policy_name",
        "Payroll guard; UNDEFINED", SQLRF "ROWNUM-Pseudocolumn.html"},
    {"RownumAboveOneIsNoRow", "SELECT * FROM v_acc_pol WHERE ROWNUM > 1", "", SQLRF "ROWNUM-Pseudocolumn.html"},
    {"RownumAboveZeroIsEveryRow", "SELECT COUNT(*) FROM (SELECT * FROM v_acc_pol WHERE 0 < ROWNUM)", "3",
        SQLRF "ROWNUM-Pseudocolumn.html"},
    {"RownumBelow", "SELECT policy_id FROM v_acc_pol WHERE ROWNUM < 3 AND 1 = 1", "1; 2",
        SQLRF "ROWNUM-Pseudocolumn.html"},
    {"RownumThenOrderedByAColumnNotSelected", "SELECT policy_id FROM v_acc_pol WHERE ROWNUM < 3 ORDER BY policy_desc",
        "2; 1", SQLRF "ROWNUM-Pseudocolumn.html"},
    {"RownumOfAnOrderedSubquery",
        "SELECT * FROM (SELECT emp_id, last_name FROM ZANTORIXTESTAPP01.emp ORDER BY emp_id DESC) WHERE ROWNUM < 3",
        "3|Ray; 2|Fox", SQLRF "ROWNUM-Pseudocolumn.html"},
    {"PaginationByRownum",
        "SELECT emp_id, rn FROM (SELECT a.*, ROWNUM rn FROM (SELECT emp_id FROM ZANTORIXTESTAPP01.emp ORDER BY "
        "emp_id DESC) a WHERE ROWNUM <= 2) WHERE rn > 1",
        "2|2", SQLRF "ROWNUM-Pseudocolumn.html"},
};
INSTANTIATE_TEST_SUITE_P(Queries, OracleExamples, ::testing::ValuesIn(queryCases),
    [](const auto& info) { return std::string(info.param.name); });

const ExampleCase comparisonCases[] = {
    {"LiteralsAreBlankPadded",
        "SELECT CASE WHEN 'a ' = 'a' THEN 'equal' END, CASE WHEN 'ab' > 'a ' THEN 'greater' END FROM DUAL",
        "equal|greater", SQLRF "Data-Type-Comparison-Rules.html"},
    {"CharCastIsPaddedAndBlankPadded",
        "SELECT '[' || CAST('ab' AS CHAR(4)) || ']', CASE WHEN CAST('ab' AS CHAR(4)) = 'ab' THEN 'equal' END FROM DUAL",
        "[ab  ]|equal", SQLRF "CAST.html"},
    {"VarcharIsNotPadded", "SELECT COUNT(*) FROM v_acc_pol WHERE policy_name || ' ' = 'HR access'", "0",
        SQLRF "Data-Type-Comparison-Rules.html"},
    {"TextComparedWithANumber",
        "SELECT CASE WHEN '10' > 9 THEN 'number' END, CASE WHEN '5' = 5.0 THEN 'equal' END FROM DUAL", "number|equal",
        SQLRF "Data-Type-Comparison-Rules.html"},
    {"TextColumnComparedWithANumber", "SELECT \"LIMIT\" FROM v_sys_words WHERE \"LIMIT\" = 10.0", "10",
        SQLRF "Data-Type-Comparison-Rules.html"},
    {"EqualsAny",
        "SELECT first_name FROM ZANTORIXTESTAPP01.emp WHERE salary = ANY (SELECT salary FROM ZANTORIXTESTAPP01.emp "
        "WHERE dept_id = 3)",
        "Tom", SQLRF "Comparison-Conditions.html"},
    {"GreaterThanAll", "SELECT first_name FROM ZANTORIXTESTAPP01.emp WHERE salary >= ALL (1400, 3000)", "Ann",
        SQLRF "Comparison-Conditions.html"},
    {"SomeOfAList", "SELECT first_name FROM ZANTORIXTESTAPP01.emp WHERE salary < SOME (2100, 2400) ORDER BY 1", "Tom",
        SQLRF "Comparison-Conditions.html"},
    {"AllOfNothingIsTrue",
        "SELECT COUNT(*) FROM ZANTORIXTESTAPP01.emp WHERE salary > ALL (SELECT salary FROM ZANTORIXTESTAPP01.emp "
        "WHERE dept_id = 9)",
        "3", SQLRF "Comparison-Conditions.html"},
    {"AnyWithANullIsUnknown",
        "SELECT COUNT(*) FROM DUAL WHERE NOT (5 > ANY (SELECT NULL FROM DUAL UNION ALL SELECT 9 FROM DUAL))", "0",
        SQLRF "Comparison-Conditions.html"},
    {"Lnnvl", "SELECT COUNT(*) FROM v_acc_pol WHERE LNNVL(policy_desc = 'Human resources')", "2", SQLRF "LNNVL.html"},
};
INSTANTIATE_TEST_SUITE_P(Comparisons, OracleExamples, ::testing::ValuesIn(comparisonCases),
    [](const auto& info) { return std::string(info.param.name); });

const ExampleCase reportCases[] = {
    {"FetchFirst", "SELECT emp_id, last_name FROM ZANTORIXTESTAPP01.emp ORDER BY emp_id FETCH FIRST 2 ROWS ONLY",
        "1|Lee; 2|Fox", SQLRF "SELECT.html"},
    {"OffsetThenFetchNext",
        "SELECT emp_id FROM ZANTORIXTESTAPP01.emp ORDER BY emp_id OFFSET 1 ROWS FETCH NEXT 1 ROW ONLY", "2",
        SQLRF "SELECT.html"},
    {"OffsetAlone", "SELECT emp_id FROM ZANTORIXTESTAPP01.emp ORDER BY emp_id DESC OFFSET 2 ROWS", "1",
        SQLRF "SELECT.html"},
    {"FetchPercent", "SELECT emp_id FROM ZANTORIXTESTAPP01.emp ORDER BY salary FETCH FIRST 50 PERCENT ROWS ONLY",
        "2; 3", SQLRF "SELECT.html"},
    {"FetchOfACompound",
        "SELECT policy_id FROM v_aud_pol UNION ALL SELECT policy_id FROM v_rtp_ddl_pol ORDER BY 1 FETCH FIRST 1 ROWS "
        "ONLY",
        "4", SQLRF "SELECT.html"},
    {"LagAndLead",
        "SELECT last_name, LAG(salary, 1, 0) OVER (ORDER BY hire_date), LEAD(salary) OVER (ORDER BY hire_date) FROM "
        "ZANTORIXTESTAPP01.emp ORDER BY hire_date",
        "Lee|0|2000; Fox|3000|2500; Ray|2000|<null>", SQLRF "LAG.html"},
    {"FirstAndLastValue",
        "SELECT last_name, FIRST_VALUE(last_name) OVER (PARTITION BY dept_id ORDER BY salary), LAST_VALUE(last_name) "
        "OVER (PARTITION BY dept_id ORDER BY salary ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) FROM "
        "ZANTORIXTESTAPP01.emp ORDER BY emp_id",
        "Lee|Ray|Lee; Fox|Fox|Fox; Ray|Ray|Lee", SQLRF "FIRST_VALUE.html"},
    {"Ntile", "SELECT last_name, NTILE(2) OVER (ORDER BY salary DESC) FROM ZANTORIXTESTAPP01.emp ORDER BY emp_id",
        "Lee|1; Fox|2; Ray|1", SQLRF "NTILE.html"},
    {"RatioToReport", "SELECT last_name, RATIO_TO_REPORT(salary) OVER () rr FROM ZANTORIXTESTAPP01.emp ORDER BY emp_id",
        "Lee|0.4; Fox|0.266666666667; Ray|0.333333333333", SQLRF "RATIO_TO_REPORT.html"},
    {"Listagg",
        "SELECT LISTAGG(last_name, '; ') WITHIN GROUP (ORDER BY hire_date, last_name) \"Emp_list\", MIN(hire_date) "
        "\"Earliest\" FROM ZANTORIXTESTAPP01.emp WHERE dept_id = 2",
        "Lee; Ray|2020-01-01 00:00:00", SQLRF "LISTAGG.html"},
    {"ListaggPerGroup",
        "SELECT dept_id, LISTAGG(last_name, ',') WITHIN GROUP (ORDER BY salary DESC) FROM ZANTORIXTESTAPP01.emp "
        "GROUP BY dept_id ORDER BY dept_id",
        "2|Lee,Ray; 3|Fox", SQLRF "LISTAGG.html"},
    {"Rollup",
        "SELECT dept_id, emp_id, SUM(salary) FROM ZANTORIXTESTAPP01.emp GROUP BY ROLLUP (dept_id, emp_id) "
        "ORDER BY dept_id, emp_id",
        "2|1|3000; 2|3|2500; 2|<null>|5500; 3|2|2000; 3|<null>|2000; <null>|<null>|7500", SQLRF "SELECT.html"},
    {"CubeWithGrouping",
        "SELECT DECODE(GROUPING(d.dept_name), 1, 'All Departments', d.dept_name) AS department, "
        "DECODE(GROUPING(e.first_name), 1, 'All', e.first_name) AS who, COUNT(*) \"Total\" "
        "FROM ZANTORIXTESTAPP01.emp e, ZANTORIXTESTAPP01.dept d WHERE d.dept_id = e.dept_id "
        "GROUP BY CUBE (d.dept_name, e.first_name) ORDER BY 1, 2",
        "All Departments|All|3; All Departments|Ann|1; All Departments|Eve|1; All Departments|Tom|1; "
        "Research|All|1; Research|Tom|1; Sales|All|2; Sales|Ann|1; Sales|Eve|1",
        SQLRF "GROUPING.html"},
    {"GroupingSets",
        "SELECT dept_id, COUNT(*) FROM ZANTORIXTESTAPP01.emp GROUP BY GROUPING SETS ((dept_id), ()) ORDER BY dept_id",
        "2|2; 3|1; <null>|3", SQLRF "SELECT.html"},
    {"ConnectBy",
        "SELECT last_name, employee_id, manager_id, LEVEL FROM ZANTORIXTESTAPP01.staff START WITH employee_id = 100 "
        "CONNECT BY PRIOR employee_id = manager_id ORDER SIBLINGS BY last_name",
        "King|100|<null>|1; De Haan|102|100|2; Hunold|103|102|3; Kochhar|101|100|2; Greenberg|108|101|3; "
        "Faviet|109|108|4",
        SQLRF "Hierarchical-Queries.html"},
    {"SysConnectByPath",
        "SELECT LPAD(' ', 2*level-1)||SYS_CONNECT_BY_PATH(last_name, '/') \"Path\" FROM ZANTORIXTESTAPP01.staff "
        "START WITH last_name = 'Kochhar' CONNECT BY PRIOR employee_id = manager_id",
        " /Kochhar;    /Kochhar/Greenberg;      /Kochhar/Greenberg/Faviet", SQLRF "SYS_CONNECT_BY_PATH.html"},
    {"ConnectByRootAndIsLeaf",
        "SELECT e.last_name, CONNECT_BY_ROOT e.last_name, CONNECT_BY_ISLEAF, LEVEL - 1 \"Pathlen\" FROM "
        "ZANTORIXTESTAPP01.staff e WHERE LEVEL > 2 CONNECT BY PRIOR e.employee_id = e.manager_id ORDER BY 1, 2",
        "Faviet|King|1|3; Faviet|Kochhar|1|2; Greenberg|King|0|2; Hunold|King|1|2", SQLRF "CONNECT_BY_ROOT.html"},
    {"RowGenerator", "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 4", "1; 2; 3; 4", SQLRF "Hierarchical-Queries.html"},
    {"NoCycle",
        "SELECT a, LEVEL FROM (SELECT 1 a, 2 b FROM DUAL UNION ALL SELECT 2, 1 FROM DUAL) START WITH a = 1 "
        "CONNECT BY NOCYCLE PRIOR a = b",
        "1|1; 2|2", SQLRF "Hierarchical-Queries.html"},
    {"NestedAggregates", "SELECT AVG(MAX(salary)), COUNT(MIN(emp_id)) FROM ZANTORIXTESTAPP01.emp GROUP BY dept_id",
        "2500|2", SQLRF "Aggregate-Functions.html"},
    {"Power", "SELECT POWER(3,2) \"Raised\" FROM DUAL", "9", SQLRF "POWER.html"},
    {"Sqrt", "SELECT ROUND(SQRT(26), 8) \"Square root\" FROM DUAL", "5.09901951", SQLRF "SQRT.html"},
    {"Ln", "SELECT ROUND(LN(95), 8) \"Natural log of 95\" FROM DUAL", "4.55387689", SQLRF "LN.html"},
    {"Exp", "SELECT ROUND(EXP(4), 5) \"e to the 4th power\" FROM DUAL", "54.59815", SQLRF "EXP.html"},
    {"Log", "SELECT LOG(10,100) \"Log base 10 of 100\" FROM DUAL", "2", SQLRF "LOG.html"},
    {"RemainderRoundsToTheNearest", "SELECT REMAINDER(11, 4), REMAINDER(10, 4), MOD(11, 4) FROM DUAL", "-1|2|3",
        SQLRF "REMAINDER.html"},
    {"Chr", "SELECT CHR(67)||CHR(65)||CHR(84) \"Dog\" FROM DUAL", "CAT", SQLRF "CHR.html"},
    {"Ascii", "SELECT ASCII('A'), ASCII('Zebra') FROM DUAL", "65|90", SQLRF "ASCII.html"},
    {"Translate", "SELECT TRANSLATE('SQL*Plus User''s Guide', ' */''', '___') FROM DUAL", "SQL_Plus_Users_Guide",
        SQLRF "TRANSLATE.html"},
    {"TranslateLicense",
        "SELECT TRANSLATE('2KRW229', '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ', "
        "'9999999999XXXXXXXXXXXXXXXXXXXXXXXXXX') \"License\" FROM DUAL",
        "9XXX999", SQLRF "TRANSLATE.html"},
    {"RegexpSubstr", "SELECT REGEXP_SUBSTR('500 Oracle Parkway, Redwood Shores, CA', ',[^,]+,') FROM DUAL",
        ", Redwood Shores,", SQLRF "REGEXP_SUBSTR.html"},
    {"RegexpSubstrUrl",
        "SELECT REGEXP_SUBSTR('http://www.example.com/products', 'http://([[:alnum:]]+\\.?){3,4}/?') FROM DUAL",
        "http://www.example.com/", SQLRF "REGEXP_SUBSTR.html"},
    {"RegexpSubstrGroups",
        "SELECT REGEXP_SUBSTR('1234567890', '(123)(4(56)(78))', 1, 1, 'i', 1), REGEXP_SUBSTR('1234567890', "
        "'(123)(4(56)(78))', 1, 1, 'i', 4) FROM DUAL",
        "123|78", SQLRF "REGEXP_SUBSTR.html"},
    {"RegexpInstr",
        "SELECT REGEXP_INSTR('500 Oracle Parkway, Redwood Shores, CA', '[^ ]+', 1, 6), REGEXP_INSTR('500 Oracle "
        "Parkway, Redwood Shores, CA', '[s|r|p][[:alpha:]]{6}', 3, 2, 1, 'i') FROM DUAL",
        "37|28", SQLRF "REGEXP_INSTR.html"},
    {"RegexpInstrGroups",
        "SELECT REGEXP_INSTR('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 2), REGEXP_INSTR('1234567890', "
        "'(123)(4(56)(78))', 1, 1, 0, 'i', 4) FROM DUAL",
        "4|7", SQLRF "REGEXP_INSTR.html"},
    {"RegexpReplace",
        "SELECT REGEXP_REPLACE('500   Oracle     Parkway,    Redwood  Shores, CA', '( ){2,}', ' ') FROM DUAL",
        "500 Oracle Parkway, Redwood Shores, CA", SQLRF "REGEXP_REPLACE.html"},
    {"RegexpReplaceGroups",
        "SELECT REGEXP_REPLACE('515.123.4567', '([[:digit:]]{3})\\.([[:digit:]]{3})\\.([[:digit:]]{4})', "
        "'(\\1) \\2-\\3') FROM DUAL",
        "(515) 123-4567", SQLRF "REGEXP_REPLACE.html"},
    {"RegexpCount",
        "SELECT REGEXP_COUNT('123123123123123', '(12)3', 1, 'i'), REGEXP_COUNT('123123123123', '123', 3, 'i') FROM "
        "DUAL",
        "5|3", SQLRF "REGEXP_COUNT.html"},
    {"RegexpLike",
        "SELECT first_name FROM ZANTORIXTESTAPP01.emp WHERE REGEXP_LIKE (first_name, '^[at].*', 'i') ORDER BY 1",
        "Ann; Tom", SQLRF "REGEXP_LIKE-Condition.html"},
};
INSTANTIATE_TEST_SUITE_P(Reports, OracleExamples, ::testing::ValuesIn(reportCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OracleSessionDateFormat, DatesBecomeTextAndTextsBecomeDatesByTheSessionsFormat)
{
    zx::test::TranslatorFixture fixture;
    fixture.session().dateFormat = QStringLiteral("YYYY-MM-DD");
    EXPECT_EQ(fixture.rows("SELECT 'd=' || DATE '2000-01-01', TO_CHAR(DATE '1998-01-15'), LENGTH(DATE '2000-01-01') "
                           "FROM DUAL"),
        "d=2000-01-01|1998-01-15|10");
    EXPECT_EQ(fixture.rows("SELECT first_name FROM ZANTORIXTESTAPP01.emp WHERE hire_date = '2020-01-01'"), "Ann");
    EXPECT_EQ(fixture.rows("SELECT first_name FROM ZANTORIXTESTAPP01.emp WHERE hire_date = '01-JAN-20'"), "");
    EXPECT_EQ(fixture.rows("SELECT TO_DATE('2004-02-29') FROM DUAL"), "2004-02-29 00:00:00");
}

struct RefusalCase
{
    const char* name;
    const char* sql;
    int code;
    const char* page;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class OracleRefusals : public ::testing::TestWithParam<RefusalCase>
{
protected:
    zx::test::TranslatorFixture fixture;
};

TEST_P(OracleRefusals, RaiseOraclesError)
{
    const RefusalCase& c = GetParam();
    try {
        const QString rows = fixture.rows(QString::fromUtf8(c.sql));
        ADD_FAILURE() << "gave " << rows.toStdString();
    } catch (const zx::db::ServerError& error) {
        EXPECT_EQ(error.code(), c.code) << error.message().toStdString() << " " << c.page;
    }
}

const RefusalCase refusalCases[] = {
    {"UnknownFunction", "SELECT SOUNDEX('x') FROM DUAL", 904, SQLRF "SOUNDEX.html"},
    {"IsWithoutNull", "SELECT 1 FROM DUAL WHERE 1 IS 1", 908, SQLRF "Null-Conditions.html"},
    {"InWithoutList", "SELECT 1 FROM DUAL WHERE dummy IN dual", 936, SQLRF "IN-Condition.html"},
    {"DoubleQuotesNameAColumn", "SELECT 1 FROM DUAL WHERE dummy = \"X\"", 904,
        SQLRF "Database-Object-Names-and-Qualifiers.html"},
    {"DateBeyondTheYear9999", "SELECT DATE '2000-01-01' + 1e300 FROM DUAL", 1841, SQLRF "DATE.html"},
    {"DivisionByZero", "SELECT 1.5 / 0 FROM DUAL", 1476, SQLRF "Arithmetic-Operators.html"},
    {"SqliteOnlyFunction", "SELECT strftime('%Y', 'now') FROM DUAL", 904, SQLRF "Functions.html"},
    {"SqliteOnlyAggregate", "SELECT group_concat(policy_name) FROM v_acc_pol", 904, SQLRF "Functions.html"},
    {"TwoSeparatorsForOne", "SELECT TO_DATE(' 15! JAN % /1998', 'DD-MON-YYYY') FROM DUAL", 1858,
        SQLRF "Format-Models.html"},
    {"FxRefusesOtherSeparators", "SELECT TO_DATE('15/JAN/1998', 'FXDD-MON-YYYY') FROM DUAL", 1861,
        SQLRF "Format-Models.html"},
    {"FxRefusesShortNumbers", "SELECT TO_DATE('1-JAN-1998', 'FXDD-MON-YYYY') FROM DUAL", 1862,
        SQLRF "Format-Models.html"},
    {"UnknownDateElement", "SELECT TO_CHAR(SYSDATE, 'DD-ZZ') FROM DUAL", 1821, SQLRF "Format-Models.html"},
    {"UnknownRoundingUnit", "SELECT ROUND(SYSDATE, 'XX') FROM DUAL", 1821, SQLRF "ROUND-and-TRUNC-Date-Functions.html"},
    {"UnknownNumberElement", "SELECT TO_CHAR(12, 'L99') FROM DUAL", 1481, SQLRF "Format-Models.html"},
    {"TrimSetOfTwo", "SELECT TRIM('ab' FROM 'abc') FROM DUAL", 30001, SQLRF "TRIM.html"},
    {"ReplaceBeyondAnyText", "SELECT LENGTH(REPLACE(LPAD('a', 30000, 'a'), 'a', LPAD('b', 1000, 'b'))) FROM DUAL", 1489,
        SQLRF "REPLACE.html"},
    {"InstrOccurrenceZero", "SELECT INSTR('abc', 'b', 1, 0) FROM DUAL", 1428, SQLRF "INSTR.html"},
    {"CastToUnknownType", "SELECT CAST(1 AS BLOB) FROM DUAL", 902, SQLRF "CAST.html"},
    {"ColumnNeitherGroupedNorAggregated",
        "SELECT dept_id, last_name, COUNT(*) FROM ZANTORIXTESTAPP01.emp GROUP BY dept_id", 979, SQLRF "SELECT.html"},
    {"ColumnBesideAnAggregate", "SELECT last_name, MAX(salary) FROM ZANTORIXTESTAPP01.emp", 937,
        SQLRF "Aggregate-Functions.html"},
    {"ColumnOutsideEveryGroupingSet",
        "SELECT dept_id, first_name, COUNT(*) FROM ZANTORIXTESTAPP01.emp GROUP BY GROUPING SETS ((dept_id), ())", 979,
        SQLRF "SELECT.html"},
    {"ColumnBesideNestedAggregates", "SELECT dept_id, MAX(COUNT(*)) FROM ZANTORIXTESTAPP01.emp GROUP BY dept_id", 937,
        SQLRF "Aggregate-Functions.html"},
    {"NestedAggregatesWithoutGroupBy", "SELECT MAX(COUNT(salary)) FROM ZANTORIXTESTAPP01.emp", 978,
        SQLRF "Aggregate-Functions.html"},
    {"ScalarSubqueryOfTwoRows", "SELECT (SELECT last_name FROM ZANTORIXTESTAPP01.emp WHERE dept_id = 2) FROM DUAL",
        1427, SQLRF "Scalar-Subquery-Expressions.html"},
    {"QualifiedUsingColumn",
        "SELECT e.dept_id FROM ZANTORIXTESTAPP01.emp e JOIN ZANTORIXTESTAPP01.dept d USING (dept_id)", 25154,
        SQLRF "SELECT.html"},
    {"SetMembersOfOtherTypes", "SELECT 1 FROM DUAL UNION SELECT 'a' FROM DUAL", 1790,
        SQLRF "The-UNION-ALL-INTERSECT-MINUS-Operators.html"},
    {"SetMembersOfANumberAndATextColumn",
        "SELECT salary FROM ZANTORIXTESTAPP01.emp UNION SELECT last_name FROM ZANTORIXTESTAPP01.emp", 1790,
        SQLRF "The-UNION-ALL-INTERSECT-MINUS-Operators.html"},
    {"SetMembersOfATextColumnAndANumber",
        "SELECT last_name, emp_id FROM ZANTORIXTESTAPP01.emp MINUS SELECT 'x', 1 FROM DUAL UNION ALL SELECT 1, 2 "
        "FROM DUAL",
        1790, SQLRF "The-UNION-ALL-INTERSECT-MINUS-Operators.html"},
    {"SetMembersInParentheses",
        "SELECT dept_name FROM ZANTORIXTESTAPP01.dept INTERSECT (SELECT dept_id FROM ZANTORIXTESTAPP01.dept)", 1790,
        SQLRF "The-UNION-ALL-INTERSECT-MINUS-Operators.html"},
    {"SetMembersOfOtherWidths", "SELECT 1, 2 FROM DUAL UNION SELECT 3 FROM DUAL", 1789,
        SQLRF "The-UNION-ALL-INTERSECT-MINUS-Operators.html"},
    {"CompoundOrderedByALaterMembersColumn",
        "SELECT policy_id FROM v_aud_pol UNION SELECT policy_id other_id FROM v_rtp_ddl_pol ORDER BY other_id", 904,
        SQLRF "The-UNION-ALL-INTERSECT-MINUS-Operators.html"},
    {"ConnectByLoop",
        "SELECT a FROM (SELECT 1 a, 2 b FROM DUAL UNION ALL SELECT 2, 1 FROM DUAL) START WITH a = 1 "
        "CONNECT BY PRIOR a = b",
        1436, SQLRF "Hierarchical-Queries.html"},
    {"TextThatIsNoNumberComparedWithANumber", "SELECT 1 FROM DUAL WHERE 'abc' = 1", 1722,
        SQLRF "Data-Type-Comparison-Rules.html"},
    {"HourOfADate", "SELECT EXTRACT(HOUR FROM SYSDATE) FROM DUAL", 30076, SQLRF "EXTRACT-datetime.html"},
    {"YearOfADayToSecondInterval",
        "SELECT EXTRACT(YEAR FROM (SYSTIMESTAMP - TIMESTAMP '2026-01-01 00:00:00')) FROM DUAL", 30076,
        SQLRF "EXTRACT-datetime.html"},
    {"DayOfADifferenceOfDates", "SELECT EXTRACT(DAY FROM (SYSDATE - DATE '2026-01-01')) FROM DUAL", 30076,
        SQLRF "EXTRACT-datetime.html"},
    {"IntervalToADayTheMonthLacks", "SELECT DATE '2000-01-31' + INTERVAL '1' MONTH FROM DUAL", 1839,
        SQLRF "Datetime-and-Interval-Arithmetic.html"},
    {"NotADayOfTheWeek", "SELECT NEXT_DAY(SYSDATE, 'FUNDAY') FROM DUAL", 1846, SQLRF "NEXT_DAY.html"},
    {"TextBeyondItsNumberModel", "SELECT TO_NUMBER('1,234', '9999') FROM DUAL", 1722, SQLRF "TO_NUMBER.html"},
    {"NotEnoughValues", "INSERT INTO v_aud_pol VALUES (1, 'x')", 947, SQLRF "INSERT.html"},
    {"AnalyticInHaving",
        "SELECT dept_id FROM ZANTORIXTESTAPP01.emp GROUP BY dept_id HAVING RANK() OVER (ORDER BY dept_id) = 1", 30483,
        SQLRF "Analytic-Functions.html"},
    {"NvlOfANumberAndText", "SELECT NVL(1, 'none') FROM DUAL", 1722, SQLRF "NVL.html"},
    {"NvlOfANumberColumnAndText", "SELECT NVL(salary, 'none') FROM ZANTORIXTESTAPP01.emp", 1722, SQLRF "NVL.html"},
    {"NvlOfANumberColumnThatIsNull",
        "SELECT e.last_name, NVL(d.dept_id, 'none') FROM ZANTORIXTESTAPP01.emp e, ZANTORIXTESTAPP01.dept d WHERE "
        "d.dept_id(+) = e.salary",
        1722, SQLRF "NVL.html"},
    {"NvlOfANumberColumnInASubquery",
        "SELECT (SELECT NVL(MAX(d.dept_id), 0) FROM ZANTORIXTESTAPP01.dept d WHERE d.dept_name = NVL(e.emp_id, 'x')) "
        "FROM ZANTORIXTESTAPP01.emp e",
        1722, SQLRF "NVL.html"},
    {"NullifOfTheLiteralNull", "SELECT NULLIF(NULL, 1) FROM DUAL", 932, SQLRF "NULLIF.html"},
    {"AnalyticInWhere", "SELECT last_name FROM ZANTORIXTESTAPP01.emp WHERE ROW_NUMBER() OVER (ORDER BY salary) = 1",
        30483, SQLRF "Analytic-Functions.html"},
    {"CastBeyondTheCharLength", "SELECT CAST('abc' AS CHAR(2)) FROM DUAL", 25137, SQLRF "CAST.html"},
    {"SquareRootOfANegative", "SELECT SQRT(-1) FROM DUAL", 1428, SQLRF "SQRT.html"},
    {"UnmatchedParenthesisInAPattern", "SELECT REGEXP_SUBSTR('abc', '(a') FROM DUAL", 12725,
        SQLRF "REGEXP_SUBSTR.html"},
    {"ToCharWithLanguage", "SELECT TO_CHAR(SYSDATE, 'DD', 'NLS_DATE_LANGUAGE = German') FROM DUAL", 909,
        SQLRF "TO_CHAR-datetime.html"},
};
INSTANTIATE_TEST_SUITE_P(Refusals, OracleRefusals, ::testing::ValuesIn(refusalCases),
    [](const auto& info) { return std::string(info.param.name); });

/// The examples as the Reporting Center runs a report: the SQL wrapped as the report wizard wraps it,
/// opened by a DataSet of a logged-on Session of the seeded database, whose benchmark tables hold the
/// translator fixture's rows. Once as the schema owner reading the tables (granted with grant option),
/// once as a grantee reading the owner's view over the example, granted to it.
class OracleExamplesInASession : public ::testing::TestWithParam<ExampleCase>
{
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<zx::test::EmbeddedDatabase>();
        zx::embedded::SqliteDatabase file(s_database->filePath());
        file.exec(QStringLiteral(
            R"(DELETE FROM "ZANTORIXTESTAPP01.EMP"; DELETE FROM "ZANTORIXTESTAPP01.DEPT";
INSERT INTO "ZANTORIXTESTAPP01.DEPT"(dept_id, dept_name) VALUES (2, 'Sales'), (3, 'Research');
INSERT INTO "ZANTORIXTESTAPP01.EMP"(emp_id, first_name, last_name, dept_id, hire_date, salary)
VALUES (1, 'Ann', 'Lee', 2, '2020-01-01 00:00:00.000000', 3000), (2, 'Tom', 'Fox', 3, '2021-06-01 00:00:00.000000', 2000),
    (3, 'Eve', 'Ray', 2, '2022-02-01 00:00:00.000000', 2500);
CREATE TABLE "ZANTORIXTESTAPP01.STAFF"(employee_id INTEGER, last_name TEXT, manager_id INTEGER);
INSERT INTO "ZANTORIXTESTAPP01.STAFF" VALUES (100, 'King', NULL), (101, 'Kochhar', 100), (108, 'Greenberg', 101),
    (109, 'Faviet', 108), (102, 'De Haan', 100), (103, 'Hunold', 102);
INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege, grantable)
VALUES ('ZANTORIX', 'ZANTORIXTESTAPP01', 'EMP', 'ZANTORIXTESTAPP01', 'SELECT', 'YES'),
    ('ZANTORIX', 'ZANTORIXTESTAPP01', 'DEPT', 'ZANTORIXTESTAPP01', 'SELECT', 'YES'),
    ('ZANTORIX', 'ZANTORIXTESTAPP01', 'STAFF', 'ZANTORIXTESTAPP01', 'SELECT', 'YES');
INSERT OR IGNORE INTO sys_sys_priv(grantee, privilege) VALUES ('ZANTORIX', 'CREATE VIEW');)"));
        s_owner
            = zx::test::newSession(s_database->descriptor(), QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
        s_owner->logOn();
        s_grantee
            = zx::test::newSession(s_database->descriptor(), QStringLiteral("ZX_AUDIT"), QStringLiteral("zx_audit"));
        s_grantee->logOn();
        zx::embedded::Clock::setFixed(zx::test::TranslatorFixture::now());
    }
    static void TearDownTestSuite()
    {
        zx::embedded::Clock::setFixed({});
        s_grantee.reset();
        s_owner.reset();
        s_database.reset();
    }

    /// The rows a report of this SQL shows, as the fixture writes them; "ORA-nnnnn" when it fails.
    static QString reportRows(zx::db::Session& session, const QString& sql)
    {
        zx::db::DataSet dataSet(&session);
        dataSet.setSql({QStringLiteral("select * from ("), sql, QStringLiteral(")")});
        try {
            dataSet.open();
        } catch (const zx::db::ServerError& error) {
            return error.message().left(9);
        }
        QStringList lines;
        for (int row = 0; row < dataSet.recordCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < dataSet.fieldCount(); ++column)
                cells.append(zx::test::TranslatorFixture::cell(dataSet.value(row, column)));
            lines.append(cells.join(QLatin1Char('|')));
        }
        return lines.join(QLatin1String("; "));
    }

    /// True when the example reads only what the seeded database holds as the fixture does: DUAL and
    /// the benchmark's tables (the fixture's copies of the server's views hold other rows).
    static bool readsSeededTables(const QString& sql)
    {
        static const QRegularExpression fixtureOnly(
            QStringLiteral(R"(\bv_\w+\b)"), QRegularExpression::CaseInsensitiveOption);
        return !fixtureOnly.match(sql).hasMatch();
    }

    static std::unique_ptr<zx::test::EmbeddedDatabase> s_database;
    static std::unique_ptr<zx::db::Session> s_owner;
    static std::unique_ptr<zx::db::Session> s_grantee;
};

std::unique_ptr<zx::test::EmbeddedDatabase> OracleExamplesInASession::s_database;
std::unique_ptr<zx::db::Session> OracleExamplesInASession::s_owner;
std::unique_ptr<zx::db::Session> OracleExamplesInASession::s_grantee;

TEST_P(OracleExamplesInASession, GiveTheDocumentedResultToTheOwnerAndToAGranteeWhateverTheItemsAreNamed)
{
    const ExampleCase& c = GetParam();
    if (!readsSeededTables(QString::fromUtf8(c.sql)))
        GTEST_SKIP() << "reads tables only the translator fixture holds";
    for (const Aliases form : everyAliasForm) {
        const QString sql = aliased(QString::fromUtf8(c.sql), form);
        SCOPED_TRACE(nameOf(form));
        EXPECT_EQ(reportRows(*s_owner, sql), QString::fromUtf8(c.result)) << c.page << "\n" << sql.toStdString();

        const QString view
            = QStringLiteral("ZX_EX%1_%2").arg(int(form)).arg(QString::fromLatin1(c.name).toUpper()).left(128);
        s_owner->connection().execute(QStringLiteral("create view %1 as %2").arg(view, sql), {});
        s_owner->connection().execute(QStringLiteral("grant select on %1 to zx_audit").arg(view), {});
        EXPECT_EQ(
            reportRows(*s_grantee, QStringLiteral("select * from zantorix.%1").arg(view)), QString::fromUtf8(c.result))
            << c.page << "\n"
            << sql.toStdString();
    }
}

std::vector<ExampleCase> allExamples()
{
    std::vector<ExampleCase> all;
    for (const auto& table : {std::span<const ExampleCase>(numberCases), std::span<const ExampleCase>(textCases),
             std::span<const ExampleCase>(dateCases), std::span<const ExampleCase>(queryCases),
             std::span<const ExampleCase>(comparisonCases), std::span<const ExampleCase>(reportCases)})
        all.insert(all.end(), table.begin(), table.end());
    return all;
}
INSTANTIATE_TEST_SUITE_P(Reports, OracleExamplesInASession, ::testing::ValuesIn(allExamples()),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
