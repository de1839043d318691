#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace zx::db {
class DataSet;
}

namespace zx::reporting {

/// One parameter row of the loaded report (v_rpt_rep_prm).
struct ParamRow
{
    QString name;
    QString dataType;
    QString displayType;
    QString caption;
    bool timeEnd = false;
};

/// One search-field row of the loaded report (v_rpt_rep_col_SF).
struct SearchRow
{
    qint64 columnId = 0;
    QString name;
    QString dataType;
    QString caption;
    QString symbol; ///< the default operator's CODE_SYMBOL, empty when none
    QString operand1;
    QString operand2;
    bool active = false;
};

/// The run-time panels of a loaded report. Each panel sits in its flow panel; its controls are named
/// by a prefix and the parameter name or column id, and Run, Save and Clone find them by those
/// names on the window. Panel, operator box and "Active" box carry the column id as property "Tag".
class ReportPanels
{
public:
    /// Name prefixes of the controls.
    static inline const QString paramPanel = QStringLiteral("RPT_Panel_PRM_");
    static inline const QString paramLabel = QStringLiteral("RPT_Label_PRM_");
    static inline const QString paramEdit = QStringLiteral("RPT_Edit_PRM_");
    static inline const QString paramDate = QStringLiteral("RPT_Date_PRM_");
    static inline const QString paramTime = QStringLiteral("RPT_Time_PRM_");
    static inline const QString searchPanel = QStringLiteral("RPT_Panel_Q_");
    static inline const QString searchLabel = QStringLiteral("RPT_Label_Q_");
    static inline const QString combo = QStringLiteral("RPT_Combo_Q_");
    static inline const QString edit1 = QStringLiteral("RPT_Edit_01_Q_");
    static inline const QString edit2 = QStringLiteral("RPT_Edit_02_Q_");
    static inline const QString date1 = QStringLiteral("RPT_Date_01_Q_");
    static inline const QString time1 = QStringLiteral("RPT_Time_01_Q_");
    static inline const QString date2 = QStringLiteral("RPT_Date_02_Q_");
    static inline const QString time2 = QStringLiteral("RPT_Time_02_Q_");
    static inline const QString activeBox = QStringLiteral("RPT_CheckBox_Active_Q_");

    /// The parameter panel in the flow panel (types already checked).
    static QWidget* buildParamPanel(QWidget* flowPanel, const ParamRow& row);
    /// The search panel in the flow panel, its operator box offering the symbols; the operator box's
    /// change and the "Active" box's click call the handlers through the given callbacks.
    static QWidget* buildSearchPanel(QWidget* flowPanel, const SearchRow& row, const QStringList& symbols);

    /// Frees every panel of the flow panel at once, from the last to the first, so no control name
    /// of the previous report can be found afterwards.
    static void freePanels(QWidget* flowPanel);

    /// The editors' visibility for an operator: first operand hidden for IS [NOT] NULL, second shown
    /// only for [NOT] BETWEEN, the first text editor 371 wide for [NOT] IN, else 209. Missing
    /// controls are reported by name (" Component not found !") and the others still handled.
    static void showOperandsFor(QWidget* window, qint64 columnId, bool dateTime, const QString& op);
    /// Operator box and operand editors editable and cream, or read-only and silver.
    static void setPanelEditable(QWidget* window, qint64 columnId, bool dateTime, bool editable);

    /// A control of the window by name; nullptr when none.
    static QWidget* control(QWidget* window, const QString& name);
    /// The same, showing the plain message "<name> Component not found !" when it is missing.
    static QWidget* requireControl(QWidget* window, const QString& name);
};

} // namespace zx::reporting
