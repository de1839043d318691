#include "AdminListParts.h"

#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StatusBar.h"
#include "shell/ListGrid.h"
#include "shell/UnitDM.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zx::administration {

db::DataSet* named_data_set(const QString& name, const QStringList& sql, QObject* parent)
{
    auto* dataSet = new db::DataSet(shell::DM->Zantorix, parent);
    dataSet->setObjectName(name);
    dataSet->setSql(sql);
    return dataSet;
}

void open_closed(const QList<db::DataSet*>& dataSets)
{
    for (db::DataSet* dataSet : dataSets)
        shell::open_if_closed(dataSet);
}

void set_up_list_grid(ui::GridView* grid, const QString& name, db::DataSet* dataSet, ui::GridColumns columns)
{
    const ui::GridSummary count {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    if (!columns.isEmpty()) {
        columns.first().footer = count;
        columns.first().group = count;
    }
    grid->setObjectName(name);
    grid->setGridStyle(shell::DM->Style_Form_Grid);
    grid->setNavigatorVisible(true);
    grid->setGroupByBoxVisible(false);
    grid->setFooterVisible(true);
    grid->setColumns(columns);
    grid->setDataSet(dataSet);
}

void lay_out_list_window(QWidget* window, QGridLayout* criteria, const QString& gridCaption, QWidget* grid,
    const QList<QWidget*>& buttons, ui::StatusBar* statusBar, const QString& criteriaCaption)
{
    auto* layout = new QVBoxLayout(window);
    if (criteria) {
        auto* options = new QGroupBox(criteriaCaption, window);
        options->setLayout(criteria);
        layout->addWidget(options);
    }
    auto* box = new QGroupBox(gridCaption, window);
    auto* inBox = new QVBoxLayout(box);
    inBox->addWidget(grid);
    auto* column = new QVBoxLayout;
    for (QWidget* button : buttons)
        column->addWidget(button);
    column->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(box, 1);
    middle->addLayout(column);
    layout->addLayout(middle, 1);
    layout->addWidget(statusBar);
}

QWidget* page_with_buttons(QWidget* main, const QList<QWidget*>& side)
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->addWidget(main, 1);
    auto* column = new QVBoxLayout;
    for (QWidget* item : side)
        column->addWidget(item);
    column->addStretch(1);
    row->addLayout(column);
    return page;
}

void add_criterion(QGridLayout* criteria, int row, int pair, const QString& label, QWidget* input)
{
    auto* caption = new QLabel(label);
    caption->setBuddy(input);
    criteria->addWidget(caption, row, pair * 2);
    criteria->addWidget(input, row, pair * 2 + 1);
    criteria->setColumnStretch(pair * 2 + 1, 1);
}

} // namespace zx::administration
