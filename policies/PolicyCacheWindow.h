#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DatePicker;
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::policies {

/// What one cache viewer shows and says: the access control, DDL, DML (rows per rule) and standard
/// audit caches of policy decisions.
struct PolicyCacheMember
{
    QString instance; ///< "fr_acc_pol_cache"
    QString caption;
    QString view; ///< "v_acc_pol_cache"
    QString procedure; ///< "P_ACC_POL_CACHE_DEL"
    bool perRule = false; ///< the rows belong to rules: rule name, description and factor string
    bool dateRangeOn = true; ///< the first search takes the rows of the console's start day
    QString record; ///< "Access Control Policy Cache": names the question and the messages
    QString allDeletedText;

    static const PolicyCacheMember& acc();
    static const PolicyCacheMember& rtpDdl();
    static const PolicyCacheMember& rtpDml();
    static const PolicyCacheMember& aud();
};

/// A cache viewer: searches cached decisions by name, description and day, deletes the focused
/// row or, with "Del. All", every row the grid shows.
class PolicyCacheWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PolicyCacheWindow(const PolicyCacheMember& member, QWidget* parent = nullptr);

    const PolicyCacheMember& member() const { return m_member; }
    db::DataSet* dataSet() const { return m_cache; }
    /// Deletes the cached decision with this row key; true when the server did. Commits nothing.
    bool deleteRow(const QString& rowId);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    ui::DatePicker* JvDatePickerEdit1;
    ui::DatePicker* JvDatePickerEdit2;
    QCheckBox* CheckBox1;
    QPushButton* Button_Search;
    ui::GridView* cxGrid1;
    QPushButton* Button_Refresh;
    QPushButton* Button_Del;
    QCheckBox* CheckBox_Del_All;
    ui::StatusBar* StatusBar1;

public Q_SLOTS:
    void Button_SearchClick();
    void Button_RefreshClick();
    void Button_DelClick();

private:
    QString column(const char* policyColumn) const;

    const PolicyCacheMember& m_member;
    db::DataSet* m_cache;
};

} // namespace zx::policies
