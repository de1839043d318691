/*
 * Builds a generic read-only catalog window from a CatalogSpec. It creates one named data set for
 * the catalog and one per detail list, each detail tied to the catalog as master on its key
 * fields. It adds a line edit per search criterion and a styled grid for every data set. Search
 * turns the edits into a where clause, closes the details, reruns the catalog query and reopens
 * the details against the new current row. Showing or activating the window while connected opens
 * only the data sets that are still closed.
 */
#include "AuditCatalogWindow.h"

#include "GridCaptionWidths.h"
#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zx::auditing {

namespace {

// Gives the catalog grid and every detail grid the same style: navigator and footer on, no
// group-by box, and columns widened to fit their captions before they are set.
void styleGrid(ui::GridView* grid, const ui::GridColumns& columns, db::DataSet* rows)
{
    grid->setGridStyle(shell::DM->Style_Form_Grid);
    grid->setNavigatorVisible(true);
    grid->setGroupByBoxVisible(false);
    grid->setFooterVisible(true);
    grid->setColumns(widened_to_captions(columns, shell::DM->Style_Form_Grid));
    grid->setDataSet(rows);
}

} // namespace

AuditCatalogWindow::AuditCatalogWindow(const CatalogSpec& spec, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , catalog(named_data_set(spec.dataSet, spec.sql, this))
    , grid(new ui::GridView(this))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , StatusBar1(new ui::StatusBar(this))
    , m_spec(spec)
{
    setObjectName(QString::fromLatin1(spec.instance));
    setWindowTitle(QString::fromLatin1(spec.caption));
    grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    styleGrid(grid, spec.columns, catalog);
    // Edits are named Edit1, Edit2 and so on in criterion order. edits[i] therefore always pairs
    // with spec.criteria[i], which layOut and Button_SearchClick index by.
    int number = 1;
    for (const CatalogCriterion& criterion : spec.criteria) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(number++));
        edit->setMaxLength(80);
        ui::InputColors::paint(edit, ui::InputColors::cream);
        // Only name-pattern edits are upper-cased as typed. Id edits keep exactly what is typed.
        if (!criterion.id)
            ui::upper_case_input(edit);
        edits.append(edit);
    }
    // Detail grids are numbered from 2, because the catalog grid already holds the number-1 name.
    number = 2;
    for (const CatalogDetail& detail : spec.details) {
        db::DataSet* rows = named_data_set(detail.dataSet, detail.sql, this);
        // Each master field is declared as a variable, so the detail query's bind (for example
        // :ACTION_ID) takes its value from the catalog's current row.
        for (const QString& field : detail.masterFields)
            rows->declareVariable(field);
        rows->setMaster(catalog, detail.masterFields);
        auto* detailGrid = new ui::GridView(this);
        detailGrid->setObjectName(QStringLiteral("cxGrid%1DBTableView1").arg(number++));
        styleGrid(detailGrid, detail.columns, rows);
        details.append(rows);
        detailGrids.append(detailGrid);
    }
    connect(Button_Search, &QPushButton::clicked, this, &AuditCatalogWindow::Button_SearchClick);
    shell::search_keys(Button_Search, QList<QWidget*>(edits.begin(), edits.end()));
    layOut(spec);
}

AuditCatalogWindow::~AuditCatalogWindow()
{
    // The grids go before the data sets they show.
    delete grid;
    qDeleteAll(detailGrids);
}

void AuditCatalogWindow::layOut(const CatalogSpec& spec)
{
    auto* options = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* search = new QHBoxLayout(options);
    for (int i = 0; i < edits.size(); ++i) {
        search->addWidget(new QLabel(QString::fromLatin1(spec.criteria.at(i).label), options));
        // Id edits get stretch 0 and stay narrow. Name edits get stretch 1 and share the spare
        // width.
        search->addWidget(edits.at(i), spec.criteria.at(i).id ? 0 : 1);
    }
    search->addWidget(Button_Search);
    search->addStretch(1);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(grid);
    // Two or more details go into tabs captioned by their tab names. A single detail sits straight
    // under the catalog, so its empty caption is never shown. With none, the splitter holds only
    // the catalog grid.
    if (spec.details.size() > 1) {
        detailTabs = new QTabWidget(this);
        detailTabs->setObjectName(QStringLiteral("cxTabControl_Detail"));
        for (int i = 0; i < detailGrids.size(); ++i)
            detailTabs->addTab(detailGrids.at(i), QString::fromLatin1(spec.details.at(i).tab));
        splitter->addWidget(detailTabs);
    } else if (!detailGrids.isEmpty()) {
        splitter->addWidget(detailGrids.front());
    }
    // Keeps both panes from being dragged shut.
    splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(splitter, 1);
    layout->addWidget(StatusBar1);
    resize(900, 640);
}

void AuditCatalogWindow::FormActivate()
{
    // Opens only closed sets, so showing or reactivating the window keeps the rows of the last
    // search.
    if (!catalog->isActive())
        catalog->open();
    for (db::DataSet* detail : details) {
        if (!detail->isActive())
            detail->open();
    }
}

void AuditCatalogWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Data opens only when this window becomes the active one and the session is connected.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && shell::DM->Zantorix->isConnected())
        FormActivate();
}

void AuditCatalogWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus moves to the first edit only when nothing inside the window holds it, so showing the
    // window again keeps the user's place.
    if (!edits.isEmpty() && !isAncestorOf(focusWidget()))
        edits.front()->setFocus();
    if (shell::DM->Zantorix->isConnected())
        FormActivate();
}

void AuditCatalogWindow::Button_SearchClick()
{
    QList<shell::SearchCriterion> criteria;
    for (int i = 0; i < edits.size(); ++i) {
        const CatalogCriterion& criterion = m_spec.criteria.at(i);
        const QString column = QString::fromLatin1(criterion.column);
        criteria.append(criterion.id
                ? shell::SearchCriterion::number(column, edits.at(i), QString::fromLatin1(criterion.label))
                : shell::SearchCriterion::lowerLike(column, edits.at(i)));
    }
    // When no where clause comes back, the search stops before any data set is closed or reloaded.
    const auto where = shell::build_search_where(criteria, m_spec.join);
    if (!where)
        return;
    // The details are closed around the reload and opened again afterwards, so they show the rows
    // for the catalog's new current row.
    for (db::DataSet* detail : details)
        detail->close();
    // The query is the spec's select, then the built criteria, then the spec's order.
    shell::run_search(catalog, m_spec.select + *where + m_spec.order, shell::statusBarText(StatusBar1), grid);
    for (db::DataSet* detail : details) {
        if (!detail->isActive())
            detail->open();
    }
}

} // namespace zx::auditing
