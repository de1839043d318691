#include "TrailFilterPanel.h"

#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "shell/MsgDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::auditing {

namespace {

const QColor navy(0x00, 0x00, 0x80);
const QColor maroon(0x80, 0x00, 0x00);
constexpr int panelHeight = 46;

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

TrailFilterPanel::TrailFilterPanel(const TrailFilterSpec& spec, const TrailFilterLookups& lookups, QWidget* parent)
    : QFrame(parent)
    , m_spec(spec)
    , m_button(new QToolButton(this))
    , m_menu(new QMenu(this))
    , m_values(new QWidget(this))
{
    setObjectName(latin(spec.panel));
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(panelHeight);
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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 1, 3, 2);
    layout->setSpacing(1);
    if (spec.editor != TrailEditor::IssueLookups)
        layout->addWidget(new QLabel(latin(spec.label), this));
    auto* row = new QHBoxLayout;
    row->addWidget(m_button, 0, Qt::AlignBottom);
    row->addWidget(m_values, 1);
    layout->addLayout(row);
    buildValueEditor(lookups);
}

void TrailFilterPanel::buildValueEditor(const TrailFilterLookups& lookups)
{
    auto* layout = new QGridLayout(m_values);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    switch (m_spec.editor) {
    case TrailEditor::Edit:
        m_edit = new QLineEdit(m_values);
        m_edit->setObjectName(QStringLiteral("Edit_") + latin(m_spec.name));
        if (m_spec.maxLength > 0)
            m_edit->setMaxLength(m_spec.maxLength);
        if (m_spec.upperCase) {
            connect(m_edit, &QLineEdit::textEdited, m_edit, [this](const QString& text) {
                const int cursor = m_edit->cursorPosition();
                m_edit->setText(text.toUpper());
                m_edit->setCursorPosition(cursor);
            });
        }
        ui::InputColors::paint(m_edit, ui::InputColors::cream);
        layout->addWidget(m_edit, 0, 0);
        return;
    case TrailEditor::PolicyTypeLookup:
        layout->addWidget(addLookup(QStringLiteral("DBLookupComboBox_Policy_Type"), lookups.v_sys_pol_type,
                              QStringLiteral("POLICY_TYPE_ID"),
                              {QStringLiteral("POLICY_TYPE_CODE"), QStringLiteral("POLICY_TYPE_NAME")}),
            0, 0);
        return;
    case TrailEditor::IsdbaLookup:
        layout->addWidget(addLookup(QStringLiteral("DBLookupComboBox_Isdba"), lookups.v_isdba, QStringLiteral("IS_DBA"),
                              {QStringLiteral("IS_DBA")}),
            0, 0);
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
        for (int column = 0; column < 3; ++column) {
            layout->addWidget(new QLabel(latin(levels[column].caption), m_values), 0, column);
            layout->addWidget(addLookup(latin(levels[column].name), levels[column].list, latin(levels[column].key),
                                  {latin(levels[column].shown)}),
                1, column);
        }
        m_unmarked = new QCheckBox(QStringLiteral("UnMRK"), m_values);
        m_unmarked->setObjectName(QStringLiteral("CheckBox_Unmarked"));
        connect(m_unmarked, &QCheckBox::clicked, this, &TrailFilterPanel::CheckBox_UnmarkedClick);
        layout->addWidget(m_unmarked, 1, 3);
        // The panel's caption stands over the class lookup's label.
        layout->addWidget(new QLabel(QStringLiteral("Issue Mark"), m_values), 0, 3);
        return;
    }
    }
}

ui::DBLookupComboBox* TrailFilterPanel::addLookup(
    const QString& name, db::DataSet* list, const QString& key, const QStringList& shown)
{
    auto* lookup = new ui::DBLookupComboBox(m_values);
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

void TrailFilterPanel::choose(const QString& caption)
{
    m_button->setText(caption);
    look(caption);
}

bool TrailFilterPanel::look(const QString& caption)
{
    TrailOperator op = TrailOperator::None;
    if (!operator_of_caption(caption, op) || !(m_spec.accepts & bit(op))) {
        shell::msg_dlg(QStringLiteral("Unknown Operand %1 in %2 !").arg(caption, latin(m_spec.lookName)),
            QStringLiteral("Error"), 1, 1);
        return false;
    }
    QPalette palette = m_button->palette();
    palette.setColor(QPalette::ButtonText, op == TrailOperator::None ? navy : maroon);
    m_button->setPalette(palette);
    const bool hidden = op == TrailOperator::None || op == TrailOperator::Null || op == TrailOperator::NotNull;
    m_values->setVisible(!hidden);
    setFixedWidth(hidden ? m_spec.closedWidth : m_spec.openWidth);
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

} // namespace zx::auditing
