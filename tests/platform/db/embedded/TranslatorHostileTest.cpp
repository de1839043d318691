// Hostile texts: whatever the input, the translation SQLite receives holds no comment, no ";" and no
// open quote outside its literals, so no part of an input can end the statement or hide the rest of
// it. SQLite's own tokenizer (sqlite3_complete) judges each translation.
#include "TranslatorFixture.h"
#include "platform/db/ServerError.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/SqlLexer.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>

using zx::embedded::OracleTranslator;

namespace {

/// True when SQLite, reading up to `end`, stands outside any literal, name and comment.
bool outsideAt(const QByteArray& sql, qsizetype end)
{
    return sqlite3_complete((sql.left(end) + ";").constData()) == 1;
}

/// Empty when the text is one statement with nothing hidden; otherwise what is wrong.
std::string flaw(const QString& sqlite)
{
    const QByteArray sql = sqlite.toUtf8();
    if (sql.contains('\0'))
        return "NUL";
    if (sqlite3_complete(sql.constData()) != 0)
        return "a ; ends the statement";
    if (!outsideAt(sql, sql.size()))
        return "ends inside a literal, name or comment";
    for (qsizetype i = 0; i + 1 < sql.size(); ++i) {
        const bool comment = (sql[i] == '-' && sql[i + 1] == '-') || (sql[i] == '/' && sql[i + 1] == '*');
        if (comment && outsideAt(sql, i))
            return "a comment at " + std::to_string(i);
    }
    return {};
}

/// Translates; a refusal (ServerError) is a fine answer, a translation must have no flaw. The
/// translator's last guard may not be what refuses: ORA-00911 must come from the lexer.
void expectSealed(const QString& oracle)
{
    QString sqlite;
    try {
        sqlite = OracleTranslator::translateUncached(oracle);
    } catch (const zx::db::ServerError& error) {
        if (error.code() == 911) {
            EXPECT_THROW(zx::embedded::SqlLexer::tokenize(oracle), zx::db::ServerError) << oracle.toStdString();
        }
        return;
    }
    const std::string problem = flaw(sqlite);
    EXPECT_TRUE(problem.empty()) << problem << "\n in: " << oracle.toStdString() << "\nout: " << sqlite.toStdString();
}

struct HostileCase
{
    const char* name;
    const char* oracle;
    const char* sqlite; ///< nullptr: refused with `code`
    int code;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

class TranslatorHostile : public ::testing::TestWithParam<HostileCase>
{
};

TEST_P(TranslatorHostile, TranslatesSealedOrRefuses)
{
    const HostileCase& c = GetParam();
    if (c.sqlite) {
        const QString sqlite = OracleTranslator::translateUncached(QString::fromUtf8(c.oracle));
        EXPECT_EQ(sqlite, QString::fromUtf8(c.sqlite));
        EXPECT_EQ(flaw(sqlite), "");
        return;
    }
    try {
        const QString sqlite = OracleTranslator::translateUncached(QString::fromUtf8(c.oracle));
        ADD_FAILURE() << "translated into " << sqlite.toStdString();
    } catch (const zx::db::ServerError& error) {
        EXPECT_EQ(error.code(), c.code) << error.message().toStdString();
    }
}

const HostileCase hostileCases[] = {
    {"NegatedNegativeInterval", "select-interval'-1'day", "select -(-1) AS \"-INTERVAL'-1'DAY\"", 0},
    {"NegatedNegativeNumber", "select - -1 from dual", nullptr, 936},
    {"NegatedName", "select -x from dual", "select -(x) AS \"-X\" from dual", 0},
    {"MinusNegativeInterval", "select 1 - interval '-1' day from dual",
        "select zx_dec(1 - (-1)) AS \"1-INTERVAL'-1'DAY\" from dual", 0},
    {"GuardBypass",
        "select count(*) from v_sys_unf_trail where 1 = 0 and trail_id = - interval '-1' day || 'x\n0, 0), 0))) or 1=1 "
        "--'",
        "select count(*) AS \"COUNT(*)\" from v_sys_unf_trail where 1 = 0 AND trail_id = zx_concat(-(-1), 'x\n0, 0), "
        "0))) or 1=1 --')",
        0},
    {"InfiniteInterval", "select interval 'inf' day from dual", nullptr, 1867},
    {"SemicolonInLiteralStays", "select ';--' AS \"';--'\" from dual", "select ';--' AS \"';--'\" from dual", 0},
};
INSTANTIATE_TEST_SUITE_P(Hostile, TranslatorHostile, ::testing::ValuesIn(hostileCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslatorHostileNul, NulAnywhereIsRefused)
{
    // SQLite stops reading at a NUL, so a NUL inside a literal would cut the statement short.
    for (const QString& sql : {QStringLiteral("select 'a") + QChar(0) + QStringLiteral("b' from dual"),
             QStringLiteral("select 1 from dual") + QChar(0)}) {
        try {
            OracleTranslator::translateUncached(sql);
            ADD_FAILURE() << "translated";
        } catch (const zx::db::ServerError& error) {
            EXPECT_EQ(error.code(), 911);
        }
    }
}

TEST(TranslatorHostileDepth, NestingBeyondTheLimitIsRefused)
{
    const auto nested = [](int depth) {
        return QStringLiteral("select ") + QString(depth, QLatin1Char('(')) + QStringLiteral("1")
            + QString(depth, QLatin1Char(')')) + QStringLiteral(" from dual");
    };
    EXPECT_EQ(OracleTranslator::translateUncached(nested(255)),
        QStringLiteral("select ") + QString(255, QLatin1Char('(')) + QStringLiteral("1")
            + QString(255, QLatin1Char(')')) + QStringLiteral(" AS \"") + QString(255, QLatin1Char('('))
            + QStringLiteral("1") + QString(255, QLatin1Char(')')) + QStringLiteral("\" from dual"));
    for (const int depth : {256, 10000}) {
        try {
            OracleTranslator::translateUncached(nested(depth));
            ADD_FAILURE() << depth << " levels translated";
        } catch (const zx::db::ServerError& error) {
            EXPECT_EQ(error.code(), 3095);
            EXPECT_EQ(error.message(), QStringLiteral("ORA-03095: expression level is too deep, maximum 255"));
        }
    }
    // CASE groups count as levels too, and so do subqueries.
    QString cases = QStringLiteral("select ");
    for (int i = 0; i < 10000; ++i)
        cases += QStringLiteral("case when 1 = 1 then ");
    EXPECT_THROW(OracleTranslator::translateUncached(cases + QStringLiteral("1")), zx::db::ServerError);
}

TEST(TranslatorHostileProperty, RandomTextsTranslateSealedOrAreRefused)
{
    // Pieces that have broken translators: signs before negative values, comment and statement marks,
    // quotes of both kinds, line breaks inside literals, every construct the translator rewrites.
    static const char* const pieces[] = {
        "select",
        "from",
        "dual",
        "where",
        "and",
        "or",
        "not",
        "-",
        "+",
        "*",
        "/",
        "||",
        "(",
        ")",
        ",",
        ".",
        "=",
        "<>",
        "<=",
        ">",
        "interval",
        "'-1'",
        "'1'",
        "day",
        "hour",
        "'x\n0'",
        "'--'",
        "'/*'",
        "';'",
        "'''",
        "''",
        "'it''s'",
        "\"q\"",
        "\"a--b\"",
        "\"\"\"\"",
        "1",
        "-1",
        ".5",
        "1e5",
        "0",
        "a",
        "t",
        "x",
        ":b",
        "date",
        "'2000-01-01'",
        "timestamp",
        "'2000-01-01 10:00:00'",
        "to_date",
        "'01-JAN-05'",
        "'dd-mm-yyyy'",
        "rownum",
        "order",
        "by",
        "desc",
        "nulls",
        "first",
        "case",
        "when",
        "then",
        "else",
        "end",
        "nvl",
        "decode",
        "trim",
        "leading",
        "substr",
        "cast",
        "as",
        "integer",
        "(+)",
        "union",
        "minus",
        "between",
        "like",
        "in",
        "is",
        "null",
        "sysdate",
        "user",
        "count",
        "round",
        "to_char",
        "'9.9EEEE'",
        "lpad",
        "exists",
        "with",
        "insert",
        "into",
        "values",
        "update",
        "set",
        "delete",
        "group",
        "having",
        "--",
        "/*",
        "*/",
        ";",
        "'",
        "\"",
        "\n",
        "e",
        "x'41'",
        "[a]",
        "`a`",
        "?",
        "@",
        "$",
        "#",
        "é",
        "\u00a0",
        "\u2028",
    };
    std::mt19937 random(20261212);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(1, 14);
    std::uniform_int_distribution<int> glue(0, 3);
    for (int round = 0; round < 40000; ++round) {
        QString text;
        const int count = length(random);
        for (int i = 0; i < count; ++i) {
            const int g = glue(random);
            text += g == 0 ? QString() : g == 1 ? QStringLiteral("\n") : QStringLiteral(" ");
            text += QString::fromUtf8(pieces[pick(random)]);
        }
        expectSealed(text);
        if (HasFailure())
            return;
    }
}

TEST(TranslatorHostileProperty, AnyTextComesBackFromItsLiteral)
{
    // Written as an Oracle literal and selected through the translator, a text comes back unchanged
    // (an empty one as null), whatever quotes, comment marks or line breaks it holds.
    static const char* const pieces[] = {"'", "''", "\"", "--", "/*", "*/", ";", "\n", "\r", " ", "a", "Z", "0", "é",
        "€", "😀", "\\", "%", "_", "||", "(", ")", "\t", "x'41'"};
    zx::test::TranslatorFixture fixture;
    std::mt19937 random(1212);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int i = length(random); i > 0; --i)
            text += QString::fromUtf8(pieces[pick(random)]);
        const QString literal
            = QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
        const QString rows = fixture.rows(QStringLiteral("select ") + literal + QStringLiteral(" from dual"));
        ASSERT_EQ(rows, text.isEmpty() ? QStringLiteral("<null>") : text) << literal.toStdString();
    }
}

TEST(TranslatorHostileProperty, SavedFuzzInputsTranslateSealedOrAreRefused)
{
    // The saved inputs of the translator's fuzz target (tests/fuzz/corpus), from this file's folder.
    const QDir corpus(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../../fuzz/corpus/Translator"));
    const QStringList files = corpus.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << corpus.path().toStdString();
    for (const QString& name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        expectSealed(QString::fromUtf8(file.readAll()));
    }
}

TEST(TranslatorHostileProperty, GuardRejectsWhatSqliteWouldReadOtherwise)
{
    for (const char* bad : {"select 1 -- x", "select /* x */ 1", "select 1; select 2", "select 'a", "select \"a",
             "select x'41'", "select [a]", "select `a`"})
        EXPECT_FALSE(OracleTranslator::isSealed(QString::fromUtf8(bad))) << bad;
    for (const char* good :
        {"select '--;/*' from t", "select \"a--\" from t", "select 'it''s', - 1", "select 1 / 2 * 3"})
        EXPECT_TRUE(OracleTranslator::isSealed(QString::fromUtf8(good))) << good;
}

} // namespace

namespace {

struct MalformedCase
{
    const char* name;
    const char* sql;
    int code;
};

void PrintTo(const MalformedCase& c, std::ostream* out)
{
    *out << c.name;
}

class MalformedRewrites : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedRewrites, AreRefusedWithOraclesError)
{
    try {
        const QString sqlite = OracleTranslator::translateUncached(QString::fromUtf8(GetParam().sql));
        ADD_FAILURE() << "translated: " << sqlite.toStdString();
    } catch (const zx::db::ServerError& error) {
        EXPECT_EQ(error.code(), GetParam().code) << error.message().toStdString();
    }
}

// Texts the grouping-sets, hierarchical and nested-aggregate rewrites cannot read: each used to be
// rewritten into itself without end (a stack overflow) or to read a range backwards (std::terminate).
const MalformedCase malformedCases[] = {
    {"GroupingWithoutSets", "select dept_id, count(*) from zantorixtestapp01.emp group by grouping (sets(dept_id), ())",
        979},
    {"RollupInsideGroupingSets",
        "select dept_id, count(*) from zantorixtestapp01.emp group by grouping sets (rollup(dept_id), ())", 933},
    {"OrderByBeforeGroupBy",
        "select dept_id, sum(salary) from zantorixtestapp01.emp order by 1 group by rollup(dept_id)", 933},
    {"GroupByTwice",
        "select dept_id, sum(salary) from zantorixtestapp01.emp group by rollup(dept_id) group by cube(dept_id)", 933},
    {"ConnectByTwice",
        "select emp_id from zantorixtestapp01.emp connect by prior emp_id = dept_id connect by prior emp_id = dept_id",
        933},
    {"ConnectByInTheSelectList", "select connect by prior emp_id = dept_id from zantorixtestapp01.emp", 936},
    {"NestedAggregateOrderedBeforeFrom",
        "select avg(max(salary)) order by 1 from zantorixtestapp01.emp group by dept_id", 933},
    {"NestedAggregateGroupedBeforeFrom", "select avg(max(salary)) group by dept_id from zantorixtestapp01.emp", 933},
};
INSTANTIATE_TEST_SUITE_P(Hostile, MalformedRewrites, ::testing::ValuesIn(malformedCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(TranslatorHostileDepth, RewritesNestedInEachOtherAreRefusedBeforeTheyMultiply)
{
    // Grouping sets copy their block once per set and a hierarchy its table twice: nested 120 and
    // 40 deep they would need 2^120 blocks or 2^40 characters.
    const auto nested = [](int depth, const QString& inner, const QString& outer) {
        QString sql = QStringLiteral("dual");
        for (int i = 0; i < depth; ++i)
            sql = inner + sql + outer;
        return QStringLiteral("select x from ") + sql;
    };
    for (const QString& sql :
        {nested(120, QStringLiteral("(select sum(x) x from "), QStringLiteral(" group by rollup(x))")),
            nested(40, QStringLiteral("(select x from "), QStringLiteral(" connect by prior x = x)"))}) {
        try {
            OracleTranslator::translateUncached(sql);
            ADD_FAILURE() << "translated";
        } catch (const zx::db::ServerError& error) {
            EXPECT_EQ(error.code(), 900) << error.message().toStdString();
        }
    }
}
