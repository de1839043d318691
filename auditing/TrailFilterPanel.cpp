#include "TrailFilterPanel.h"

#include "LookupChain.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/TabOrder.h"
#include "shell/MsgDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace zx::auditing {

namespace {

const QColor navy(0x00, 0x00, 0x80);
const QColor maroon(0x80, 0x00, 0x00);

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

TrailFilterPanel::TrailFilterPanel(const TrailFilterSpec& spec, const TrailFilterLookups& lookups, QWidget* parent)
    : QFrame(parent)
    , m_spec(spec)
    , m_label(new QLabel(latin(spec.label), this))
    , m_button(new QToolButton(this))
    , m_menu(new QMenu(this))
    , m_layout(new QGridLayout(this))
{
    setObjectName(latin(spec.panel));
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(trailFilterPanelHeight);
    m_button->setObjectName(QStringLiteral("Button_") + latin(spec.name));
    m_button->setText(QStringLiteral("---"));
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setMenu(m_menu);
    m_button->setFixedWidth(45);
    const QString popup = QStringLiteral("PopupMenu_") + latin(spec.popupName);
    m_menu->setObjectName(popup);
    for (int op = 0; op <= int(TrailOperator::NotNull); ++op) {
        if (!(spec.offers & bit(TrailOperator(op))))
            continue;
        const QString caption = operator_caption(TrailOperator(op));
        QAction* item = m_menu->addAction(caption);
        item->setObjectName(popup + QLatin1Char('_') + operator_code(TrailOperator(op)));
        connect(item, &QAction::triggered, this, [this, caption] { choose(caption); });
    }

    // The label over the operator button, the value editor(s) beside the button.
    m_layout->setContentsMargins(3, 1, 3, 2);
    m_layout->setSpacing(1);
    m_layout->setHorizontalSpacing(6);
    // The issue mark's level names share the label's row.
    m_layout->addWidget(m_label, 0, 0, 1, spec.editor == TrailEditor::IssueLookups ? 1 : 2, Qt::AlignLeft);
    m_layout->addWidget(m_button, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
    buildValueEditor(lookups);
}

void TrailFilterPanel::buildValueEditor(const TrailFilterLookups& lookups)
{
    switch (m_spec.editor) {
    case TrailEditor::Edit:
        m_edit = new QLineEdit(this);
        m_edit->setObjectName(QStringLiteral("Edit_") + latin(m_spec.name));
        if (m_spec.maxLength > 0)
            m_edit->setMaxLength(m_spec.maxLength);
        if (m_spec.upperCase)
            ui::upper_case_input(m_edit);
        ui::InputColors::paint(m_edit, ui::InputColors::cream);
        addValueWidget(m_edit, 1, 1);
        return;
    case TrailEditor::PolicyTypeLookup:
        addValueWidget(addLookup(QStringLiteral("DBLookupComboBox_Policy_Type"), lookups.v_sys_pol_type,
                           QStringLiteral("POLICY_TYPE_ID"),
                           {QStringLiteral("POLICY_TYPE_CODE"), QStringLiteral("POLICY_TYPE_NAME")}),
            1, 1);
        return;
    case TrailEditor::IsdbaLookup:
        addValueWidget(addLookup(QStringLiteral("DBLookupComboBox_Isdba"), lookups.v_isdba, QStringLiteral("IS_DBA"),
                           {QStringLiteral("IS_DBA")}),
            1, 1);
        return;
    case TrailEditor::IssueLookups: {
        const struct
        {
            const char* caption;
            const char* name;
            db::DataSet* list;
            const char* key;
            const char* shown;
        } levels[] = {
            {"Class", "DBLookupComboBox_Issue_Class", lookups.v_its_class, "CLASS_ID", "CLASS_NAME"},
            {"Group", "DBLookupComboBox_Issue_Group", lookups.v_its_group, "GROUP_ID", "GROUP_NAME"},
            {"Name", "DBLookupComboBox_Issue_Name", lookups.v_its_issue, "ISSUE_ID", "ISSUE_NAME"},
        };
        // "Issue Mark" stands over the button, the level names over their lookups.
        for (int level = 0; level < 3; ++level) {
            addValueWidget(new QLabel(latin(levels[level].caption), this), 0, level + 1);
            addValueWidget(addLookup(latin(levels[level].name), levels[level].list, latin(levels[level].key),
                               {latin(levels[level].shown)}),
                1, level + 1);
            m_layout->setColumnStretch(level + 1, 1);
        }
        // A group or issue picked under another class or group no longer stands: the search would
        // filter by an issue the lookups do not show.
        for (int level = 0; level < 2; ++level) {
            connect(m_lookups[level], &ui::DBLookupComboBox::keyValueChanged, m_lookups[level + 1],
                &ui::DBLookupComboBox::clearValue);
        }
        m_unmarked = new QCheckBox(QStringLiteral("UnMRK"), this);
        m_unmarked->setObjectName(QStringLiteral("CheckBox_Unmarked"));
        connect(m_unmarked, &QCheckBox::clicked, this, &TrailFilterPanel::CheckBox_UnmarkedClick);
        addValueWidget(m_unmarked, 1, 4);
        return;
    }
    }
}

void TrailFilterPanel::addValueWidget(QWidget* widget, int row, int column)
{
    m_layout->addWidget(widget, row, column);
    m_layout->setColumnStretch(column, 1);
    m_values.append(widget);
}

ui::DBLookupComboBox* TrailFilterPanel::addLookup(
    const QString& name, db::DataSet* list, const QString& key, const QStringList& shown)
{
    auto* lookup = new ui::DBLookupComboBox(this);
    lookup->setObjectName(name);
    lookup->setListSource(list, key, shown);
    ui::InputColors::paint(lookup, ui::InputColors::cream);
    m_lookups.append(lookup);
    return lookup;
}

QString TrailFilterPanel::operatorCaption() const
{
    return m_button->text();
}

void TrailFilterPanel::reset()
{
    const QString none = operator_caption(TrailOperator::None);
    m_button->setText(none);
    look(none);
}

void TrailFilterPanel::choose(const QString& caption)
{
    m_button->setText(caption);
    if (!look(caption))
        return;
    // The focus stays in the panel: in its first value input when the operator wants one (not on
    // the issue mark's level names, which show no focus), else on its button (once the menu has
    // closed and given the focus back); either shows it.
    QTimer::singleShot(0, this, [this] {
        QWidget* target = m_button;
        for (QWidget* value : std::as_const(m_values)) {
            if (value->isVisible() && value->isEnabled() && (value->focusPolicy() & Qt::TabFocus)) {
                target = value;
                break;
            }
        }
        ui::focus_stop(target);
    });
}

bool TrailFilterPanel::look(const QString& caption)
{
    TrailOperator op = TrailOperator::None;
    if (!operator_of_caption(caption, op) || !(m_spec.accepts & bit(op))) {
        shell::show_error(QStringLiteral("Unknown Operand %1 in %2 !").arg(caption, latin(m_spec.lookName)));
        return false;
    }
    QPalette palette = m_button->palette();
    palette.setColor(QPalette::ButtonText, op == TrailOperator::None ? navy : maroon);
    m_button->setPalette(palette);
    const bool hidden = op == TrailOperator::None || op == TrailOperator::Null || op == TrailOperator::NotNull;
    for (QWidget* value : std::as_const(m_values))
        value->setVisible(!hidden);
    // The width of the table, or more where the label needs it in this font.
    m_layout->invalidate();
    const int needed = m_layout->minimumSize().width() + 2 * frameWidth();
    setFixedWidth(qMax(hidden ? m_spec.closedWidth : m_spec.openWidth, needed));
    if (hidden && m_spec.editor == TrailEditor::IsdbaLookup)
        m_lookups.first()->clearValue();
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->invalidate();
    return true;
}

QString TrailFilterPanel::value() const
{
    if (m_edit)
        return m_edit->text();
    // "UnMRK" sets the lookups to issue 0, which no list holds.
    if (m_unmarked && m_unmarked->isChecked() && m_lookups.last()->requestedKey().toString() == QLatin1String("0"))
        return QStringLiteral("0");
    const QVariant key = m_lookups.last()->keyValue();
    return key.isNull() ? QString() : key.toString();
}

QWidget* TrailFilterPanel::valueInput() const
{
    return m_edit ? static_cast<QWidget*>(m_edit) : m_lookups.last();
}

TrailFragment TrailFilterPanel::fragment() const
{
    TrailOperator op = TrailOperator::None;
    operator_of_caption(operatorCaption(), op);
    return trail_fragment(m_spec, op, value());
}

void TrailFilterPanel::CheckBox_UnmarkedClick()
{
    const QVariant key = m_unmarked->isChecked() ? QVariant(0) : QVariant();
    for (ui::DBLookupComboBox* lookup : m_lookups)
        lookup->setKeyValue(key);
}

void TrailFilterPanel::restoreIssueMark()
{
    // "UnMRK" stands for rows not marked: its keys are in no list.
    if (m_unmarked && !m_unmarked->isChecked())
        restore_lookup_chain(m_lookups);
}

} // namespace zx::auditing
