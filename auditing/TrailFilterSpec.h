#pragma once

#include "TrailOperator.h"

#include <QString>

#include <array>

namespace zx::auditing {

/// How a filter's value enters the WHERE clause.
enum class TrailValueKind {
    Text, ///< quoted, inner quotes doubled
    Number, ///< an integer, bare
    LargeText, ///< quoted, and only Like, Not Like, Null and Not Null
    Key, ///< a lookup's key, bare
    QuotedKey, ///< a lookup's key, quoted
};

/// The value editor of a filter panel.
enum class TrailEditor { Edit, PolicyTypeLookup, IsdbaLookup, IssueLookups };

/// One of the 31 filters of the trail search: its panel, column, operators, value and messages.
struct TrailFilterSpec
{
    const char* panel; ///< "Panel_01_Username"
    const char* name; ///< the filter name of its components: Button_<name>, Edit_<name>
    const char* popupName; ///< PopupMenu_<popupName> (Session_ID and FGA_Name differ from name)
    const char* label;
    const char* column;
    TrailOperatorSet offers;
    TrailOperatorSet accepts;
    TrailEditor editor;
    TrailValueKind kind;
    int maxLength; ///< 0: no limit
    bool upperCase;
    const char* missing; ///< the message when the value is missing or no integer
    const char* lookName; ///< the name in "Unknown Operand ... in <name> !"
    int openWidth; ///< the panel's width with the value editor shown
    int closedWidth; ///< and hidden
    bool advanced;
};

/// The filters in panel order: 16 basic, then 15 advanced.
const std::array<TrailFilterSpec, 31>& trail_filters();

} // namespace zx::auditing
