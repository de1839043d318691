#pragma once

#include "AudPolBulkAdder.h"

class QLineEdit;

namespace zx::auditing {

/// "Add Object Audits": many object audits of the list's current policy at once: the objects of one
/// owner and type found by the search, each with every ticked operation of that type.
class Tfr_aud_pol_obj_add_mlt : public AudPolBulkAdder
{
    Q_OBJECT

public:
    /// Columns of the objects table.
    enum Column { Selected, Owner, ObjectType, ObjectName, SuccessId };

    Tfr_aud_pol_obj_add_mlt(db::DataSet* policies, QWidget* parent = nullptr);

    db::DataSet* const v_acm_user;
    db::DataSet* const v_aud_sys_obj_opt_type;
    db::DataSet* const v_aud_sys_obj_opt;
    db::DataSet* const v_sys_objects;

    ui::DBLookupComboBox* const DBLookupComboBox_Owner;
    QLineEdit* const Edit_Obj_Name;
    ui::DBLookupComboBox* const DBLookupComboBox_Obj_Type;
    QPushButton* const Button_Search;
    QStandardItemModel* const dxMem_aud_object;
    QListWidget* const CheckListBox_Aud_Opr;

    void Button_SearchClick();

protected:
    void showEvent(QShowEvent* event) override;
    Pair addPair(int row, const QString& operation, bool active) override;
};

extern QPointer<Tfr_aud_pol_obj_add_mlt> fr_aud_pol_obj_add_mlt;

} // namespace zx::auditing
