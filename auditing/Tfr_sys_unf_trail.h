#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QTabWidget;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::auditing {

class IssueVocabularySets;
class TrailDetailsPage;
class TrailFilterPanel;
class TrailTimeWindow;

/// The "Unified Audit Trail" window: a time window and up to 31 operator filters, counted (Count
/// mode, the default) or listed (Records mode) in a grid grouped by day, the "Record Details" of the
/// focused row, the export of the listed rows and the marking of rows with issues.
class Tfr_sys_unf_trail : public QWidget
{
    Q_OBJECT

public:
    explicit Tfr_sys_unf_trail(QWidget* parent = nullptr);
    ~Tfr_sys_unf_trail() override;

    // Data sets, all read-only on DM's session.
    db::DataSet* const v_sys_unf_trail;
    db::DataSet* const v_aud_trail_cnt_mode;
    db::DataSet* const v_sys_pol_type;
    db::DataSet* const v_isdba;
    db::DataSet* const v_ora_sysdate;
    db::DataSet* const v_sys_unf_trail_det;
    db::DataSet* const v_sys_unf_its_issue;
    IssueVocabularySets* const vocabulary; ///< v_its_class, v_its_group, v_its_issue

    QGroupBox* const Panel_Search;
    QWidget* const Panel_Search_F1;
    QWidget* const Panel_Search_F2;
    QWidget* const FlowPanel_Search;
    QWidget* const FlowPanel_Search_Adv;
    QCheckBox* const CheckBox_Search_Adv;
    QPushButton* const Button_RST;
    QPushButton* const Button_Reset_Adv;
    QGroupBox* const RadioGroup_Q_Mode;
    QRadioButton* const RadioButton_Records;
    QRadioButton* const RadioButton_Count;
    TrailTimeWindow* const Panel_Audit_Date;
    QWidget* const Panel_Data;
    QTabWidget* const cxPageControl_Data;
    QWidget* const TabSheet_01_Record;
    TrailDetailsPage* const TabSheet_02_Card;
    ui::GridView* const cxGrid1DBTableView1;
    QPushButton* const Button_Issue_Mark_Open;
    QPushButton* const Button_Export;
    QGroupBox* const Panel_Count_Mode;
    QLabel* const Label_Count_Rec;
    ui::StatusBar* const StatusBar1;

    /// The 31 filters in panel order: 16 basic, then 15 advanced.
    const QList<TrailFilterPanel*>& filters() const { return m_filters; }
    /// The filter of a panel ("Panel_09_Session_ID"); nullptr when none.
    TrailFilterPanel* filter(const QString& panel) const;
    QPushButton* Button_Search() const;

    /// The SQL of a Count and of a Records search for a WHERE clause ("where TIMESTAMP_STS between ...").
    static QString countSql(const QString& where);
    static QString recordsSql(const QString& where);

    /// The colour of the count label for n rows: navy up to 50000, #FF4502 up to 100000, red above.
    static QColor countColour(qint64 rows);

    void FormActivate();
    void Button_SearchClick();
    void CheckBox_Search_AdvClick();
    void Button_RSTClick();
    void Button_Reset_AdvClick();
    void cxPageControl_DataChange();
    void Button_Grid_FirstClick();
    void Button_Grid_PrevClick();
    void Button_Grid_NextClick();
    void Button_Grid_LastClick();
    void Button_Issue_Mark_OpenClick();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSearchPanel();
    /// The design heights of the search panel and its two parts, which the "Advanced" switch restores.
    void saveSearchHeights();
    /// The height the basic filters need at the width shown (a filter set widens its panel, and the
    /// lines wrap); 0 before the window is shown.
    int basicFiltersHeight() const;
    /// Gives the basic part the height its filters need now, so no filter nor Reset is cut.
    void fitBasicFilters();
    void buildDataPanel();
    void declareFields();
    void Panel_DataResize();
    void resetFilters(bool advanced);
    /// The details follow the list's focused row while they are open.
    void followList();
    void focusListPosition(int position);
    void runCount(const QString& where);
    void runRecords(const QString& where);
    /// The status bar tells a stopped fetch and how many records it kept.
    void listFetchFinished();
    QDateTime serverSysdate();

    QList<TrailFilterPanel*> m_filters;
    QSplitter* const m_windowSplitter;
    QSplitter* const m_searchSplitter;
    QScrollArea* m_basicScroll = nullptr; ///< holds the basic filters' flow
    struct
    {
        int search = 0;
        int basic = 0;
        int advanced = 0;
    } m_searchHeights;
    bool m_searchHeightsPending = true;
};

/// The one trail window; null before it is created and after it is freed.
extern QPointer<Tfr_sys_unf_trail> fr_sys_unf_trail;

} // namespace zx::auditing
