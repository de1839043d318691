#include "ItsFixture.h"

#include "alerts/AlertsWindows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"
#include "platform/ui/MessageBox.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QDialog>
#include <QTimer>

#include <cctype>

namespace zx::test {

using zx::shell::DM;

namespace {
/// Boxes of the record that takeBoxes() has already returned.
qsizetype seenBoxes = 0;
} // namespace

std::string caseName(const char* title)
{
    std::string name(title);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

void ItsFixture::SetUp()
{
    zx::ui::MessageBox::reset();
    seenBoxes = 0;
    zx::ui::MessageBox::setUnansweredHandler([](const zx::ui::MessageRecord& record) {
        ADD_FAILURE() << "unexpected box " << record.caption.toStdString() << ": " << record.text.toStdString();
    });
    m_db = std::make_unique<EmbeddedDatabase>();
    zx::shell::WindowRegistry::addWindowMaker(&zx::alerts::create_alerts_windows);
    zx::shell::WindowRegistry::createAll();
    DM->Zantorix->setLogonUsername(QStringLiteral("ZANTORIX"));
    DM->Zantorix->setLogonPassword(QStringLiteral("zantorix"));
    DM->Zantorix->setLogonDatabase(m_db->descriptor());
    DM->Zantorix->logOn();
}

void ItsFixture::TearDown()
{
    EXPECT_EQ(zx::ui::MessageBox::pendingAnswers(), 0) << "answers left unused";
    zx::embedded::Clock::setFixed({});
    zx::shell::set_debug_mode(false);
    if (DM)
        DM->Zantorix->logOff();
    zx::shell::WindowRegistry::destroyAll();
    zx::ui::MessageBox::setUnansweredHandler({});
    zx::ui::MessageBox::reset();
    m_db.reset();
}

QStringList ItsFixture::takeBoxes()
{
    const QList<zx::ui::MessageRecord> records = zx::ui::MessageBox::shown();
    QStringList shown;
    for (qsizetype i = seenBoxes; i < records.size(); ++i)
        shown.append(records.at(i).caption + QStringLiteral(": ") + records.at(i).text.trimmed());
    seenBoxes = records.size();
    return shown;
}

void ItsFixture::answer(std::initializer_list<int> answers)
{
    for (int each : answers)
        zx::ui::MessageBox::enqueueAnswer(each);
}

QStringList ItsFixture::column(const QString& sql)
{
    zx::db::DataSet rows(DM->Zantorix);
    rows.setSqlText(sql);
    rows.open();
    QStringList values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values.append(rows.value(row, 0).toString());
    return values;
}

QVariant ItsFixture::scalar(const QString& sql)
{
    zx::db::DataSet rows(DM->Zantorix);
    rows.setSqlText(sql);
    rows.open();
    return rows.recordCount() ? rows.value(0, 0) : QVariant();
}

bool ItsFixture::inModal(QDialog* dialog, const std::function<void()>& start, const std::function<void()>& work)
{
    bool stayedOpen = false;
    bool shown = false;
    // The timer fires inside the dialog's own loop; it is stopped when no dialog came up.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, dialog, [&] {
        shown = dialog->isVisible();
        if (shown)
            work();
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            dialog->reject();
    });
    timer.start(0);
    start();
    timer.stop();
    EXPECT_TRUE(shown) << "the dialog was not shown";
    return stayedOpen;
}

} // namespace zx::test
