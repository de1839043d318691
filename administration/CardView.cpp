#include "CardView.h"

#include "platform/db/DataSet.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/StandardIcon.h"
#include "shell/UnitDM.h"

#include <QHeaderView>
#include <QStyle>

namespace zx::administration {

namespace {

/// The fields that hold a component's state.
const QStringList statusFields {QStringLiteral("STATUS"), QStringLiteral("STATE"), QStringLiteral("PARAM_VALUE")};

} // namespace

CardView::CardView(const QString& name, db::DataSet* dataSet, const QList<Line>& lines, QWidget* parent)
    : QTreeWidget(parent)
    , m_dataSet(dataSet)
    , m_lines(lines)
{
    setObjectName(name);
    setColumnCount(2);
    header()->hide();
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    const ui::CardStyle& style = shell::DM->Style_Form_Card;
    setFont(style.font);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, style.contentBackground);
    colours.setColor(QPalette::Text, style.contentText);
    setPalette(colours);
    QFont captionFont = style.font;
    captionFont.setBold(style.captionBold);
    for (const Line& line : lines) {
        auto* item = new QTreeWidgetItem(this, {line.caption, QString()});
        item->setBackground(0, style.captionBackground);
        item->setForeground(0, style.captionText);
        item->setFont(0, captionFont);
        if (line.field.isEmpty())
            item->setFirstColumnSpanned(true);
    }
    setColumnWidth(0, 190);
    for (auto signal : {&db::DataSet::rowsReset, &db::DataSet::opened, &db::DataSet::closed})
        connect(dataSet, signal, this, &CardView::reload);
    connect(dataSet, &db::DataSet::currentRowChanged, this, &CardView::reload);
    reload();
}

void CardView::reload()
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines.at(i);
        if (line.field.isEmpty())
            continue;
        const QVariant value = m_dataSet && m_dataSet->isActive() ? m_dataSet->fieldValue(line.field) : QVariant();
        const QString text = ui::FieldLink::displayText(value, ui::GridColumn::dateTimeFormat);
        QTreeWidgetItem* item = topLevelItem(i);
        item->setText(1, text);
        if (statusFields.contains(line.field))
            item->setIcon(1, statusIcon(statusKind(text)));
    }
}

QIcon CardView::statusIcon(StatusKind kind)
{
    const QStyle::StandardPixmap pixmaps[]
        = {QStyle::SP_DialogApplyButton, QStyle::SP_DialogCancelButton, QStyle::SP_MessageBoxWarning};
    return ui::standardIcon(pixmaps[int(kind)]);
}

QList<ui::GridImageItem> CardView::statusItems()
{
    static const char* const states[]
        = {"ENABLED", "DB_EXTENDED", "SCHEDULED", "DISABLED", "NONE", "DB", "OS", "XML", "XML_EXTENDED",
            "RETRY SCHEDULED", "RUNNING", "COMPLETED", "BROKEN", "FAILED", "REMOTE", "SUCCEEDED", "CHAIN_STALLED"};
    QList<ui::GridImageItem> items;
    for (const char* state : states) {
        const QString text = QString::fromLatin1(state);
        items.append({text, text, statusIcon(statusKind(text))});
    }
    return items;
}

CardView::StatusKind CardView::statusKind(const QString& value)
{
    if (value == QLatin1String("ENABLED") || value == QLatin1String("DB_EXTENDED")
        || value == QLatin1String("SCHEDULED"))
        return StatusKind::Active;
    if (value.isEmpty() || value == QLatin1String("DISABLED") || value == QLatin1String("NONE"))
        return StatusKind::Inactive;
    return StatusKind::Attention;
}

QIcon CardView::shownIcon(const QString& caption) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).caption == caption)
            return topLevelItem(i)->icon(1);
    }
    return {};
}

QString CardView::shownValue(const QString& caption) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).caption == caption)
            return topLevelItem(i)->text(1);
    }
    return {};
}

} // namespace zx::administration
