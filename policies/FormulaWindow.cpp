#include "FormulaWindow.h"

#include "CaptionBand.h"
#include "DropTarget.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CheckGridSelection.h"
#include "shell/MsgDlg.h"
#include "shell/UnitDM.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

FormulaKind FormulaKind::policy()
{
    return {QStringLiteral("Policy Formula"), QStringLiteral("RULE_CODE"), QStringLiteral("RULE_NAME"),
        QStringLiteral("Rule Code"), QStringLiteral("Rule Name"),
        QStringLiteral("Inactive Rule cannot be added to formula !")};
}

FormulaKind FormulaKind::rule(bool namedButtons)
{
    return {QStringLiteral("Rule Formula"), QStringLiteral("COND_CODE"), QStringLiteral("FACTOR_NAME"),
        QStringLiteral("Cond. Code"), QStringLiteral("Factor Name"),
        QStringLiteral("Inactive Condition cannot be added to formula !"), namedButtons};
}

FormulaWindow::FormulaWindow(const QString& instance, const FormulaKind& kind, db::DataSet* rows, QWidget* parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_rows(rows)
{
    setObjectName(instance);
    setWindowTitle(kind.caption);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Never typed into: the caret and the selection only place the next piece.
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A row dropped on the memo inserts the token of the opener's current row (the row just
    // dragged) at the caret, not at the drop point.
    Memo1->setAcceptDrops(true);
    accept_drops(Memo1->viewport(), [this] { insertToken(); });
    ui::InputColors::paint(Memo1, ui::InputColors::cream);
    Memo1->setMaximumHeight(110);

    cxGrid1 = new ui::GridView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns({
        {kind.codeField, kind.codeCaption, 90, true, {}, {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {kind.nameField, kind.nameCaption, 220},
        ui::GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Active"), 60),
    });
    cxGrid1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->setDataSet(rows);
    cxGrid1->onEachBody([this](QAbstractItemView* body) { body->viewport()->installEventFilter(this); });

    const auto button = [this, &kind](const char* roleName, int number, const QString& caption) {
        return ui::named<QPushButton>(this,
            kind.namedButtons || number == 1 ? (number == 1 ? QStringLiteral("JvXPButton1") : QLatin1String(roleName))
                                             : QStringLiteral("JvXPButton%1").arg(number),
            caption);
    };
    Button_Save = button("JvXPButton1", 1, QStringLiteral("Save"));
    Button_Cond = button("Button_Cond", 2, QStringLiteral("Cond."));
    Button_AND = button("Button_AND", 3, QStringLiteral("AND"));
    Button_OR = button("Button_OR", 4, QStringLiteral("OR"));
    Button_NOT = button("Button_NOT", 5, QStringLiteral("NOT"));
    Button_BR_L = button("Button_BR_L", 6, QStringLiteral("("));
    Button_BR_R = button("Button_BR_R", 7, QStringLiteral(")"));
    Button_Space = button("Button_Space", 8, QStringLiteral("Space"));
    Button_Delete = button("Button_Delete", 9, QStringLiteral("Delete"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, kind.caption));
    layout->addWidget(new QLabel(QStringLiteral("Formula"), this));
    layout->addWidget(Memo1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(cxGrid1, 1);
    auto* buttons = new QGridLayout;
    const QList<QPushButton*> pieces {
        Button_Cond, Button_AND, Button_OR, Button_NOT, Button_BR_L, Button_BR_R, Button_Space, Button_Delete};
    for (int i = 0; i < pieces.size(); ++i)
        buttons->addWidget(pieces.at(i), i / 2, i % 2);
    buttons->addWidget(Button_Save, 5, 0, 1, 2);
    buttons->setRowStretch(4, 1);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar1);
    resize(640, 460);

    connect(Button_Save, &QPushButton::clicked, this, &FormulaWindow::Button_SaveClick);
    connect(Button_Cond, &QPushButton::clicked, this, &FormulaWindow::insertToken);
    const QList<std::pair<QPushButton*, QString>> words {{Button_AND, QStringLiteral("AND")},
        {Button_OR, QStringLiteral("OR")}, {Button_NOT, QStringLiteral("NOT")}, {Button_BR_L, QStringLiteral("(")},
        {Button_BR_R, QStringLiteral(")")}, {Button_Space, QStringLiteral(" ")}};
    for (const auto& [each, piece] : words)
        connect(each, &QPushButton::clicked, this, [this, piece] { insert(piece); });
    connect(Button_Delete, &QPushButton::clicked, this, &FormulaWindow::Button_DeleteClick);
}

void FormulaWindow::edit(QLineEdit* field)
{
    m_field = field;
    Memo1->setPlainText(field->text());
    Memo1->moveCursor(QTextCursor::End);
    exec();
}

void FormulaWindow::insert(const QString& piece)
{
    QTextCursor cursor = Memo1->textCursor();
    cursor.insertText(piece);
    Memo1->setTextCursor(cursor);
}

bool FormulaWindow::insertToken()
{
    if (!shell::check_grid_selection(cxGrid1))
        return false;
    if (m_rows->fieldValue(QStringLiteral("STATUS_ID")).toInt() != 1) {
        shell::show_error(m_kind.inactiveMessage);
        return false;
    }
    insert(QLatin1Char('[') + m_rows->fieldText(m_kind.codeField) + QLatin1Char(']'));
    return true;
}

void FormulaWindow::Button_SaveClick()
{
    if (m_field)
        m_field->setText(Memo1->toPlainText());
    accept();
}

void FormulaWindow::Button_DeleteClick()
{
    QTextCursor cursor = Memo1->textCursor();
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
        Memo1->setTextCursor(cursor);
    }
}

bool FormulaWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (cxGrid1 && watched == cxGrid1->tableView()->viewport() && event->type() == QEvent::MouseMove) {
        // A row dragged from the grid carries its token to the memo.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            auto* drag = new QDrag(cxGrid1);
            auto* mime = new QMimeData;
            mime->setText(m_rows->fieldText(m_kind.codeField));
            drag->setMimeData(mime);
            drag->exec(Qt::CopyAction);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zx::policies
