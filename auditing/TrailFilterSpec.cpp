#include "TrailFilterSpec.h"

namespace zx::auditing {

namespace {

using namespace TrailOperators;
using E = TrailEditor;
using V = TrailValueKind;

constexpr bool basic = false;
constexpr bool advanced = true;

} // namespace

const std::array<TrailFilterSpec, 31>& trail_filters()
{
    static const std::array<TrailFilterSpec, 31> filters {{
        {"Panel_01_Username", "Username", "Username", "Username", "username", T, T, E::Edit, V::Text, 30, false,
            "Complete Username !", "Username", 211, 51, basic},
        {"Panel_02_Policy_Type", "Policy_Type", "Policy_Type", "Policy Type", "policy_type_id", K, T,
            E::PolicyTypeLookup, V::Key, 0, false, "Complete Policy Type !", "Policy Type", 113, 57, basic},
        {"Panel_03_Action_Name", "Action_Name", "Action_Name", "Action Name", "action_name", T, T, E::Edit, V::Text,
            100, false, "Complete Action Name !", "Action Name", 261, 65, basic},
        {"Panel_04_Object_Owner", "Object_Owner", "Object_Owner", "Object Owner", "object_owner", T, T, E::Edit,
            V::Text, 30, false, "Complete Object Owner !", "Object Owner", 211, 71, basic},
        {"Panel_05_Object_Name", "Object_Name", "Object_Name", "Object Name", "object_name", T, T, E::Edit, V::Text,
            100, false, "Complete Object Name !", "Object Name", 245, 67, basic},
        {"Panel_06_Userhost", "Userhost", "Userhost", "Userhost", "userhost", T, T, E::Edit, V::Text, 200, false,
            "Complete Userhost !", "Userhost", 197, 51, basic},
        {"Panel_07_OS_User", "OS_User", "OS_User", "OS User", "os_user", T, T, E::Edit, V::Text, 255, false,
            "Complete OS User !", "OS User", 209, 51, basic},
        {"Panel_08_Client_ID", "Client_ID", "Client_ID", "Client ID", "client_id", T, T, E::Edit, V::Text, 100, false,
            "Complete Client ID !", "Client ID", 209, 51, basic},
        {"Panel_09_Session_ID", "Session_Id", "Session_ID", "Session ID", "sessionid", S, All, E::Edit, V::Number, 0,
            false, "Complete Session ID !", "Session ID", 151, 55, basic},
        {"Panel_10_Return_Code", "Return_Code", "Return_Code", "Return Code", "returncode", R, All, E::Edit, V::Number,
            10, true, "Complete Return Code !", "Return Code", 113, 65, basic},
        {"Panel_11_Return_Message", "Return_Message", "Return_Message", "Return Message", "return_message", T, All,
            E::Edit, V::Text, 0, false, "Complete Return Message !", "Return Message", 241, 81, basic},
        {"Panel_12_SQL_Bind", "SQL_Bind", "SQL_Bind", "SQL Bind", "sql_bind", L, All, E::Edit, V::LargeText, 0, false,
            "Complete SQL Bind !", "SQL Bind", 241, 51, basic},
        {"Panel_13_SQL_Text", "SQL_Text", "SQL_Text", "SQL Text", "sql_text", L, All, E::Edit, V::LargeText, 0, false,
            "Complete SQL Text !", "SQL Text", 281, 51, basic},
        {"Panel_14_DDL_Body", "DDL_Body", "DDL_Body", "DDL Body", "ddl_body", L, All, E::Edit, V::LargeText, 128, false,
            "Complete DDL Body !", "DDL Body", 261, 51, basic},
        {"Panel_15_Trail_Eval", "Trail_Eval", "Trail_Eval", "Trail Eval.", "trail_eval", T, T, E::Edit, V::Text, 0,
            false, "Complete Trail Evaluation !", "Trail Evaluation", 241, 51, basic},
        {"Panel_16_Issue_Mark", "Issue_Mark", "Issue_Mark", "Issue Mark", "issue_id", K, T, E::IssueLookups, V::Key, 0,
            false, "Complete Issue Name !", "Issue Mark", 433, 57, basic},
        {"Panel_101_IP_Address", "IP_Address", "IP_Address", "IP Address", "ip_address", T, T, E::Edit, V::Text, 100,
            false, "Complete IP Address !", "IP Address", 145, 57, advanced},
        {"Panel_102_Terminal", "Terminal", "Terminal", "Terminal", "terminal", T, T, E::Edit, V::Text, 255, false,
            "Complete Terminal !", "Terminal", 197, 51, advanced},
        {"Panel_103_Net_Prot", "Net_Prot", "Net_Prot", "Net Prot.", "network_protocol", T, T, E::Edit, V::Text, 100,
            false, "Complete Network Protocol !", "Network Protocol", 197, 51, advanced},
        {"Panel_104_Isdba", "Isdba", "Isdba", "ISDBA", "isdba", B, B, E::IsdbaLookup, V::QuotedKey, 0, false,
            "Complete IsDba !", "IsDBA", 101, 51, advanced},
        {"Panel_105_Ident_Type", "Ident_Type", "Ident_Type", "Ident.Type", "identification_type", T, T, E::Edit,
            V::Text, 100, false, "Complete Identification Type !", "Identification Type", 145, 57, advanced},
        {"Panel_106_Module", "Module", "Module", "Module", "module", T, T, E::Edit, V::Text, 200, false,
            "Complete Module !", "Module (Program)", 191, 51, advanced},
        {"Panel_107_Bg_Job_Id", "Bg_Job_Id", "Bg_Job_Id", "BG Job Id", "bg_job_id", R, All, E::Edit, V::Number, 0,
            false, "Complete Background Job ID !", "Background Job Id", 119, 51, advanced},
        {"Panel_108_Fg_Job_Id", "Fg_Job_Id", "Fg_Job_Id", "FG Job Id", "fg_job_id", R, All, E::Edit, V::Number, 0,
            false, "Complete Foreground Job ID !", "Foreground Job Id", 119, 51, advanced},
        {"Panel_201_System_Priv", "System_Priv", "System_Priv", "System Privilege", "system_privilege", T, T, E::Edit,
            V::Text, 100, false, "Complete System Privilege used !", "System Privileges", 251, 81, advanced},
        {"Panel_202_Obj_Priv", "Obj_Priv", "Obj_Priv", "Object Privilege", "obj_privilege", T, T, E::Edit, V::Text, 100,
            false, "Complete Object Privilege granted !", "Object Privilege Granted", 171, 79, advanced},
        {"Panel_203_Sys_Priv", "Sys_Priv", "Sys_Priv", "Sys. Privilege", "sys_privilege", T, T, E::Edit, V::Text, 100,
            false, "Complete System Privilege granted !", "System Privilege Granted", 221, 71, advanced},
        {"Panel_204_Admin_Option", "Admin_Option", "Admin_Option", "Admin Option", "admin_option", T, T, E::Edit,
            V::Text, 100, false, "Complete Admin Option !", "Admin Option", 111, 67, advanced},
        {"Panel_205_Grantee", "Grantee", "Grantee", "Grantee", "grantee_name", T, T, E::Edit, V::Text, 30, false,
            "Complete Grantee !", "Grantee", 185, 51, advanced},
        {"Panel_206_Audit_Option", "Audit_Option", "Audit_Option", "Audit Option", "audit_option", T, T, E::Edit,
            V::Text, 30, false, "Complete Audit Option !", "Audit Option", 211, 67, advanced},
        {"Panel_207_Fga_Name", "Fga_Name", "FGA_Name", "FGA Name", "fga_policy_name", T, T, E::Edit, V::Text, 30, false,
            "Complete FGA Policy Name !", "FGA Name", 211, 55, advanced},
    }};
    return filters;
}

} // namespace zx::auditing
