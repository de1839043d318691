#include "RunSearch.h"

#include "UnitDM.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zx::shell {

void run_search(db::DataSet* dataSet, const QString& sql, const StatusText& status, ui::GridView* grid,
    const SearchOptions& options)
{
    const auto show = [&status](const QString& text) {
        if (status)
            status(text);
    };
    show(QStringLiteral("Searching....."));
    dataSet->close();
    dataSet->setSql({sql});
    if (debug_mode) {
        if (options.copySqlToClipboard)
            QGuiApplication::clipboard()->setText(sql);
        ui::MessageBox::plain(sql);
    }
    dataSet->open();
    if (dataSet->recordCount() > 0 && grid) {
        grid->setFocus();
        if (options.bestFit) {
            if (!options.fitStatus.isEmpty())
                show(options.fitStatus);
            grid->bestFit();
        }
    }
    show(QString());
}

} // namespace zx::shell
