#include "TrailWindowFixture.h"

#include "auditing/TrailTimeWindow.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/TimeSpinEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace zx::test {

using namespace zx::auditing;

void TrailWindowFixture::SetUp()
{
    DmFixture::SetUp();
    trail = std::make_unique<TrailDatabase>();
    logOn(trail->descriptor());
    fr_sys_unf_trail = new Tfr_sys_unf_trail;
    fr_sys_unf_trail_mark = new Tfr_sys_unf_trail_mark(fr_sys_unf_trail);
    sys_unf_trail_where.clear();
    window().FormActivate();
}

void TrailWindowFixture::TearDown()
{
    delete fr_sys_unf_trail.data();
    zx::ui::FileDialog::clear();
    DmFixture::TearDown();
    trail.reset();
}

void TrailWindowFixture::setFilter(const QString& panel, const QString& caption, const QString& value)
{
    TrailFilterPanel* filter = window().filter(panel);
    ASSERT_NE(filter, nullptr) << panel.toStdString();
    bool chosen = false;
    for (QAction* item : filter->operatorMenu()->actions()) {
        if (item->text() == caption) {
            item->trigger();
            chosen = true;
        }
    }
    ASSERT_TRUE(chosen) << caption.toStdString() << " is not offered by " << panel.toStdString();
    if (filter->edit())
        filter->edit()->setText(value);
    else if (!value.isNull())
        filter->lookups().last()->setKeyValue(value);
}

void TrailWindowFixture::search(const QString& range, const QString& mode)
{
    window().Panel_Audit_Date->ComboBox_Date_Range->setCurrentText(range);
    (mode == QLatin1String("Records") ? window().RadioButton_Records : window().RadioButton_Count)->setChecked(true);
    window().Button_Search()->click();
}

void TrailWindowFixture::customRange(
    const QString& fromDate, const QString& fromTime, const QString& toDate, const QString& toTime)
{
    TrailTimeWindow* range = window().Panel_Audit_Date;
    range->ComboBox_Date_Range->setCurrentText(QStringLiteral("Custom Range"));
    range->JvDatePickerEdit_FR->setText(fromDate);
    range->cxTimeEdit_FR->setTime(QTime::fromString(fromTime, QStringLiteral("HH:mm:ss")));
    range->JvDatePickerEdit_TO->setText(toDate);
    range->cxTimeEdit_TO->setTime(QTime::fromString(toTime, QStringLiteral("HH:mm:ss")));
}

void TrailWindowFixture::filterList(const QString& field, const QStringList& texts)
{
    zx::ui::GridFilter filter;
    filter.setValues(texts);
    zx::ui::GridView* grid = window().cxGrid1DBTableView1;
    grid->setFilter(grid->model()->columnOfField(field), filter);
}

void TrailWindowFixture::whileMarking(const std::function<void()>& steps)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        steps();
        ran = true;
        if (markDialog().isVisible())
            markDialog().reject();
    });
    window().Button_Issue_Mark_Open->click();
    EXPECT_TRUE(ran) << "the marking dialog was not shown";
}

void TrailWindowFixture::pickIssue(int classId, int groupId, int issueId)
{
    markDialog().DBLookupComboBox1->setKeyValue(classId);
    markDialog().DBLookupComboBox2->setKeyValue(groupId);
    markDialog().DBLookupComboBox3->setKeyValue(issueId);
}

} // namespace zx::test
