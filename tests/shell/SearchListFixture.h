#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/GridView.h"
#include "tests/support/DmFixture.h"
#include "tests/support/ScratchServer.h"

#include <QTemporaryDir>

namespace zx::test {

/// DM logged on to a scratch database holding ten items (ids 1 to 10, names item1 ... item10), a
/// list data set over them, not yet opened, shown in a grid.
class SearchListFixture : public DmFixture
{
protected:
    void SetUp() override
    {
        DmFixture::SetUp();
        auto* session = zx::shell::DM->Zantorix;
        session->setLogonUsername("scratch");
        session->setLogonPassword("pw");
        session->setLogonDatabase(ScratchServer::newDatabase(m_dir));
        session->logOn();
        for (int id = 1; id <= 10; ++id)
            session->connection().execute(QString("insert into items(id, name) values (%1, 'item%1')").arg(id), {});
        session->commit();
        list = new zx::db::DataSet(session, &grid);
        list->setSql({"select t.rowid, t.* from v_items t order by t.id"});
        grid.setDataSet(list);
        grid.show();
    }

    /// The names of the items table, read afresh.
    QStringList names(const QString& where = {}) const
    {
        zx::db::DataSet items(zx::shell::DM->Zantorix);
        items.setSql({"select name from items " + where + " order by id"});
        items.open();
        QStringList result;
        for (int row = 0; row < items.recordCount(); ++row)
            result.append(items.value(row, "NAME").toString());
        return result;
    }

    QTemporaryDir m_dir;
    zx::ui::GridView grid;
    zx::db::DataSet* list = nullptr;
};

} // namespace zx::test
