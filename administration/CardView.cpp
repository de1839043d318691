#include "CardView.h"

#include "platform/db/DataSet.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/GridColumn.h"
#include "shell/UnitDM.h"

#include <QHeaderView>

namespace zx::administration {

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
        topLevelItem(i)->setText(1, ui::FieldLink::displayText(value, ui::GridColumn::dateTimeFormat));
    }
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
