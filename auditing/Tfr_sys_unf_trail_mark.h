#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QAction;
class QCheckBox;
class QGroupBox;
class QPushButton;

namespace zx::ui {
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::auditing {

class IssueVocabularySets;

/// The WHERE clause of the last Records search of the trail window ("where TIMESTAMP_STS between
/// ..."), empty after a Count search; the "All Records" marking sends it to the server.
extern QString sys_unf_trail_where;

/// "Unified Audit Trail - Issue Mark": marks the trail list's focused row, the rows passing the
/// list grid's own filter, or every row of the last Records search with an issue of the vocabulary.
class Tfr_sys_unf_trail_mark : public QDialog
{
    Q_OBJECT

public:
    explicit Tfr_sys_unf_trail_mark(QWidget* parent = nullptr);

    IssueVocabularySets* const vocabulary; ///< v_its_class, v_its_group, v_its_issue of the dialog
    ui::DBLookupComboBox* const DBLookupComboBox1;
    ui::DBLookupComboBox* const DBLookupComboBox2;
    ui::DBLookupComboBox* const DBLookupComboBox3;
    QGroupBox* const GroupBox_Marking_Mode;
    QCheckBox* const CheckBox_ALL;
    QCheckBox* const CheckBox_Grid;
    QCheckBox* const CheckBox_Single;
    QPushButton* const Button_Mark;
    QAction* const Action1;
    ui::StatusBar* const StatusBar1;

    /// Marks the trail list's current row through P_SYS_UNF_TRAIL_MARK_SNG; on error rolls back and
    /// shows it. Never commits. True when the call succeeded.
    bool SYS_UNF_TRAIL_MARK_SNG();

    void FormActivate();
    void Action1Execute();
    void Button_MarkClick();

    /// Unchecks the three mode boxes as the dialog closes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onlyChecked(QCheckBox* box);
    void markSingle();
    void markGridRows();
    void markAll();
    void finished(const QString& message, bool rerunList);
    QString issueId() const;
};

/// The one marking dialog; null before it is created and after it is freed.
extern QPointer<Tfr_sys_unf_trail_mark> fr_sys_unf_trail_mark;

} // namespace zx::auditing
