#pragma once

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zx::ui {

/// The user's filter on one grid column: the ticked values of the column (compared as shown), and/or
/// custom conditions joined by AND or OR. A row passes when it passes both parts that are set.
class GridFilter
{
public:
    enum class Operator {
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        Like,
        NotLike,
        IsBlank,
        IsNotBlank
    };
    struct Condition
    {
        Operator op = Operator::Equal;
        QString value; ///< as typed: numbers plain, dates dd-mm-yyyy [hh:nn:ss], LIKE with % and _
        bool operator==(const Condition& other) const { return op == other.op && value == other.value; }
    };

    bool isActive() const { return m_hasValues || !m_conditions.isEmpty(); }
    void clear() { *this = GridFilter(); }

    /// Only rows whose shown text is one of these pass ("" stands for a blank cell).
    void setValues(const QStringList& texts);
    QStringList values() const;
    bool hasValues() const { return m_hasValues; }

    void setConditions(const QList<Condition>& conditions, bool matchAll);
    QList<Condition> conditions() const { return m_conditions; }
    bool matchAll() const { return m_matchAll; }

    /// value is the cell's data, text the cell as shown.
    bool accepts(const QVariant& value, const QString& text) const;

    /// A readable line for the filter box: CAPTION in ('a', 'b') and CAPTION > 5.
    QString description(const QString& caption) const;

    /// One line of text for layout storage, and back; an unreadable text gives an inactive filter.
    QString toText() const;
    static GridFilter fromText(const QString& text);

    static QString operatorName(Operator op);
    static QString operatorSymbol(Operator op);

    bool operator==(const GridFilter& other) const;

private:
    struct Parsed
    {
        bool isNumber = false;
        double number = 0;
        QDateTime dateTime;
        bool dateOnly = false;
        QRegularExpression like;
    };
    static Parsed parse(const Condition& condition);
    bool passes(const Condition& condition, const Parsed& parsed, const QVariant& value, const QString& text) const;

    bool m_hasValues = false;
    QSet<QString> m_values;
    QList<Condition> m_conditions;
    QList<Parsed> m_parsed;
    bool m_matchAll = true;
};

} // namespace zx::ui
