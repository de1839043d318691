#pragma once

#include "platform/ui/GridColumn.h"
#include "shell/BuildSearchWhere.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::auditing {

/// One search field of a catalog: a name pattern (lower(column) like lower('%text%')) or an id,
/// which must be an integer.
struct CatalogCriterion
{
    const char* label;
    const char* column;
    bool id = false;
};

/// A list below the catalog that follows its current row.
struct CatalogDetail
{
    const char* tab; ///< the tab's caption; empty for a single list
    const char* dataSet;
    QStringList sql;
    QStringList masterFields;
    ui::GridColumns columns;
};

/// What makes one catalog window: its names, its query, search fields, grid and detail lists.
struct CatalogSpec
{
    const char* instance;
    const char* caption;
    const char* dataSet;
    QString select; ///< the query without criteria and order, as one line
    QStringList sql; ///< the same query laid out over lines, with its order: what activation opens
    QString order;
    shell::SearchJoin join;
    QList<CatalogCriterion> criteria;
    ui::GridColumns columns;
    QList<CatalogDetail> details;
};

/// A read-only catalog of the database's auditing: a search panel of name patterns and ids, the
/// catalog grid and the detail lists of its current row. Activation opens the catalog and its
/// details when they are closed, so showing the window again keeps the last search's rows.
class AuditCatalogWindow : public QWidget
{
    Q_OBJECT

public:
    AuditCatalogWindow(const CatalogSpec& spec, QWidget* parent);
    ~AuditCatalogWindow() override;

    db::DataSet* const catalog;
    ui::GridView* const grid;
    QPushButton* const Button_Search;
    ui::StatusBar* const StatusBar1;
    /// The search fields in the order their criteria are joined.
    QList<QLineEdit*> edits;
    QList<db::DataSet*> details;
    QList<ui::GridView*> detailGrids;
    QTabWidget* detailTabs = nullptr;

    void FormActivate();
    void Button_SearchClick();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOut(const CatalogSpec& spec);

    const CatalogSpec m_spec;
};

} // namespace zx::auditing
