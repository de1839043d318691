#pragma once

#include <QString>

namespace zx::auditing {

/// The operators of a trail filter, in menu order; None ("---") switches the filter off.
enum class TrailOperator { None, Eq, Neq, Ls, LsEq, Gr, GrEq, Lk, NLk, Null, NotNull };

/// A set of operators (one bit per operator).
using TrailOperatorSet = unsigned;

constexpr TrailOperatorSet bit(TrailOperator op)
{
    return 1u << unsigned(op);
}

/// The operator sets the filters offer and accept.
namespace TrailOperators {
using enum TrailOperator;
constexpr TrailOperatorSet T = bit(None) | bit(Eq) | bit(Neq) | bit(Lk) | bit(NLk) | bit(Null) | bit(NotNull);
constexpr TrailOperatorSet S = bit(None) | bit(Eq) | bit(Neq) | bit(Ls) | bit(LsEq) | bit(Gr) | bit(GrEq);
constexpr TrailOperatorSet R = S | bit(Null) | bit(NotNull);
constexpr TrailOperatorSet L = bit(None) | bit(Lk) | bit(NLk) | bit(Null) | bit(NotNull);
constexpr TrailOperatorSet K = bit(None) | bit(Eq) | bit(Neq);
constexpr TrailOperatorSet B = K | bit(Null) | bit(NotNull);
constexpr TrailOperatorSet All = R | bit(Lk) | bit(NLk);
} // namespace TrailOperators

/// "---", "=", "<>", "<", "<=", ">", ">=", "Like", "Not Like", "Null", "Not Null".
QString operator_caption(TrailOperator op);
/// NONE, EQ, NEQ, LS, LSEQ, GR, GREQ, LK, NLK, N, NN: the endings of the popup items' names.
QString operator_code(TrailOperator op);
/// The operator of a caption; false when the caption names none.
bool operator_of_caption(const QString& caption, TrailOperator& op);

} // namespace zx::auditing
