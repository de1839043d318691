#pragma once

#include <QGroupBox>
#include <QPointer>

class QPushButton;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
}

namespace zx::policies {

class PolicyEditor;
class Tfr_rtp_ddl_pol_area_add;
class Tfr_rtp_ddl_pol_area_upd;

/// The "Secured Area" panel of the DDL policy editor: the policy's area factors with refresh, add,
/// open and delete.
class SecuredAreaPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit SecuredAreaPanel(PolicyEditor* editor);

    /// v_rtp_ddl_pol_area, following the DDL list's current policy.
    db::DataSet* areas() const { return m_areas; }
    void setDialogs(Tfr_rtp_ddl_pol_area_add* add, Tfr_rtp_ddl_pol_area_upd* upd);
    /// Opens the area data set when it is closed (the editor's activation).
    void openAreas();

    ui::GridView* cxGrid2;
    QPushButton* Button_Area_Refresh;
    QPushButton* Button_Area_Add;
    QPushButton* Button_Area_Open;
    QPushButton* Button_Area_Del;

public Q_SLOTS:
    void Button_Area_RefreshClick();
    void Button_Area_AddClick();
    void Button_Area_OpenClick();
    void Button_Area_DelClick();

private:
    /// "Data not opened !" or "No Area Factor found !" before acting on an area row.
    bool checkAreaRow() const;

    PolicyEditor* m_editor;
    db::DataSet* m_areas;
    QPointer<Tfr_rtp_ddl_pol_area_add> m_add;
    QPointer<Tfr_rtp_ddl_pol_area_upd> m_upd;
};

} // namespace zx::policies
