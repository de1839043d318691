#include "GridFilter.h"

#include "GridKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zx::ui {

namespace {
struct OperatorInfo
{
    GridFilter::Operator op;
    const char* name;
    const char* symbol;
};
const OperatorInfo operators[] = {
    {GridFilter::Operator::Equal, "Equal", "="},
    {GridFilter::Operator::NotEqual, "NotEqual", "<>"},
    {GridFilter::Operator::Less, "Less", "<"},
    {GridFilter::Operator::LessOrEqual, "LessOrEqual", "<="},
    {GridFilter::Operator::Greater, "Greater", ">"},
    {GridFilter::Operator::GreaterOrEqual, "GreaterOrEqual", ">="},
    {GridFilter::Operator::Like, "Like", "like"},
    {GridFilter::Operator::NotLike, "NotLike", "not like"},
    {GridFilter::Operator::IsBlank, "IsBlank", "is blank"},
    {GridFilter::Operator::IsNotBlank, "IsNotBlank", "is not blank"},
};

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

bool isNumeric(const QVariant& value)
{
    return GridKeys::kindOf(value) == GridKeys::Kind::Number;
}

int compareOrdered(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
} // namespace

void GridFilter::setValues(const QStringList& texts)
{
    m_hasValues = true;
    m_values = QSet<QString>(texts.begin(), texts.end());
}

QStringList GridFilter::values() const
{
    QStringList list(m_values.begin(), m_values.end());
    list.sort();
    return list;
}

void GridFilter::setConditions(const QList<Condition>& conditions, bool matchAll)
{
    m_conditions = conditions;
    m_matchAll = matchAll;
    m_parsed.clear();
    for (const Condition& condition : conditions)
        m_parsed.append(parse(condition));
}

GridFilter::Parsed GridFilter::parse(const Condition& condition)
{
    Parsed parsed;
    const QString text = condition.value.trimmed();
    parsed.number = text.toDouble(&parsed.isNumber);
    parsed.dateTime = QDateTime::fromString(text, QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    if (!parsed.dateTime.isValid()) {
        const QDate date = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
        parsed.dateOnly = date.isValid();
        parsed.dateTime = QDateTime(date, QTime(0, 0));
    }
    if (condition.op == Operator::Like || condition.op == Operator::NotLike) {
        QString pattern;
        for (const QChar c : condition.value) {
            if (c == QLatin1Char('%'))
                pattern += QLatin1String(".*");
            else if (c == QLatin1Char('_'))
                pattern += QLatin1Char('.');
            else
                pattern += QRegularExpression::escape(QString(c));
        }
        parsed.like = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    }
    return parsed;
}

bool GridFilter::passes(
    const Condition& condition, const Parsed& parsed, const QVariant& value, const QString& text) const
{
    const bool blank = value.isNull() || text.isEmpty();
    switch (condition.op) {
    case Operator::IsBlank:
        return blank;
    case Operator::IsNotBlank:
        return !blank;
    case Operator::Like:
        return !blank && parsed.like.match(text).hasMatch();
    case Operator::NotLike:
        return blank || !parsed.like.match(text).hasMatch();
    default:
        break;
    }
    if (blank)
        return condition.op == Operator::NotEqual;
    int order = 0;
    if (isNumeric(value) && parsed.isNumber) {
        order = compareOrdered(value.toDouble(), parsed.number);
    } else if (value.metaType().id() == QMetaType::QDateTime && parsed.dateTime.isValid()) {
        // A date typed without a time compares with the day of the value.
        const QDateTime cell = value.toDateTime();
        order = parsed.dateOnly
            ? compareOrdered(cell.date().toJulianDay(), parsed.dateTime.date().toJulianDay())
            : compareOrdered(double(cell.toMSecsSinceEpoch()), double(parsed.dateTime.toMSecsSinceEpoch()));
    } else {
        order = text.compare(condition.value, Qt::CaseInsensitive);
    }
    switch (condition.op) {
    case Operator::Equal:
        return order == 0;
    case Operator::NotEqual:
        return order != 0;
    case Operator::Less:
        return order < 0;
    case Operator::LessOrEqual:
        return order <= 0;
    case Operator::Greater:
        return order > 0;
    case Operator::GreaterOrEqual:
        return order >= 0;
    default:
        return false;
    }
}

bool GridFilter::accepts(const QVariant& value, const QString& text) const
{
    if (m_hasValues && !m_values.contains(value.isNull() ? QString() : text))
        return false;
    if (m_conditions.isEmpty())
        return true;
    for (qsizetype i = 0; i < m_conditions.size(); ++i) {
        const bool pass = passes(m_conditions[i], m_parsed[i], value, text);
        if (pass != m_matchAll)
            return pass;
    }
    return m_matchAll;
}

QString GridFilter::description(const QString& caption) const
{
    QStringList parts;
    if (m_hasValues) {
        QStringList shown;
        for (const QString& value : values())
            shown.append(value.isEmpty() ? QStringLiteral("(Blanks)") : quoted(value));
        parts.append(caption + QLatin1String(" in (") + shown.join(QLatin1String(", ")) + QLatin1Char(')'));
    }
    QStringList conditions;
    for (const Condition& condition : m_conditions) {
        const bool unary = condition.op == Operator::IsBlank || condition.op == Operator::IsNotBlank;
        conditions.append(caption + QLatin1Char(' ') + operatorSymbol(condition.op)
            + (unary ? QString() : QLatin1Char(' ') + quoted(condition.value)));
    }
    if (!conditions.isEmpty()) {
        const QString joined = conditions.join(m_matchAll ? QLatin1String(" and ") : QLatin1String(" or "));
        parts.append(conditions.size() > 1 && m_hasValues ? QLatin1Char('(') + joined + QLatin1Char(')') : joined);
    }
    return parts.join(QLatin1String(" and "));
}

QString GridFilter::toText() const
{
    if (!isActive())
        return {};
    QJsonObject object;
    if (m_hasValues)
        object.insert(QStringLiteral("values"), QJsonArray::fromStringList(values()));
    QJsonArray conditions;
    for (const Condition& condition : m_conditions) {
        conditions.append(QJsonObject {
            {QStringLiteral("op"), operatorName(condition.op)}, {QStringLiteral("value"), condition.value}});
    }
    if (!conditions.isEmpty()) {
        object.insert(QStringLiteral("conditions"), conditions);
        object.insert(QStringLiteral("all"), m_matchAll);
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

GridFilter GridFilter::fromText(const QString& text)
{
    GridFilter filter;
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    if (object.contains(QStringLiteral("values"))) {
        QStringList values;
        for (const QJsonValue& value : object.value(QStringLiteral("values")).toArray())
            values.append(value.toString());
        filter.setValues(values);
    }
    QList<Condition> conditions;
    for (const QJsonValue& value : object.value(QStringLiteral("conditions")).toArray()) {
        const QJsonObject condition = value.toObject();
        const QString name = condition.value(QStringLiteral("op")).toString();
        const auto found = std::find_if(std::begin(operators), std::end(operators),
            [&](const OperatorInfo& info) { return name == QLatin1String(info.name); });
        if (found != std::end(operators))
            conditions.append({found->op, condition.value(QStringLiteral("value")).toString()});
    }
    if (!conditions.isEmpty())
        filter.setConditions(conditions, object.value(QStringLiteral("all")).toBool(true));
    return filter;
}

QString GridFilter::operatorName(Operator op)
{
    return QString::fromLatin1(operators[int(op)].name);
}

QString GridFilter::operatorSymbol(Operator op)
{
    return QString::fromLatin1(operators[int(op)].symbol);
}

bool GridFilter::operator==(const GridFilter& other) const
{
    return m_hasValues == other.m_hasValues && m_values == other.m_values && m_conditions == other.m_conditions
        && (m_conditions.isEmpty() || m_matchAll == other.m_matchAll);
}

} // namespace zx::ui
