#include "ReportFixture.h"

#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "reporting/ReportingWindows.h"
#include "reporting/Tfr_REP_CENTER.h"
#include "shell/ConsoleIni.h"

#include <QLineEdit>

namespace zx::test {

using zx::reporting::fr_REP_CENTER;

ReportFixture::ReportFixture()
    : ConsoleWindowsFixture(&zx::reporting::create_reporting_windows)
{ }

void ReportFixture::SetUp()
{
    ConsoleWindowsFixture::SetUp();
    zx::shell::ConsoleIni::setPath(m_dir.filePath(QStringLiteral("Zantorix.ini")));
    fr_REP_CENTER->FormActivate();
}

void ReportFixture::TearDown()
{
    zx::shell::ConsoleIni::setPath(QString());
    ConsoleWindowsFixture::TearDown();
}

zx::reporting::Tfr_REP_CENTER& ReportFixture::center() const
{
    return *fr_REP_CENTER;
}

void ReportFixture::load(const QString& name)
{
    center().Edit1->setText(name);
    center().Button_SearchClick();
    ASSERT_FALSE(center().v_rpt_rep_Q->isEmpty()) << name.toStdString();
    center().v_rpt_rep_Q->first();
    center().Button_Rep_OpenClick();
}

QWidget* ReportFixture::findControl(const QString& name) const
{
    return center().findChild<QWidget*>(name);
}

QStringList ReportFixture::boxesOf(const std::function<void()>& action, std::initializer_list<int> answers)
{
    takeBoxes();
    answer(answers);
    action();
    return takeBoxes();
}

QStringList ReportFixture::resultColumn(const QString& field) const
{
    QStringList values;
    const zx::db::DataSet* result = center().V_DATASET;
    for (int row = 0; row < result->recordCount(); ++row)
        values.append(result->value(row, field).toString());
    return values;
}

} // namespace zx::test
