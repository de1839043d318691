/*
 * Builds a generic audit-settings window from a SettingSpec. It shows a grid over one named data
 * set and a search row whose fields are upper-case text edits or lookups over their own named
 * lists. It adds Search, NoAudit and Export buttons. Search builds a where clause from the fields
 * and reruns the spec's select. NoAudit sends the current row's fields plus the Force flag to the
 * spec's procedure after a confirmation, then refreshes the grid. Activation opens only the lookup
 * lists; the settings rows load only through a search.
 */
#include "AuditSettingWindow.h"

#include "GridCaptionWidths.h"
#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::auditing {

AuditSettingWindow::AuditSettingWindow(const SettingSpec& spec, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , settings(named_data_set(spec.dataSet, {}, this))
    , grid(new ui::GridView(this))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , Button_NoAudit(ui::named<QPushButton>(this, QStringLiteral("Button_NoAudit"), QStringLiteral("NoAudit")))
    , CheckBox_Force_Del(new QCheckBox(QStringLiteral("Force"), this))
    , Button_Export(ui::named<QPushButton>(this, QStringLiteral("Button_Export"), QStringLiteral("Export...")))
    , StatusBar1(new ui::StatusBar(this))
    , m_spec(spec)
{
    setObjectName(QString::fromLatin1(spec.instance));
    setWindowTitle(QString::fromLatin1(spec.caption));
    grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    CheckBox_Force_Del->setObjectName(QStringLiteral("CheckBox_Force_Del"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The settings set gets the unfiltered select plus order here, but neither the constructor nor
    // FormActivate opens it.
    settings->setSql({spec.select + spec.order});
    grid->setGridStyle(shell::DM->Style_Form_Grid);
    grid->setNavigatorVisible(true);
    grid->setGroupByBoxVisible(true);
    grid->setFooterVisible(true);
    grid->setColumns(widened_to_captions(spec.columns, shell::DM->Style_Form_Grid));
    grid->setDataSet(settings);

    int number = 1;
    for (const SettingCriterion& criterion : spec.criteria) {
        // A criterion with a lookup name gets a drop-down over its own data set, keyed on
        // keyField. Any other criterion gets an upper-case text edit. Both kinds share one
        // counter, so a text, lookup, text spec yields Edit1, DBLookupComboBox2, Edit3.
        if (criterion.lookup) {
            db::DataSet* list = named_data_set(criterion.lookup, criterion.lookupSql, this);
            auto* lookup = new ui::DBLookupComboBox(this);
            lookup->setObjectName(QStringLiteral("DBLookupComboBox%1").arg(number++));
            lookup->setListSource(list, QString::fromLatin1(criterion.keyField), criterion.listFields);
            ui::InputColors::paint(lookup, ui::InputColors::cream);
            // Only lookup criteria add to lookups, so its indices need not match those of fields.
            lookups.append(list);
            fields.append(lookup);
        } else {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("Edit%1").arg(number++));
            edit->setMaxLength(80);
            ui::InputColors::paint(edit, ui::InputColors::cream);
            ui::upper_case_input(edit);
            fields.append(edit);
        }
    }
    // The NoAudit button and its Force box appear only in specs that set noAudit.
    Button_NoAudit->setVisible(spec.noAudit);
    CheckBox_Force_Del->setVisible(spec.noAudit);

    connect(Button_Search, &QPushButton::clicked, this, &AuditSettingWindow::Button_SearchClick);
    connect(Button_NoAudit, &QPushButton::clicked, this, &AuditSettingWindow::Button_NoAuditClick);
    shell::ExportGridOptions exportOptions;
    exportOptions.wording = spec.wording;
    exportOptions.configurationItem = spec.configurationItem;
    exportOptions.status = shell::statusBarText(StatusBar1);
    // The export menu exports the grid, using the spec's wording and configuration item and
    // reporting to the status bar.
    PopupMenu_Export = shell::install_export_grid(Button_Export, grid, exportOptions);
    shell::search_keys(Button_Search, fields);
    layOut();
}

AuditSettingWindow::~AuditSettingWindow()
{
    // The grid and the lookups go before the data sets they show.
    delete grid;
    qDeleteAll(fields);
}

void AuditSettingWindow::layOut()
{
    auto* options = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* search = new QHBoxLayout(options);
    for (int i = 0; i < fields.size(); ++i) {
        search->addWidget(new QLabel(QString::fromLatin1(m_spec.criteria.at(i).label), options));
        // Every field gets the same minimum width and stretch 1, unlike the catalog window's
        // narrow id edits.
        fields.at(i)->setMinimumWidth(180);
        search->addWidget(fields.at(i), 1);
    }
    search->addWidget(Button_Search);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button_NoAudit);
    buttons->addWidget(CheckBox_Force_Del);
    buttons->addWidget(Button_Export);
    buttons->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar1);
    resize(1000, 600);
}

void AuditSettingWindow::FormActivate()
{
    // Opens only the lookup lists that are still closed. The settings grid stays as the last
    // search left it.
    for (db::DataSet* list : lookups) {
        if (!list->isActive())
            list->open();
    }
}

void AuditSettingWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && shell::DM->Zantorix->isConnected())
        FormActivate();
}

void AuditSettingWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus moves to the first field only when nothing inside the window holds it.
    if (!fields.isEmpty() && !isAncestorOf(focusWidget()))
        fields.front()->setFocus();
    if (shell::DM->Zantorix->isConnected())
        FormActivate();
}

void AuditSettingWindow::Button_SearchClick()
{
    QList<shell::SearchCriterion> criteria;
    for (int i = 0; i < fields.size(); ++i) {
        const QString column = QString::fromLatin1(m_spec.criteria.at(i).column);
        // A field that casts to QComboBox is searched by its key. Every other field is taken as a
        // line edit and matched with like.
        if (auto* lookup = qobject_cast<QComboBox*>(fields.at(i)))
            criteria.append(shell::SearchCriterion::lookupKey(column, lookup));
        else
            criteria.append(shell::SearchCriterion::like(column, qobject_cast<QLineEdit*>(fields.at(i))));
    }
    // With no join argument given, the builder's default join applies. When it returns no clause,
    // the grid is left as it was.
    const auto where = shell::build_search_where(criteria);
    if (!where)
        return;
    shell::run_search(settings, m_spec.select + *where + m_spec.order, shell::statusBarText(StatusBar1), grid);
}

void AuditSettingWindow::Button_NoAuditClick()
{
    // Stops when the grid has no usable selection, before any argument is read.
    if (!shell::check_grid_selection(grid))
        return;
    QList<shell::ServerArg> args;
    // Arguments are the current row's fields, in the order the spec lists them, followed by the
    // Force flag.
    for (const QString& field : m_spec.call.fields)
        args.append(shell::ServerArg::text(settings->fieldText(field)));
    args.append(shell::ServerArg::flag(CheckBox_Force_Del->isChecked()));
    shell::ServerCallOptions options;
    // Like the database's NOAUDIT, the call commits by itself.
    options.commit = shell::CommitVariant::Neither;
    options.status = shell::statusBarText(StatusBar1);
    options.successText = QString::fromLatin1(m_spec.call.done);
    // The reset callback unticks Force.
    options.reset = [this] { CheckBox_Force_Del->setChecked(false); };
    // The grid reloads only when confirmed_call returns true.
    if (shell::confirmed_call(
            QString::fromLatin1(m_spec.call.question), {QString::fromLatin1(m_spec.call.procedure), args}, options))
        settings->refresh();
}

} // namespace zx::auditing
