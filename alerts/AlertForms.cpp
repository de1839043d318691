#include "AlertForms.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zx::alerts {

namespace {

/// Turns Enter on a check box into a toggle; owned by the box.
class EnterToggles : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                static_cast<QCheckBox*>(watched)->toggle();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void enter_toggles(QCheckBox* box)
{
    box->installEventFilter(new EnterToggles(box));
}

QPushButton* main_button(zx::shell::RecordDialog::Mode mode, QWidget* parent)
{
    return mode == zx::shell::RecordDialog::Mode::Add
        ? zx::ui::named<QPushButton>(parent, QStringLiteral("Button_Add"), QStringLiteral("Add"))
        : zx::ui::named<QPushButton>(parent, QStringLiteral("Button_Save"), QStringLiteral("Save"));
}

zx::shell::ServerCallOptions call_options(const QString& statusText, const QString& successText)
{
    zx::shell::ServerCallOptions options;
    options.statusText = statusText;
    options.successText = successText;
    return options;
}

void add_read_only_fields(QWidget* parent, QFormLayout* form, zx::db::DataSet* row, const QList<ReadOnlyField>& fields)
{
    for (const ReadOnlyField& each : fields) {
        auto* edit = zx::ui::named<zx::ui::DBEdit>(parent, QString::fromLatin1(each.name));
        edit->setDataBinding(row, QString::fromLatin1(each.field));
        zx::ui::InputColors::setEditable(edit, false);
        form->addRow(QString::fromLatin1(each.label), edit);
    }
}

QList<ReadOnlyField> audit_fields()
{
    return {{"DBEdit_Date_Upd", "DATE_UPD", "Date Updated"}, {"DBEdit_User_Upd", "USER_UPD", "User Updated"},
        {"DBEdit_Date_Created", "DATE_CREATED", "Date Created"},
        {"DBEdit_User_Created", "USER_CREATED", "User Created"}};
}

} // namespace zx::alerts
