#pragma once

#include <QComboBox>
#include <QPointer>
#include <QVariant>

class QStandardItemModel;

namespace zx::db {
class DataSet;
}

namespace zx::ui {

/// A drop-down list over the rows of a lookup data set: each row offers its key and shows its list
/// fields (the first is the text the box shows; more fields show as further columns of the list).
/// The box holds a key value, null until a row is picked; Delete clears it. Picking a row also
/// makes it the lookup data set's current row, so detail data sets of the lookup follow the choice.
class DBLookupComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    /// A cream input over the lookup's rows that shows its list fields (the key itself when none
    /// are given); made with its name by ui::named:
    ///
    ///     ui::named<ui::DBLookupComboBox>(this, "DBLookupComboBox1", v_cond_eval, "COND_EVAL_CODE",
    ///         QStringList {"COND_EVAL_NAME"});
    DBLookupComboBox(db::DataSet* lookup, const QString& keyField, QWidget* parent);
    DBLookupComboBox(db::DataSet* lookup, const QString& keyField, const QStringList& listFields, QWidget* parent);

    void setListSource(db::DataSet* lookup, const QString& keyField, const QStringList& listFields);
    db::DataSet* listSource() const;
    /// Captions over the list's columns, one per list field; the list shows them as its header.
    void setListCaptions(const QStringList& captions);
    QString keyField() const { return m_keyField; }
    QStringList listFields() const { return m_listFields; }

    /// The picked row's key; null when nothing is picked or when the open list lacks the key: what
    /// the box does not show among its rows, it does not hold. While the list is closed the key set
    /// waits for its rows and is reported as it is.
    QVariant keyValue() const;
    /// Picks the row with this key (compared as text). A key not among the rows is waited for (the
    /// lookup may not be open yet) but is no value until a row with it arrives.
    void setKeyValue(const QVariant& key);
    bool hasValue() const { return !keyValue().isNull(); }
    /// The key last set or picked, among the rows or not yet: what a re-read of the rows puts back.
    QVariant requestedKey() const { return m_keyValue; }
    /// Back to no value.
    void clearValue() { setKeyValue(QVariant()); }
    /// The text shown for the picked row; empty when none.
    QString displayText() const { return currentText(); }

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    /// The list the box drops down: a tree with a column per list field when there are several.
    /// Made when first asked for or shown (hides QComboBox::view()), so that a box never opened
    /// costs no list widgets.
    QAbstractItemView* view() const;
    /// The width of the dropped list; 0 (the default) sizes it to its longest row, never narrower
    /// than the box. A set width holds however wide the box or its rows.
    void setDropDownWidth(int width) { m_dropDownWidth = width; }
    int dropDownWidth() const { return m_dropDownWidth; }
    void showPopup() override;
    /// Wide enough for the longest text of the list (within a limit); a longer text shows whole in the
    /// box's tooltip.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void keyValueChanged(const QVariant& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void ensureListView() const;
    void showKey();
    void picked(int index);
    void moveLookupTo(int index);
    void tipCutText();

    QStandardItemModel* m_items; ///< the box's own model, which QComboBox makes as a QStandardItemModel
    QPointer<db::DataSet> m_lookup;
    QString m_keyField;
    QStringList m_listFields;
    QStringList m_listCaptions;
    QVariant m_keyValue;
    bool m_readOnly = false;
    mutable bool m_listViewMade = false; ///< view() was asked for or the list shown
    int m_longestText = 0; ///< pixels of the list's longest shown text
    int m_dropDownWidth = 0; ///< the list's set width; 0 for its longest row
    QString m_autoTip; ///< the tooltip this box set itself for a cut text
    QMetaObject::Connection m_connections[3];
};

} // namespace zx::ui
