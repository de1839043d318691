#pragma once

#include "TrailFilterSpec.h"
#include "TrailWhere.h"

#include <QFrame>
#include <QList>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
}

namespace zx::auditing {

/// The lookup data sets the filter panels list.
struct TrailFilterLookups
{
    db::DataSet* v_sys_pol_type = nullptr;
    db::DataSet* v_isdba = nullptr;
    db::DataSet* v_its_class = nullptr;
    db::DataSet* v_its_group = nullptr;
    db::DataSet* v_its_issue = nullptr;
};

/// The height of every filter panel.
constexpr int trailFilterPanelHeight = 46;

/// One filter of the trail search: its label, the operator button whose caption is the filter's
/// state ("---" is off) with its popup of operators, and the value editor: an edit, one lookup, or
/// for the issue mark three chained lookups and the "UnMRK" box.
class TrailFilterPanel : public QFrame
{
    Q_OBJECT

public:
    TrailFilterPanel(const TrailFilterSpec& spec, const TrailFilterLookups& lookups, QWidget* parent = nullptr);

    const TrailFilterSpec& spec() const { return m_spec; }
    /// The caption over the operator button ("Username", "Issue Mark").
    QLabel* label() const { return m_label; }
    QToolButton* operatorButton() const { return m_button; }
    QMenu* operatorMenu() const { return m_menu; }
    /// The edit of a text or number filter; nullptr for lookups.
    QLineEdit* edit() const { return m_edit; }
    /// The lookups: one, or class, group and issue for the issue mark.
    const QList<ui::DBLookupComboBox*>& lookups() const { return m_lookups; }
    /// "UnMRK" of the issue mark; nullptr elsewhere.
    QCheckBox* unmarkedBox() const { return m_unmarked; }

    /// The operator button's caption.
    QString operatorCaption() const;
    /// What a popup item does: the caption goes on the button, then the look follows it, and the
    /// focus goes into the panel (its value, else its button).
    void choose(const QString& caption);
    /// Back to "---" as the popup's item does, the focus left where it is (a Reset keeps it).
    void reset();
    /// The look of the filter for a caption: refuses one outside the accepted set with
    /// "Unknown Operand <caption> in <name> !"; colours the button; shows or hides the value editor
    /// and sets the panel's width. False when refused.
    bool look(const QString& caption);

    /// The value the search takes: the edit's text, or the key of the (issue) lookup, null when none.
    QString value() const;
    /// The input that takes the focus when the value is refused.
    QWidget* valueInput() const;
    /// The fragment the filter adds to the WHERE clause at its operator.
    TrailFragment fragment() const;

    /// "UnMRK": checked sets the three issue keys to 0 (rows not marked), unchecked clears them.
    void CheckBox_UnmarkedClick();
    /// The issue mark once its three lists were read again (after a new logon): each level shows
    /// its pick again under the pick above it, so the lists below follow; a pick no list holds any
    /// more clears the three. The filter is kept whole or cleared whole, never searched by a pick
    /// the lookups do not show.
    void restoreIssueMark();

private:
    void buildValueEditor(const TrailFilterLookups& lookups);
    /// Places a widget of the value editor, which the operators "---", "Null" and "Not Null" hide.
    void addValueWidget(QWidget* widget, int row, int column);
    ui::DBLookupComboBox* addLookup(
        const QString& name, db::DataSet* list, const QString& key, const QStringList& shown);

    const TrailFilterSpec& m_spec;
    QLabel* m_label;
    QToolButton* m_button;
    QMenu* m_menu;
    QGridLayout* m_layout;
    QLineEdit* m_edit = nullptr;
    QList<ui::DBLookupComboBox*> m_lookups;
    QCheckBox* m_unmarked = nullptr;
    QList<QWidget*> m_values;
};

} // namespace zx::auditing
