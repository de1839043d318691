#include "ListGrid.h"

#include "UnitDM.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/NamedWidget.h"

namespace zx::shell {

ui::GridView* list_grid(QWidget* parent, const QString& name, db::DataSet* dataSet, const ui::GridColumns& columns)
{
    auto* grid = ui::named<ui::GridView>(parent, name);
    grid->setColumns(columns);
    grid->setGridStyle(DM->Style_Form_Grid);
    grid->setNavigatorVisible(true);
    grid->setFooterVisible(true);
    grid->setGroupByBoxVisible(false);
    grid->setDataSet(dataSet);
    return grid;
}

void open_if_closed(db::DataSet* dataSet)
{
    if (!dataSet->isActive())
        dataSet->open();
}

} // namespace zx::shell
