#include "Tfr_sec_ON_LOGIN.h"

#include "ConsoleIni.h"
#include "MainRibbonButtons.h"
#include "MsgDlg.h"
#include "RunServerProcedure.h"
#include "ServerCall.h"
#include "ServerCallOptions.h"
#include "Tfr_MAIN.h"
#include "Tfr_sec_ON_LOGIN_pass_expr.h"
#include "UnitDM.h"
#include "platform/db/ClientLibrary.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/EnterKeyFilter.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace zx::shell {

QPointer<Tfr_sec_ON_LOGIN> fr_sec_ON_LOGIN;

namespace {
const QString ini_name = QStringLiteral("Zantorix.ini");

QString missingKeyText(const QString& key)
{
    return QStringLiteral("Error loading %1 parameter in %2 !").arg(key, ini_name);
}
} // namespace

Tfr_sec_ON_LOGIN::Tfr_sec_ON_LOGIN(QWidget* parent)
    : QDialog(parent)
    , Edit_User(new QLineEdit(this))
    , Edit_Pass(new QLineEdit(this))
    , ComboBox_DB(new QComboBox(this))
    , Button_Logon(new QPushButton(QStringLiteral("Logon"), this))
    , Button_Exit(new QPushButton(QStringLiteral("Exit"), this))
    , StatusBar1(new zx::ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_sec_ON_LOGIN"));
    setWindowTitle(QStringLiteral("System Authentication"));
    setModal(true);
    Edit_User->setObjectName(QStringLiteral("Edit_User"));
    Edit_User->setMaxLength(30);
    Edit_Pass->setObjectName(QStringLiteral("Edit_Pass"));
    Edit_Pass->setMaxLength(30);
    Edit_Pass->setEchoMode(QLineEdit::Password);
    Edit_Pass->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    ComboBox_DB->setObjectName(QStringLiteral("ComboBox_DB"));
    ComboBox_DB->setEditable(false);
    for (QWidget* input :
        {static_cast<QWidget*>(Edit_User), static_cast<QWidget*>(Edit_Pass), static_cast<QWidget*>(ComboBox_DB)})
        zx::ui::InputColors::paint(input, zx::ui::InputColors::cream);
    Button_Logon->setObjectName(QStringLiteral("Button_Logon"));
    Button_Exit->setObjectName(QStringLiteral("Button_Exit"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Enter is handled by the fields themselves; no button is the dialog's default.
    Button_Logon->setAutoDefault(false);
    Button_Exit->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User"), Edit_User);
    form->addRow(QStringLiteral("Password"), Edit_Pass);
    form->addRow(QStringLiteral("Database"), ComboBox_DB);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button_Logon);
    buttons->addWidget(Button_Exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    setMinimumWidth(360);

    // The user name is typed, sent and bound in upper case.
    zx::ui::upper_case_input(Edit_User);
    zx::ui::EnterKeyFilter::install(
        {Edit_User, Edit_Pass, ComboBox_DB}, [this] { Button_LogonClick(); }, this);
    connect(Button_Logon, &QPushButton::clicked, this, &Tfr_sec_ON_LOGIN::Button_LogonClick);
    connect(Button_Exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(StatusBar1, &zx::ui::StatusBar::doubleClicked, this, &Tfr_sec_ON_LOGIN::StatusBar1DblClick);
}

QString Tfr_sec_ON_LOGIN::connectDescriptor(
    const QString& host, const QString& port, const QString& sid, const QString& serviceName)
{
    const QString connectData
        = sid.isEmpty() ? QStringLiteral("(SERVICE_NAME=") + serviceName : QStringLiteral("(SID=") + sid;
    return QStringLiteral("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(Host=") + host + QStringLiteral(")(Port=") + port
        + QStringLiteral("))(CONNECT_DATA=") + connectData + QStringLiteral(")))");
}

void Tfr_sec_ON_LOGIN::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void Tfr_sec_ON_LOGIN::FormActivate()
{
    if (ComboBox_DB->count() == 0) {
        const zx::ui::IniFile ini(ConsoleIni::path());
        QStringList names = ini.sections();
        const QString last = ini.readString(QStringLiteral("Last_Entry"), QStringLiteral("Last_DB"));
        if (last == zx::ui::IniFile::Missing)
            showError(QStringLiteral("Error loading Last_Entry parameter in Zantorix.ini !"));
        names.removeIf([](const QString& name) {
            return name.compare(QLatin1String("Last_Entry"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Oracle_Client"), Qt::CaseInsensitive) == 0;
        });
        ComboBox_DB->addItems(names);
        // A Last_DB that names no listed database leaves the choice to the user.
        ComboBox_DB->setCurrentIndex(static_cast<int>(names.indexOf(last)));
    }
    Edit_User->setFocus();
}

void Tfr_sec_ON_LOGIN::showStatus(const QString& text)
{
    // The bar draws its message 6 px from its left and 12 px short of its right; the window's margins
    // are around the bar.
    const QMargins around = layout()->contentsMargins();
    const int needed = StatusBar1->fontMetrics().horizontalAdvance(text) + 20 + around.left() + around.right();
    const QScreen* shown = screen();
    const int most = shown ? shown->availableGeometry().width() : needed;
    if (needed > width())
        resize(std::min(needed, most), height());
    StatusBar1->setText(text);
}

void Tfr_sec_ON_LOGIN::StatusBar1DblClick()
{
    show_info(StatusBar1->text());
}

void Tfr_sec_ON_LOGIN::showError(const QString& text)
{
    show_error(text);
}

QString Tfr_sec_ON_LOGIN::readDescriptor(const QString& database)
{
    const zx::ui::IniFile ini(ConsoleIni::path());
    QStringList values;
    const QList<QPair<QString, QString>> keys {{QStringLiteral("Oracle_Client"), QStringLiteral("OCIDLL_Path")},
        {database, QStringLiteral("HOST")}, {database, QStringLiteral("PORT")}, {database, QStringLiteral("SID")},
        {database, QStringLiteral("SERVICE_NAME")}};
    for (const auto& [section, key] : keys) {
        const QString value = ini.readString(section, key);
        if (value == zx::ui::IniFile::Missing) {
            showError(missingKeyText(key == QLatin1String("SID") ? QStringLiteral("DB") : key));
            StatusBar1->clearText();
            return {};
        }
        values.append(value);
    }
    // The client library path counts only until the library is loaded.
    if (!zx::db::ClientLibrary::isLoaded() && !values.at(0).isEmpty())
        zx::db::ClientLibrary::setPath(values.at(0));
    return connectDescriptor(values.at(1), values.at(2), values.at(3), values.at(4));
}

void Tfr_sec_ON_LOGIN::Button_LogonClick()
{
    if (Edit_User->text().isEmpty()) {
        showError(QStringLiteral("Enter Username !"));
        Edit_User->setFocus();
        return;
    }
    if (ComboBox_DB->currentText().isEmpty()) {
        showError(QStringLiteral("Enter Database !"));
        ComboBox_DB->setFocus();
        return;
    }
    showStatus(QStringLiteral("System Authentication, please wait..."));
    const QString descriptor = readDescriptor(ComboBox_DB->currentText());
    if (descriptor.isEmpty())
        return;

    zx::db::Session* session = DM->Zantorix;
    session->setLogonDatabase(QString());
    session->setLogonUsername(QString());
    session->setLogonPassword(QString());
    session->setLogonDatabase(descriptor);
    session->setLogonUsername(Edit_User->text().toUpper());
    session->setLogonPassword(Edit_Pass->text());
    try {
        session->logOn();
        StatusBar1->clearText();
        if (!session->logonWarning().isEmpty())
            msg_dlg(session->logonWarning(), QStringLiteral("Warning"), mtWarning, mbYes);
    } catch (const zx::db::ServerError& error) {
        showError(error.message());
        if (error.code() != 28001) {
            showStatus(error.message());
            return;
        }
        if (!changeExpiredPassword()) {
            showError(QStringLiteral("Not connected to Database !"));
            StatusBar1->clearText();
            return;
        }
        // Logged on with the new password: the wait is over, so its text must not stay behind.
        StatusBar1->clearText();
    }
    Edit_User->clear();
    Edit_Pass->clear();
    if (checkSchemaAndRoles())
        accept();
}

bool Tfr_sec_ON_LOGIN::changeExpiredPassword()
{
    // Hiding ends this window's modal loop; whoever runs the logon runs it again while the window
    // shows (Tfr_MAIN::showLogon), so showing it afterwards leaves the user in the logon as before.
    hide();
    fr_sec_ON_LOGIN_pass_expr->exec();
    show();
    activateWindow();
    return DM->Zantorix->isConnected();
}

bool Tfr_sec_ON_LOGIN::checkSchemaAndRoles()
{
    zx::db::Session* session = DM->Zantorix;
    ServerCallOptions options;
    options.commit = CommitVariant::RollbackOnError;
    if (!run_server_procedure(ServerCall {QStringLiteral("P_SYS_SET_CURRENT_SCHEMA"), {}, true}, options)) {
        session->logOff();
        StatusBar1->clearText();
        return false;
    }

    zx::db::DataSet* roles = DM->ZANTORIX_USER_ROLE;
    try {
        roles->close();
        roles->setVariable(QStringLiteral("USR"), session->logonUsername());
        roles->open();
    } catch (const zx::db::ServerError& error) {
        showStatus(QStringLiteral("Error opening User Zantorix Roles ! ") + error.message());
        session->logOff();
        Edit_User->setFocus();
        return false;
    }

    if (fr_MAIN)
        fr_MAIN->setLoggedOnCaption(session->logonUsername());
    bool found = false;
    for (const QString& role : MainRibbonButtons::productRoles()) {
        if (!roles->locate(QStringLiteral("GRANTED_ROLE"), role))
            continue;
        found = true;
        if (fr_MAIN)
            fr_MAIN->showRoleTabs(role);
    }
    if (found && fr_MAIN)
        fr_MAIN->closeWindowsOfHiddenTabs();
    if (!found) {
        showError(QStringLiteral("No Zantorix User !"));
        // Logging off also puts the main window's caption back to "Zantorix".
        session->logOff();
        StatusBar1->clearText();
        Edit_User->setFocus();
        return false;
    }
    return true;
}

} // namespace zx::shell
