#pragma once

#include "platform/ui/GridColumn.h"
#include "shell/ExportGrid.h"
#include "shell/ServerArg.h"

#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::auditing {

/// A search field of a settings window: a lookup on its list data set (key = shown text), or an
/// upper-case name edit (column like '%text%').
struct SettingCriterion
{
    const char* label;
    const char* column;
    const char* lookup = nullptr; ///< the list data set's name; none for an edit
    QStringList lookupSql;
    const char* keyField = nullptr;
    QStringList listFields;
};

/// NoAudit of the current row: the procedure, the row fields it sends in order (then Force), and
/// the words of its question and report.
struct SettingNoAudit
{
    const char* procedure;
    QStringList fields;
    const char* question;
    const char* done;
};

/// What makes one settings window.
struct SettingSpec
{
    const char* instance;
    const char* caption;
    const char* dataSet;
    QString select; ///< "select  t.* from <view> t "
    QString order;
    QList<SettingCriterion> criteria;
    ui::GridColumns columns;
    shell::ExportWording wording;
    bool configurationItem;
    bool noAudit; ///< whether the window removes settings
    SettingNoAudit call;
};

/// The database's audit settings in force: searched by user, option, owner, type or name, exported,
/// and, where the window allows it, removed one at a time (NoAudit, with Force).
class AuditSettingWindow : public QWidget
{
    Q_OBJECT

public:
    AuditSettingWindow(const SettingSpec& spec, QWidget* parent);
    ~AuditSettingWindow() override;

    db::DataSet* const settings;
    ui::GridView* const grid;
    QPushButton* const Button_Search;
    QPushButton* const Button_NoAudit;
    QCheckBox* const CheckBox_Force_Del;
    QPushButton* const Button_Export;
    ui::StatusBar* const StatusBar1;
    QMenu* PopupMenu_Export = nullptr;
    /// The search fields in the order their criteria are joined: lookups and edits.
    QList<QWidget*> fields;
    QList<db::DataSet*> lookups;

    void FormActivate();
    void Button_SearchClick();
    void Button_NoAuditClick();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOut();

    const SettingSpec m_spec;
};

} // namespace zx::auditing
